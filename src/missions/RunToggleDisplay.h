#pragma once
// Shows at a glance whether the player runs (the R key and the run button
// toggle it): the button's label and outline, and the keyboard hint under it.
// The outline, not the colour, so the on-screen button's pressed tint stays
// its own.

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace prowl {

class Image;
class Text;

class RunToggleDisplay : public Component {
  PROWL_COMPONENT(RunToggleDisplay, Component)
 public:
  Ref<Text> buttonLabel;   // "RUN ON" / "RUN OFF"
  Ref<Image> buttonImage;  // outlined in onOutline while running, offOutline while walking
  Ref<Text> keyHint;       // "R  run: on" / "R  run: off"
  Color onOutline{0.62f, 1.f, 0.91f, 1.f};
  Color offOutline{1.f, 1.f, 1.f, 0.7f};
  float onOutlineWidth = 6.f;
  float offOutlineWidth = 3.f;

  // After every Update, so a toggle shows in the frame it happened.
  void LateUpdate() override;

  static void Register(TypeBuilder<RunToggleDisplay>& t);
};

}  // namespace prowl
