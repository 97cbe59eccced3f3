#pragma once
// The minimap package: on the object tagged "MiniMap". Every frame, after
// the game's movement, its map camera moves above the target (keeping its
// own height) and View() lays out the marks of the characters for the map
// widget.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace prowl {

class MinimapCamera;
class MinimapMarker;
class Transform;

// What the map widget draws: marks in map points (see MinimapCamera).
struct MinimapView {
  struct Mark {
    Vec2 point;  // 0..1 across and down the picture
    Color color;
    float size = 12.f;     // (px of the widget)
    float rotation = 0.f;  // (degrees, clockwise) for arrows
    bool arrow = false;
  };
  std::vector<Mark> marks;  // inside the picture, lowest order first
};

class Minimap : public Component {
  PROWL_COMPONENT(Minimap, Component)
 public:
  Ref<Transform> target;  // what the map follows; none: the map stays put
  Ref<MinimapCamera> mapCamera;
  bool followTarget = true;

  // The game points the map at the player's body.
  void SetTarget(Ref<SceneObject> object);
  MinimapView View() const;
  // The same into `view`, its storage reused (the widget's every frame).
  void View(MinimapView& view) const;

  void LateUpdate() override;

  static void Register(TypeBuilder<Minimap>& t);

 private:
  mutable std::vector<MinimapMarker*> markers_;  // View's, kept for their storage
};

}  // namespace prowl
