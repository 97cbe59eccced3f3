/*
 * Shows a panel on pointer enter and hides it on exit or disable.
 */
#include "platform/ui/Tooltip.h"

namespace prowl {

void Tooltip::OnPointerEnter(const UiPointer&) {
  // Copied at each enter, so a changed `text` appears from the next hover on.
  if (Text* shown = label.Get()) shown->text = text;
  if (SceneObject* box = panel.Get()) box->SetActive(true);
}

void Tooltip::OnPointerExit(const UiPointer&) { Hide(); }
void Tooltip::OnDisable() { Hide(); }

void Tooltip::Hide() {
  if (SceneObject* box = panel.Get()) box->SetActive(false);
}

void Tooltip::Register(TypeBuilder<Tooltip>& t) {
  t.Field("text", &Tooltip::text).Field("panel", &Tooltip::panel).Field("label", &Tooltip::label);
}

PROWL_REGISTER_COMPONENT(Tooltip);

}  // namespace prowl
