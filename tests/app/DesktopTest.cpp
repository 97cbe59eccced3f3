/*
 * Checks two helpers of the desktop build: the file name given to a screenshot and the frame-time
 * line of the overlay. The first works on a real temporary folder, the second on frame times
 * passed in by hand, so neither needs a window.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <fstream>

#include "app/DesktopOverlay.h"
#include "app/ScreenshotFile.h"

namespace prowl {
namespace {

std::time_t LocalTime(int year, int month, int day, int hour, int minute, int second) {
  std::tm local{};
  local.tm_year = year - 1900;
  local.tm_mon = month - 1;
  local.tm_mday = day;
  local.tm_hour = hour;
  local.tm_min = minute;
  local.tm_sec = second;
  // Lets mktime work out whether daylight saving applies, so the hour comes back unchanged in the
  // local zone.
  local.tm_isdst = -1;
  return std::mktime(&local);
}

TEST(ScreenshotPath, NamedByLocalDateAndTimeWithoutOverwritingOneOfTheSameSecond) {
  const std::filesystem::path folder = std::filesystem::path(testing::TempDir()) / "prowl-shots";
  // Files left by an earlier run would shift the numbering.
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  const std::time_t when = LocalTime(2027, 1, 2, 6, 5, 9);

  const std::filesystem::path first = ScreenshotPath(folder, when);
  EXPECT_EQ(first, folder / "prowl-2027-01-02_06-05-09.png") << "sorts by time in a file list";
  // The number depends on which files exist, so each path must be written before the next is asked
  // for.
  std::ofstream(first) << "taken";
  const std::filesystem::path second = ScreenshotPath(folder, when);
  EXPECT_EQ(second, folder / "prowl-2027-01-02_06-05-09-2.png");
  std::ofstream(second) << "taken";
  EXPECT_EQ(ScreenshotPath(folder, when), folder / "prowl-2027-01-02_06-05-09-3.png");
  std::filesystem::remove_all(folder);
}

TEST(DesktopOverlay, FrameTimesCoverTheLastHalfSecond) {
  DesktopOverlay overlay;
  EXPECT_EQ(overlay.FrameTimesText(), "-- ms") << "before any frame";
  // A slow start (0.25 s frames) then steady 20 ms frames: after half a
  // second of those, the slow frames no longer count.
  overlay.AddFrame(0.25, 0.2);
  overlay.AddFrame(0.25, 0.2);
  EXPECT_EQ(overlay.FrameTimesText(), "250.0 ms  4 fps  work 200.0 ms  max 250.0 ms");
  // 25 frames of 0.02 s fill exactly half a second. The rate is the inverse of the frame time, 1 /
  // 0.02 = 50, and a maximum of 20 ms shows the slow frames are gone.
  for (int frame = 0; frame < 25; ++frame) overlay.AddFrame(0.02, 0.005);
  EXPECT_EQ(overlay.FrameTimesText(), "20.0 ms  50 fps  work 5.0 ms  max 20.0 ms");
}

}  // namespace
}  // namespace prowl
