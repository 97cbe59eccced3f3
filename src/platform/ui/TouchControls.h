#pragma once
// The touch layout of the input bindings (their "onScreen" controls: the
// stick, the attack, jump and skill buttons...) built on this object when it
// wakes: a scene that wants the layout places an object with this component.
// The object becomes a canvas (sortOrder 1000 unless it has one already), so
// the layout lies over the scene's other canvases.

#include "platform/core/Component.h"
#include "platform/input/InputBindings.h"

namespace prowl {

class TouchControls : public Component {
  PROWL_COMPONENT(TouchControls, Component)
 public:
  void Awake() override;
  // Adds the controls under `root` (used by Awake with the world's bindings).
  static void Build(SceneObject& root, const std::vector<OnScreenControl>& controls);
};

}  // namespace prowl
