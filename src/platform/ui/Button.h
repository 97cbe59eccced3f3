#pragma once
// A push button: a click (press and release over it) runs `onClick` while it
// is interactable. A `shortcut` key clicks it too, for players on a keyboard
// (Escape for a pause button, Return for a start button); one press clicks
// one button, the one drawn on top.

#include "platform/input/KeyCode.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace prowl {

class Button : public Selectable {
  PROWL_COMPONENT(Button, Selectable)
 public:
  UiEvent onClick;
  KeyCode shortcut = KeyCode::None;

  void OnPointerClick(const UiPointer&) override {
    if (IsInteractable()) onClick.Invoke();
  }
  // Armed for `key`: its shortcut, interactable now and at the end of the
  // previous frame.
  bool TakesShortcut(KeyCode key) const {
    return key != KeyCode::None && shortcut == key && shortcutArmed_ && IsInteractable();
  }
  void Update() override;
  void LateUpdate() override;
  void OnDisable() override;

  static void Register(TypeBuilder<Button>& t) {
    t.Field("onClick", &Button::onClick).Field("shortcut", &Button::shortcut);
  }

 private:
  bool shortcutArmed_ = false;  // interactable at the end of the previous frame
};

}  // namespace prowl
