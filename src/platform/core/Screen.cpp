#include "platform/core/Screen.h"

#include <algorithm>
#include <cmath>

namespace prowl {

namespace {
struct ScreenState {
  int pixelWidth = Screen::kReferenceWidth;
  int pixelHeight = Screen::kReferenceHeight;
  float scale = 1.f;
};

ScreenState& State() {
  static ScreenState state;
  return state;
}
}  // namespace

float Screen::LogicalWidth() { return static_cast<float>(State().pixelWidth) / State().scale; }
float Screen::LogicalHeight() { return static_cast<float>(State().pixelHeight) / State().scale; }
int Screen::Width() { return std::max(1, static_cast<int>(std::lround(LogicalWidth()))); }
int Screen::Height() { return std::max(1, static_cast<int>(std::lround(LogicalHeight()))); }
float Screen::PixelScale() { return State().scale; }
int Screen::PixelWidth() { return State().pixelWidth; }
int Screen::PixelHeight() { return State().pixelHeight; }

void Screen::SetDrawableSize(int pixelWidth, int pixelHeight) {
  if (pixelWidth <= 0 || pixelHeight <= 0) return;
  ScreenState& state = State();
  state.pixelWidth = pixelWidth;
  state.pixelHeight = pixelHeight;
  state.scale = std::min(static_cast<float>(pixelWidth) / kReferenceWidth,
                         static_cast<float>(pixelHeight) / kReferenceHeight);
}

void Screen::Reset() { State() = ScreenState{}; }

}  // namespace prowl
