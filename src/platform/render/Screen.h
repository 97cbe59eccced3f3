#pragma once
// The screen in logical pixels: what cameras project to, what the
// immediate-mode interface lays out in and what the input timeline's pointer
// coordinates mean.
//
// Logical pixels are the 1280x720 reference scaled uniformly to fit the
// window's drawable area: scale = min(drawableWidth / 1280, drawableHeight / 720)
// drawable pixels per logical pixel, and the logical size is the drawable
// size divided by that scale. A 16:9 window is exactly 1280x720 logical
// pixels at any size or pixel density; a wider or taller window gains
// logical pixels along its longer side, never loses them below the reference.
// Headless runs keep 1280x720 at scale 1.

namespace prowl {

class Screen {
 public:
  static constexpr int kReferenceWidth = 1280;
  static constexpr int kReferenceHeight = 720;

  // Logical size.
  static int Width();
  static int Height();
  // Drawable pixels per logical pixel.
  static float PixelScale();
  // Drawable size in device pixels.
  static int PixelWidth();
  static int PixelHeight();

  // The window reports its drawable size (device pixels) when it opens and
  // whenever it changes; a size of zero (a minimised window) keeps the last one.
  static void SetDrawableSize(int pixelWidth, int pixelHeight);
  // Back to the headless reference.
  static void Reset();
};

}  // namespace prowl
