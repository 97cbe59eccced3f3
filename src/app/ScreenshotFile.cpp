/*
 * Turns the window's pixels into a PNG file and picks a file name not yet taken. The two functions
 * are independent: the caller passes the chosen path on to the save, which overwrites whatever is
 * there.
 */
#include "app/ScreenshotFile.h"

#include <fstream>

#include "platform/net/Picture.h"
#include "platform/render/Window.h"

namespace prowl {

bool SaveScreenshot(const Window& window, const std::filesystem::path& file, std::string& error) {
  Picture picture;
  picture.rgba = window.ReadPixels(picture.width, picture.height);
  const std::vector<unsigned char> png = EncodePng(picture);
  if (png.empty()) {
    error = "the frame could not be encoded";
    return false;
  }
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  // A file that could not be opened is caught here too, because the write leaves its stream
  // failed.
  if (!out) {
    error = "cannot write " + file.string();
    return false;
  }
  return true;
}

std::filesystem::path ScreenshotPath(const std::filesystem::path& folder, std::time_t when) {
  std::tm local{};
  localtime_r(&when, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%d_%H-%M-%S", &local);
  const std::string stem = std::string("prowl-") + stamp;
  std::filesystem::path path = folder / (stem + ".png");
  std::error_code ignored;
  // With an error code, `exists` answers false on failure instead of throwing, which also ends the
  // search.
  for (int copy = 2; std::filesystem::exists(path, ignored); ++copy) {
    path = folder / (stem + "-" + std::to_string(copy) + ".png");
  }
  return path;
}

}  // namespace prowl
