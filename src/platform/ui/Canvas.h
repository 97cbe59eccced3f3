#pragma once
// The root of a widget tree. A screen-space canvas covers the screen in
// canvas units (the 1280x720 reference grown on one side to the screen's
// shape; see Screen.h), so widgets anchored to corners and edges stay there on
// any screen. A world-space canvas (a bar over a character) is laid out at the
// screen point of its object's world position, with its own RectTransform's
// size and pivot; it is hidden while that point is behind the camera or no
// camera projects for the widget layer. With a `worldSize` (metres) it is
// that big in the world instead, so it shrinks with distance like the
// character it floats over; `minSize` and `maxSize` (pixels) bound what that
// gives, scaling both sides alike, so a bar right in front of the camera
// stays a bar and a far one stays readable. Canvases draw in ascending sortOrder,
// then in the order they were switched on; widgets in tree order, children
// over their parent.

#include "platform/core/Component.h"

namespace prowl {

enum class CanvasMode { ScreenSpace, WorldSpace };
PROWL_ENUM(CanvasMode, {"ScreenSpace", 0}, {"WorldSpace", 1})

class Canvas : public Component {
  PROWL_COMPONENT(Canvas, Component)
 public:
  CanvasMode renderMode = CanvasMode::ScreenSpace;
  int sortOrder = 0;
  Vec2 worldSize{0.f};  // (m) world-space canvases only; zero: the RectTransform's pixel size
  Vec2 minSize{0.f};    // (px) bounds of a world-sized canvas on screen; zero: unbounded
  Vec2 maxSize{0.f};

  void OnEnable() override;
  void OnDisable() override;

  static void Register(TypeBuilder<Canvas>& t) {
    t.Field("renderMode", &Canvas::renderMode)
        .Field("sortOrder", &Canvas::sortOrder)
        .Field("worldSize", &Canvas::worldSize)
        .Field("minSize", &Canvas::minSize)
        .Field("maxSize", &Canvas::maxSize);
  }
};

}  // namespace prowl
