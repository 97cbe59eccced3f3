#include "platform/ui/OnScreenButton.h"

#include "platform/core/World.h"
#include "platform/input/InputSystem.h"

namespace prowl {

void OnScreenButton::Hold(bool held) {
  held_ = held;
  InputSystem& input = GetWorld().System<InputSystem>();
  if (!button.empty()) input.SetVirtualButton(Handle().Key(), button, held);
  if (key != KeyCode::None) input.SetVirtualKey(Handle().Key(), key, held);
}

void OnScreenButton::OnDisable() {
  held_ = false;
  GetWorld().System<InputSystem>().ReleaseSource(Handle().Key());
}

void OnScreenButton::Register(TypeBuilder<OnScreenButton>& t) {
  t.Field("button", &OnScreenButton::button).Field("key", &OnScreenButton::key);
}

PROWL_REGISTER_COMPONENT(OnScreenButton);

}  // namespace prowl
