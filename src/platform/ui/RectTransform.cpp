/*
 * Computes a widget's rectangle from its parent's by finding the pivot point first and then
 * stepping back to the top left corner.
 */
#include "platform/ui/RectTransform.h"

namespace prowl {

// In an 800x600 parent at the origin, anchors and pivot (1,1), position (-20,-20) and size
// (100,50) give pivot point (780,580) and top left (680,530).
Rect RectTransform::Layout(const Rect& parent) const {
  const Vec2 parentMin = parent.Min();
  const Vec2 parentSize = parent.Size();
  const Vec2 spanMin = parentMin + anchorMin * parentSize;
  const Vec2 spanMax = parentMin + anchorMax * parentSize;
  const Vec2 ownSize = glm::max(spanMax - spanMin + size, Vec2(0.f));
  const Vec3 moved = GetTransform().LocalPosition();
  const Vec2 pivotPoint = spanMin + (spanMax - spanMin) * pivot + position + Vec2(moved.x, -moved.y);
  const Vec2 topLeft = pivotPoint - pivot * ownSize;
  return {topLeft.x, topLeft.y, ownSize.x, ownSize.y};
}

void RectTransform::Register(TypeBuilder<RectTransform>& t) {
  t.Field("anchorMin", &RectTransform::anchorMin)
      .Field("anchorMax", &RectTransform::anchorMax)
      .Field("pivot", &RectTransform::pivot)
      .Field("position", &RectTransform::position)
      .Field("size", &RectTransform::size);
}

PROWL_REGISTER_COMPONENT(RectTransform);

}  // namespace prowl
