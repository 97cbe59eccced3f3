#pragma once
// The screen the game draws to. Device pixels are what the window has; logical
// pixels are what the interface, the pointer and camera projections use: the
// 1280×720 reference scaled uniformly to fit inside the screen, so the logical
// height is 720 on screens wider than 16:9 and the logical width 1280 on
// narrower ones. Headless runs keep the reference size.

namespace prowl {

class Screen {
 public:
  static constexpr float kReferenceWidth = 1280.f;
  static constexpr float kReferenceHeight = 720.f;

  // The window reports its drawable size when it opens and whenever it
  // changes; a size of zero (a minimised window) keeps the last one.
  static void SetPixelSize(int width, int height);
  static int PixelWidth();
  static int PixelHeight();

  // Device pixels per logical pixel.
  static float Scale();
  // Logical size (the game's "screen width/height"), rounded to whole pixels.
  static int Width();
  static int Height();
  static float LogicalWidth();
  static float LogicalHeight();
};

}  // namespace prowl
