/*
 * Moves its own object over the followed transform each frame, leaving rotation and height alone,
 * and does nothing while the target is empty. Update never calls FindTarget, so a target not set
 * in content needs that call first.
 */
#include "movement/MinimapCameraC.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"

namespace prowl {

PROWL_REGISTER_COMPONENT(MinimapCameraC);

void MinimapCameraC::FindTarget() {
  if (target) return;
  if (SceneObject* player = GetWorld().FindWithTag("Player")) target = Ref<Transform>(player->GetTransform());
}

void MinimapCameraC::Update() {
  const Transform* followed = target.Get();
  if (!followed) return;
  Transform& self = GetTransform();
  const Vec3 above = followed->Position();
  self.SetPosition(Vec3(above.x, self.Position().y, above.z));
}

void MinimapCameraC::Register(TypeBuilder<MinimapCameraC>& t) {
  t.Field("target", &MinimapCameraC::target);
  t.Method("FindTarget", &MinimapCameraC::FindTarget);
}

}  // namespace prowl
