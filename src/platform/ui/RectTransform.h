#pragma once
// Layout of a widget object inside its parent's rectangle, in reference pixels
// (canvas units), origin top left, +y down.
//
// The anchors are fractions of the parent rectangle ((0,0) top left, (1,1)
// bottom right). With both anchors equal the widget keeps `size` and its pivot
// sits at the anchor point plus `position`: anchors (0,0) pin it to the top-left
// corner, (1,1) to the bottom-right, (0.5,1) to the middle of the bottom edge.
// With anchors apart it stretches: its size is the anchored span plus `size`
// (so size (0,0) with anchors (0,0)-(1,1) fills the parent). An object
// without a RectTransform fills its parent.
//
// The object's own local position (x right, y up, as for any transform)
// moves the widget on top of its layout, children and all: content leaves
// it at 0, and animation clips move it to slide a panel in and out.

#include "platform/core/Component.h"
#include "platform/ui/Rect.h"

namespace prowl {

class RectTransform : public Component {
  PROWL_COMPONENT(RectTransform, Component)
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};   // point of the widget that `position` places, as a fraction of its size
  Vec2 position{0.f};       // (reference px) from the anchor point to the pivot
  Vec2 size{100.f, 100.f};  // (reference px) size, or added to the anchored span

  // Pins the widget to one anchor point (a corner, an edge middle, the centre).
  void SetAnchor(Vec2 anchor) { anchorMin = anchorMax = anchor; }
  Rect Layout(const Rect& parent) const;

  static void Register(TypeBuilder<RectTransform>& t);
};

}  // namespace prowl
