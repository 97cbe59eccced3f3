#pragma once
// Base of the widgets a player operates (buttons, toggles, sliders, text
// fields). A non-interactable one still catches the pointer but does nothing,
// and its target graphic is drawn in `disabledColor` (greyed out). The state
// is checked when an event is delivered, so a click on a widget that became
// non-interactable earlier in the frame is dropped.

#include "platform/core/Component.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiPointerHandler.h"

namespace prowl {

class Selectable : public Component, public UiPointerHandler {
  PROWL_COMPONENT(Selectable, Component)
 public:
  bool interactable = true;
  Ref<Graphic> targetGraphic;  // tinted by the state; empty: the object's own graphic
  Color normalColor{1.f, 1.f, 1.f, 1.f};
  Color highlightedColor{0.96f, 0.96f, 0.96f, 1.f};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1.f};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

  bool IsInteractable() const { return interactable && IsActiveAndEnabled(); }
  const Graphic* TargetGraphic() const;
  // The tint of the target graphic in the current state.
  Color CurrentTint() const;

  void OnPointerEnter(const UiPointer&) override { hovered_ = true; }
  void OnPointerExit(const UiPointer&) override { hovered_ = false; }
  void OnPointerDown(const UiPointer&) override { pressed_ = true; }
  void OnPointerUp(const UiPointer&) override { pressed_ = false; }
  void OnDisable() override { hovered_ = pressed_ = false; }

  static void Register(TypeBuilder<Selectable>& t);

 private:
  bool hovered_ = false;
  bool pressed_ = false;
};

}  // namespace prowl
