#pragma once
// A horizontal slider: pressing or dragging sets `value` from the pointer's
// place along the widget (left is minValue, right maxValue); `fillImage`, when
// set, shows the value as its fill. `onValueChanged` runs when the value changes.

#include "platform/ui/Image.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace prowl {

class Slider : public Selectable {
  PROWL_COMPONENT(Slider, Selectable)
 public:
  float minValue = 0.f;
  float maxValue = 1.f;
  float value = 0.f;
  bool wholeNumbers = false;
  Ref<Image> fillImage;
  UiEvent onValueChanged;

  // Clamps to the range (NaN reads minValue) and rounds when wholeNumbers.
  void SetValue(float newValue);
  float NormalizedValue() const;
  void LateUpdate() override;
  void OnPointerDown(const UiPointer& pointer) override;
  void OnDrag(const UiPointer& pointer) override;

  static void Register(TypeBuilder<Slider>& t);

 private:
  void SetFromPointer(const UiPointer& pointer);
};

}  // namespace prowl
