/*
 * Splits the view between two transforms: FixedUpdate eases this object towards the target, while
 * Update turns mouse input into angles and a distance that PlaceCamera applies to the child in
 * local space. Following and orbiting therefore never write the same transform.
 */
#include "movement/showcase/PoisonDartFrogCameraScript.h"

#include <algorithm>

#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"

namespace prowl {

PROWL_REGISTER_COMPONENT(PoisonDartFrogCameraScript);

void PoisonDartFrogCameraScript::Start() {
  if (!poisonDartFrogCamera) poisonDartFrogCamera = Ref<Transform>(GetTransform().Child(0));
  PlaceCamera();
}

void PoisonDartFrogCameraScript::TargetSet(Ref<SceneObject> aTarget) {
  // An empty object clears the target, and the rig then stays where it is.
  target = aTarget ? Ref<Transform>(aTarget->GetTransform()) : Ref<Transform>();
}

void PoisonDartFrogCameraScript::Update() {
  if (Input::GetMouseButton(0)) {
    cameraAngleX += Input::GetAxis("Mouse X") * kOrbitSpeed;
    // Pitch is held to -10 to 80 degrees: from 15, an axis value of 6 would give -15 and stops at
    // -10.
    cameraAngleY = std::clamp(cameraAngleY - Input::GetAxis("Mouse Y") * kOrbitSpeed, -10.f, 80.f);
  }
  cameraDistance =
      std::clamp(cameraDistance - Input::GetAxis("Mouse ScrollWheel") * kZoomSpeed, kMinDistance, kMaxDistance);
  PlaceCamera();
}

void PoisonDartFrogCameraScript::FixedUpdate() {
  const Transform* followed = target.Get();
  if (!followed) return;
  // A 0.02 s step covers 0.2 of the gap; without the clamp, steps over 0.1 s would overshoot.
  const float t = std::clamp(Time().DeltaTime() * kFollowRate, 0.f, 1.f);
  GetTransform().SetPosition(glm::mix(GetTransform().Position(), followed->Position(), t));
}

// The camera on its orbit round the rig, looking at the rig's centre.
void PoisonDartFrogCameraScript::PlaceCamera() {
  Transform* camera = poisonDartFrogCamera.Get();
  if (!camera) return;
  const Quat orbit = EulerToQuat(Vec3(cameraAngleY, cameraAngleX, 0.f));
  camera->SetLocalPosition(orbit * Vec3(0.f, 0.f, -cameraDistance));
  camera->SetLocalRotation(orbit);
}

void PoisonDartFrogCameraScript::Register(TypeBuilder<PoisonDartFrogCameraScript>& t) {
  using P = PoisonDartFrogCameraScript;
  t.Field("target", &P::target)
      .Field("turnSpeed", &P::turnSpeed)
      .Field("poisonDartFrogCamera", &P::poisonDartFrogCamera)
      .Field("cameraAngleX", &P::cameraAngleX)
      .Field("cameraAngleY", &P::cameraAngleY)
      .Field("cameraDistance", &P::cameraDistance);
  t.Method("TargetSet", &P::TargetSet);
}

}  // namespace prowl
