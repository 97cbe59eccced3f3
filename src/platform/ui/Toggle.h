#pragma once
// An on/off switch: a click flips `isOn`, shows or hides `checkmark` and runs
// `onValueChanged`.

#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace prowl {

class Toggle : public Selectable {
  PROWL_COMPONENT(Toggle, Selectable)
 public:
  bool isOn = true;
  Ref<SceneObject> checkmark;
  UiEvent onValueChanged;

  // Sets the state; the event runs only when it changes.
  void SetIsOn(bool on);
  void Start() override;
  void OnPointerClick(const UiPointer&) override;

  static void Register(TypeBuilder<Toggle>& t);
};

}  // namespace prowl
