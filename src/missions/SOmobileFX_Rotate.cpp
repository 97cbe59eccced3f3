/*
 * Turns the object by rotation scaled with the frame time, through the transform stored by the
 * base's Awake.
 */
#include "missions/SOmobileFX_Rotate.h"

namespace prowl {

void SOmobileFX_Rotate::Update() { _singleTransform->Rotate(rotation * Time().DeltaTime()); }

void SOmobileFX_Rotate::Register(TypeBuilder<SOmobileFX_Rotate>& t) {
  t.Field("rotation", &SOmobileFX_Rotate::rotation);
}

PROWL_REGISTER_COMPONENT(SOmobileFX_Rotate);

}  // namespace prowl
