/*
 * Resolves which graphic shows a widget's state and which colour it gets, from the pointer flags
 * kept in the header.
 */
#include "platform/ui/Selectable.h"

namespace prowl {

const Graphic* Selectable::TargetGraphic() const {
  if (const Graphic* target = targetGraphic.Get()) return target;
  return GetComponent<Graphic>();
}

Color Selectable::CurrentTint() const {
  // Order sets priority: disabled beats pressed, and pressed beats hovered, since a pressed widget
  // is usually hovered too.
  if (!IsInteractable()) return disabledColor;
  if (pressed_) return pressedColor;
  if (hovered_) return highlightedColor;
  return normalColor;
}

void Selectable::Register(TypeBuilder<Selectable>& t) {
  t.Field("interactable", &Selectable::interactable)
      .Field("targetGraphic", &Selectable::targetGraphic)
      .Field("normalColor", &Selectable::normalColor)
      .Field("highlightedColor", &Selectable::highlightedColor)
      .Field("pressedColor", &Selectable::pressedColor)
      .Field("disabledColor", &Selectable::disabledColor);
}

PROWL_REGISTER_COMPONENT(Selectable);

}  // namespace prowl
