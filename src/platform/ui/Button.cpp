#include "platform/ui/Button.h"

#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/ui/UiSystem.h"

namespace prowl {

PROWL_REGISTER_COMPONENT(Button);

// Only a button that was already up in the previous frame takes its key, so a
// press that shows another button (pause shows resume, both on Escape) never
// clicks that one too, whatever the order of their updates.
void Button::Update() {
  if (!TakesShortcut(shortcut) || !Input::GetKeyDown(shortcut)) return;
  UiSystem* ui = GetWorld().FindSystem<UiSystem>();
  if (ui && ui->ShortcutTarget(shortcut, *this) != this) return;
  onClick.Invoke();
}

void Button::LateUpdate() { shortcutArmed_ = IsInteractable(); }

void Button::OnDisable() {
  Selectable::OnDisable();
  shortcutArmed_ = false;
}

}  // namespace prowl
