#include "missions/CameraLookAt.h"

namespace prowl {

void CameraLookAt::Update() {
  if (const Transform* point = target.Get()) GetTransform().LookAt(point->Position());
}

void CameraLookAt::Register(TypeBuilder<CameraLookAt>& t) { t.Field("target", &CameraLookAt::target); }

PROWL_REGISTER_COMPONENT(CameraLookAt);

}  // namespace prowl
