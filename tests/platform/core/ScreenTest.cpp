/*
 * Checks how a pixel size becomes a scale and a logical size around the 1280x720 reference. The
 * scale is the smaller of width/1280 and height/720, and the pixels are divided by it: 2400x1080
 * gives min(1.875, 1.5) = 1.5, hence 1600x720.
 */
#include <gtest/gtest.h>

#include "platform/core/Screen.h"

namespace prowl {
namespace {

class ScreenSizes : public ::testing::Test {
 protected:
  // The size is static state that outlives a test, so the reference size is put back.
  ~ScreenSizes() override { Screen::SetPixelSize(1280, 720); }
};

TEST_F(ScreenSizes, ReferenceFitsInsideAndTheSpareSideGrows) {
  struct Case {
    int width, height;
    float scale;
    int logicalWidth, logicalHeight;
  };
  const Case cases[] = {
      {1280, 720, 1.f, 1280, 720},   {1920, 1080, 1.5f, 1280, 720},
      {2400, 1080, 1.5f, 1600, 720},  // a 20:9 phone: wider, same height
      {1024, 768, 0.8f, 1280, 960},   // 4:3: same width, taller
      {0, 0, 0.8f, 1280, 960},        // minimised: the last size stays
  };
  // The order matters: the 0x0 case expects the values left by 1024x768 before it.
  for (const Case& c : cases) {
    Screen::SetPixelSize(c.width, c.height);
    EXPECT_FLOAT_EQ(Screen::Scale(), c.scale) << c.width << "x" << c.height;
    EXPECT_EQ(Screen::Width(), c.logicalWidth) << c.width << "x" << c.height;
    EXPECT_EQ(Screen::Height(), c.logicalHeight) << c.width << "x" << c.height;
  }
}

}  // namespace
}  // namespace prowl
