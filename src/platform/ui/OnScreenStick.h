#pragma once
// The on-screen stick of the touch layout: pressing it and dragging emits its
// two axes, the offset from the widget's centre over `radius` (inside the unit
// circle; up is positive), raw and smoothed alike. Letting go, hiding it or
// switching it off returns them to 0. `knob`, when set, follows the finger,
// held inside the stick (its rim meets the stick's at full tilt).

#include <string>

#include "platform/core/Component.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiPointerHandler.h"

namespace prowl {

class OnScreenStick : public Component, public UiPointerHandler {
  PROWL_COMPONENT(OnScreenStick, Component)
 public:
  std::string horizontalAxis = "Horizontal";
  std::string verticalAxis = "Vertical";
  float radius = 0.f;  // (reference px) 0: half the widget's smaller side
  Ref<RectTransform> knob;

  Vec2 Value() const { return value_; }

  void OnPointerDown(const UiPointer& pointer) override;
  void OnDrag(const UiPointer& pointer) override;
  void OnPointerUp(const UiPointer& pointer) override;
  void OnDisable() override;
  bool ActsAsInput() const override { return true; }

  static void Register(TypeBuilder<OnScreenStick>& t);

 private:
  void Emit(Vec2 value);
  Vec2 value_{0.f};
  float reach_ = 0.f;  // (reference px) radius in use
};

}  // namespace prowl
