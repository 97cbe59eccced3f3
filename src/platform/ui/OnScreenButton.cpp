/*
 * Turns pointer presses into virtual button and key state in the InputSystem, filed under this
 * component's handle key. Hold sets both the state and the image colour; OnDisable undoes them.
 */
#include "platform/ui/OnScreenButton.h"

#include "platform/core/World.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Image.h"

namespace prowl {

void OnScreenButton::Hold(bool held) {
  // Only a change may recolour: a second press would otherwise save pressedColor as the released
  // colour.
  if (held != held_) ShowPressed(held);
  held_ = held;
  InputSystem& input = GetWorld().System<InputSystem>();
  if (!button.empty()) input.SetVirtualButton(Handle().Key(), button, held);
  if (key != KeyCode::None) input.SetVirtualKey(Handle().Key(), key, held);
}

void OnScreenButton::ShowPressed(bool pressed) {
  Image* image = GetComponent<Image>();
  if (!image) return;
  if (pressed) releasedColor_ = image->color;
  image->color = pressed ? pressedColor : releasedColor_;
}

void OnScreenButton::OnDisable() {
  // Without a press, releasedColor_ holds no saved colour to restore.
  if (held_) ShowPressed(false);
  held_ = false;
  GetWorld().System<InputSystem>().ReleaseSource(Handle().Key());
}

void OnScreenButton::Register(TypeBuilder<OnScreenButton>& t) {
  t.Field("button", &OnScreenButton::button).Field("key", &OnScreenButton::key);
  t.Field("pressedColor", &OnScreenButton::pressedColor);
}

PROWL_REGISTER_COMPONENT(OnScreenButton);

}  // namespace prowl
