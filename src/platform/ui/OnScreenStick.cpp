/*
 * Converts a pointer position into two virtual axis values and a knob position. Down and drag
 * share OnDrag, which scales the offset and passes it to Emit; pointer up emits zero.
 */
#include "platform/ui/OnScreenStick.h"

#include <algorithm>
#include <cmath>

#include "platform/core/World.h"
#include "platform/input/InputSystem.h"

namespace prowl {

void OnScreenStick::OnPointerDown(const UiPointer& pointer) { OnDrag(pointer); }

void OnScreenStick::OnDrag(const UiPointer& pointer) {
  reach_ = radius > 0.f ? radius : 0.5f * std::min(pointer.rect.width, pointer.rect.height);
  // Written as a negation so that NaN is rejected along with zero, before the division below.
  if (!(reach_ > 0.f)) return;
  Vec2 offset = (pointer.position - pointer.rect.Center()) / reach_;
  const float length = glm::length(offset);
  // Only longer offsets are scaled, so direction survives: (3, 4) becomes (0.6, 0.8).
  if (length > 1.f) offset /= length;
  // Canvas y grows downwards, so it is negated here and again for the knob.
  Emit({offset.x, -offset.y});
}

void OnScreenStick::OnPointerUp(const UiPointer&) { Emit(Vec2(0.f)); }

void OnScreenStick::OnDisable() {
  value_ = Vec2(0.f);
  if (RectTransform* shown = knob.Get()) shown->position = Vec2(0.f);
  GetWorld().System<InputSystem>().ReleaseSource(Handle().Key());
}

void OnScreenStick::Emit(Vec2 value) {
  value_ = value;
  InputSystem& input = GetWorld().System<InputSystem>();
  input.SetVirtualAxis(Handle().Key(), horizontalAxis, value.x);
  input.SetVirtualAxis(Handle().Key(), verticalAxis, value.y);
  // The knob travels so far that its rim meets the stick's at full tilt.
  if (RectTransform* shown = knob.Get()) {
    // With a reach of 80 and a 72 px knob, travel is 80 - 36 = 44.
    const float travel = std::max(0.f, reach_ - 0.5f * std::min(shown->size.x, shown->size.y));
    shown->position = Vec2(value.x, -value.y) * travel;
  }
}

void OnScreenStick::Register(TypeBuilder<OnScreenStick>& t) {
  t.Field("horizontalAxis", &OnScreenStick::horizontalAxis)
      .Field("verticalAxis", &OnScreenStick::verticalAxis)
      .Field("radius", &OnScreenStick::radius)
      .Field("knob", &OnScreenStick::knob);
}

PROWL_REGISTER_COMPONENT(OnScreenStick);

}  // namespace prowl
