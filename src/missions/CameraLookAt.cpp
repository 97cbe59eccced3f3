/*
 * Turns its object on every Update toward the target or, failing that, the main camera; with
 * neither, the rotation is left alone.
 */
#include "missions/CameraLookAt.h"

#include "platform/render/Camera.h"

namespace prowl {

void CameraLookAt::Update() {
  const Transform* point = target.Get();
  if (!point) {
    const Camera* camera = Camera::Main(GetWorld());
    point = camera ? &camera->GetTransform() : nullptr;
  }
  if (point) GetTransform().LookAt(point->Position());
}

void CameraLookAt::Register(TypeBuilder<CameraLookAt>& t) { t.Field("target", &CameraLookAt::target); }

PROWL_REGISTER_COMPONENT(CameraLookAt);

}  // namespace prowl
