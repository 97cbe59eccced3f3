#pragma once
// Screenshots of the game window: the picture of the frame drawn so far,
// saved as a PNG. F12 puts one in the data folder's screenshots/ folder,
// named by the local date and time ("prowl-2027-01-02_06-30-15.png"; a
// second one within the same second gets "-2", "-3", ...).

#include <ctime>
#include <filesystem>
#include <string>

namespace prowl {

class Window;

// False with a reason when the frame cannot be encoded or written.
bool SaveScreenshot(const Window& window, const std::filesystem::path& file, std::string& error);

// The first free name for a screenshot taken at `when` in `folder`.
std::filesystem::path ScreenshotPath(const std::filesystem::path& folder, std::time_t when);

}  // namespace prowl
