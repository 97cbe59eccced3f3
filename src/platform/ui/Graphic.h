#pragma once
// Base of the widgets that draw (images, text). A graphic with raycastTarget
// set catches the pointer: it takes presses over it, so widgets beneath and
// the game's mouse buttons do not see them.

#include "platform/core/Component.h"
#include "platform/ui/UiDrawList.h"

namespace prowl {

class Graphic : public Component {
  PROWL_COMPONENT(Graphic, Component)
 public:
  Color color;
  bool raycastTarget = true;

  // Adds what it shows inside `rect`, its colour multiplied by `tint`.
  virtual void Draw(UiDrawList& list, const Rect& rect, const Color& tint, const Rect& clip) const = 0;

  static void Register(TypeBuilder<Graphic>& t) {
    t.Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
  }
};

}  // namespace prowl
