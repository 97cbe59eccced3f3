#pragma once
// The touch layout of the input bindings (their "onScreen" controls: the
// stick, the attack, jump and skill buttons...) built on this object when it
// wakes: a scene that wants the layout places an object with this component.
// The object becomes a canvas (sortOrder 1000 unless it has one already), so
// the layout lies over the scene's other canvases. The player's settings
// scale every control (its size and its offset from its corner, so the
// layout keeps its shape) and fade them.

#include "platform/core/Component.h"
#include "platform/input/InputBindings.h"

namespace prowl {

class TouchControls : public Component {
  PROWL_COMPONENT(TouchControls, Component)
 public:
  float size = 1.f;     // times the bindings' sizes and offsets
  float opacity = 1.f;  // 0..1, times the controls' own transparency

  void Awake() override;
  // Lays the built controls out again at `newSize` and `newOpacity`.
  void SetLayout(float newSize, float newOpacity);
  // Adds the controls under `root` (used by Awake with the world's bindings).
  static void Build(SceneObject& root, const std::vector<OnScreenControl>& controls, float size = 1.f,
                    float opacity = 1.f);

  static void Register(TypeBuilder<TouchControls>& t) {
    t.Field("size", &TouchControls::size).Field("opacity", &TouchControls::opacity);
  }

 private:
  std::vector<OnScreenControl> controls_;  // as built
};

}  // namespace prowl
