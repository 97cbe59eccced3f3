#pragma once
// A push button: a click (press and release over it) runs `onClick` while it
// is interactable.

#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace prowl {

class Button : public Selectable {
  PROWL_COMPONENT(Button, Selectable)
 public:
  UiEvent onClick;

  void OnPointerClick(const UiPointer&) override {
    if (IsInteractable()) onClick.Invoke();
  }

  static void Register(TypeBuilder<Button>& t) { t.Field("onClick", &Button::onClick); }
};

}  // namespace prowl
