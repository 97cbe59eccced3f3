/*
 * Clicks and content calls both go through SetIsOn, which brings the checkmark in line before it
 * decides whether the event runs.
 */
#include "platform/ui/Toggle.h"

namespace prowl {

void Toggle::SetIsOn(bool on) {
  if (checkmark) checkmark->SetActive(on);
  if (on == isOn) return;
  // Stored before the event, so listeners read the new state.
  isOn = on;
  onValueChanged.Invoke();
}

void Toggle::Start() {
  if (checkmark) checkmark->SetActive(isOn);
}

void Toggle::OnPointerClick(const UiPointer&) {
  if (IsInteractable()) SetIsOn(!isOn);
}

void Toggle::Register(TypeBuilder<Toggle>& t) {
  t.Field("isOn", &Toggle::isOn)
      .Field("checkmark", &Toggle::checkmark)
      .Field("onValueChanged", &Toggle::onValueChanged);
  t.Method("SetIsOn", &Toggle::SetIsOn);
}

PROWL_REGISTER_COMPONENT(Toggle);

}  // namespace prowl
