/*
 * Drifts the object by moveby scaled with the frame time, through the transform stored by the
 * base's Awake.
 */
#include "missions/SOmobileFX_MoveBy.h"

namespace prowl {

void SOmobileFX_MoveBy::Update() { _singleTransform->Translate(moveby * Time().DeltaTime()); }

void SOmobileFX_MoveBy::Register(TypeBuilder<SOmobileFX_MoveBy>& t) { t.Field("moveby", &SOmobileFX_MoveBy::moveby); }

PROWL_REGISTER_COMPONENT(SOmobileFX_MoveBy);

}  // namespace prowl
