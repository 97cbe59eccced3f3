/*
 * Keeps one process-wide screen state, starting at the reference size, and recomputes scale and
 * logical size together whenever a usable drawable size arrives.
 */
#include "platform/render/Screen.h"

#include <algorithm>
#include <cmath>

namespace prowl {

namespace {
struct ScreenState {
  int width = Screen::kReferenceWidth;
  int height = Screen::kReferenceHeight;
  int pixelWidth = Screen::kReferenceWidth;
  int pixelHeight = Screen::kReferenceHeight;
  float scale = 1.f;
};

ScreenState& State() {
  static ScreenState state;
  return state;
}
}  // namespace

int Screen::Width() { return State().width; }
int Screen::Height() { return State().height; }
float Screen::PixelScale() { return State().scale; }
int Screen::PixelWidth() { return State().pixelWidth; }
int Screen::PixelHeight() { return State().pixelHeight; }

void Screen::SetDrawableSize(int pixelWidth, int pixelHeight) {
  if (pixelWidth <= 0 || pixelHeight <= 0) return;
  ScreenState& state = State();
  state.pixelWidth = pixelWidth;
  state.pixelHeight = pixelHeight;
  // The smaller ratio wins, so the whole reference area fits. For 1920x1200 the ratios are 1.5 and
  // 1.67; scale 1.5 gives 1280x800 logical pixels, the extra 80 rows coming from the taller shape.
  state.scale = std::min(static_cast<float>(pixelWidth) / kReferenceWidth,
                         static_cast<float>(pixelHeight) / kReferenceHeight);
  state.width = std::max(1, static_cast<int>(std::lround(pixelWidth / state.scale)));
  state.height = std::max(1, static_cast<int>(std::lround(pixelHeight / state.scale)));
}

void Screen::Reset() { State() = ScreenState{}; }

}  // namespace prowl
