#pragma once
// The minimap on the interface: a widget (on a canvas) that shows the map
// camera's picture over its rectangle with the characters' marks on top: a
// dot each, and for markers that turn with their object a smaller dot ahead
// of it, on the side the object faces. The picture goes blank while the map
// camera is switched off (the minimap toggle); the marks go with it.

#include "platform/core/Handle.h"
#include "platform/sdk/Minimap.h"
#include "platform/ui/Graphic.h"

namespace prowl {

class MinimapWidget : public Graphic {
  PROWL_COMPONENT(MinimapWidget, Graphic)
 public:
  Ref<Minimap> minimap;

  void Draw(UiDrawList& list, const Rect& rect, const Color& tint, const Rect& clip) const override;

  static void Register(TypeBuilder<MinimapWidget>& t);

 private:
  mutable MinimapView view_;  // kept for its storage
};

}  // namespace prowl
