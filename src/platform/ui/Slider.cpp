/*
 * Maps a pointer's horizontal place to a value and the value to a fill fraction. Pointer down and
 * drag both go through SetFromPointer to SetValue, which alone runs onValueChanged.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

namespace prowl {

void Slider::SetValue(float newValue) {
  // Sorted because std::clamp needs low <= high, while minValue may exceed maxValue.
  const float low = std::min(minValue, maxValue);
  const float high = std::max(minValue, maxValue);
  float clamped = std::isnan(newValue) ? low : std::clamp(newValue, low, high);
  if (wholeNumbers) clamped = std::round(clamped);
  // Dragging within one whole-number step ends here, without an event.
  if (clamped == value) return;
  value = clamped;
  onValueChanged.Invoke();
}

float Slider::NormalizedValue() const {
  const float span = maxValue - minValue;
  if (!(std::fabs(span) > 0.f)) return 0.f;
  // The signed span also serves reversed ranges: from 10 to 0, value 7.5 gives -2.5 / -10 = 0.25.
  return std::clamp((value - minValue) / span, 0.f, 1.f);
}

void Slider::LateUpdate() {
  // Polled each frame, so direct writes to `value` also reach the fill.
  if (Image* fill = fillImage.Get()) fill->fillAmount = NormalizedValue();
}

void Slider::SetFromPointer(const UiPointer& pointer) {
  if (!IsInteractable() || pointer.rect.width <= 0.f) return;
  const float t = std::clamp((pointer.position.x - pointer.rect.x) / pointer.rect.width, 0.f, 1.f);
  SetValue(minValue + (maxValue - minValue) * t);
}

void Slider::OnPointerDown(const UiPointer& pointer) {
  Selectable::OnPointerDown(pointer);
  SetFromPointer(pointer);
}

void Slider::OnDrag(const UiPointer& pointer) { SetFromPointer(pointer); }

void Slider::Register(TypeBuilder<Slider>& t) {
  t.Field("minValue", &Slider::minValue)
      .Field("maxValue", &Slider::maxValue)
      .Field("value", &Slider::value)
      .Field("wholeNumbers", &Slider::wholeNumbers)
      .Field("fillImage", &Slider::fillImage)
      .Field("onValueChanged", &Slider::onValueChanged);
  t.Method("SetValue", &Slider::SetValue);
}

PROWL_REGISTER_COMPONENT(Slider);

}  // namespace prowl
