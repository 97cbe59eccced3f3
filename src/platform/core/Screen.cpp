/*
 * Holds one process-wide pixel size, the reference size until a valid one is set, and derives the
 * scale and the logical size from it on each call.
 */
#include "platform/core/Screen.h"

#include <algorithm>
#include <cmath>

namespace prowl {

namespace {
struct PixelSize {
  int width = static_cast<int>(Screen::kReferenceWidth);
  int height = static_cast<int>(Screen::kReferenceHeight);
};
PixelSize& Current() {
  static PixelSize size;
  return size;
}
}  // namespace

void Screen::SetPixelSize(int width, int height) {
  if (width <= 0 || height <= 0) return;
  Current().width = width;
  Current().height = height;
}

int Screen::PixelWidth() { return Current().width; }
int Screen::PixelHeight() { return Current().height; }

// The smaller ratio wins so the whole reference fits: 2560×1080 gives min(2, 1.5) = 1.5, hence a
// logical size of about 1706.67×720 and a Width() of 1707.
float Screen::Scale() {
  return std::min(static_cast<float>(Current().width) / kReferenceWidth,
                  static_cast<float>(Current().height) / kReferenceHeight);
}

float Screen::LogicalWidth() { return static_cast<float>(Current().width) / Scale(); }
float Screen::LogicalHeight() { return static_cast<float>(Current().height) / Scale(); }
int Screen::Width() { return static_cast<int>(std::lround(LogicalWidth())); }
int Screen::Height() { return static_cast<int>(std::lround(LogicalHeight())); }

}  // namespace prowl
