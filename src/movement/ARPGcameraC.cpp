#include "movement/ARPGcameraC.h"

#include <algorithm>
#include <cmath>

#include "game/MealView.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace prowl {

PROWL_REGISTER_COMPONENT(ARPGcameraC);

namespace {
constexpr float kWallGap = 0.28f;  // (m) kept between the camera and a wall
constexpr float kStickTurn = 3.f;  // (degrees per 1/60 s) at full "Horizontal"

// From a toward b the shortest way round, by t in 0..1 (degrees).
float LerpAngle(float a, float b, float t) {
  float delta = std::fmod(b - a, 360.f);
  if (delta < 0.f) delta += 360.f;
  if (delta > 180.f) delta -= 360.f;
  return a + delta * std::clamp(t, 0.f, 1.f);
}

float Signed(float degrees) { return degrees > 180.f ? degrees - 360.f : degrees; }
}  // namespace

float ARPGcameraC::ClampAngle(float angle, float min, float max) {
  if (angle < -360.f) angle += 360.f;
  if (angle > 360.f) angle -= 360.f;
  return std::clamp(angle, min, max);
}

void ARPGcameraC::FindPlayer() {
  if (SceneObject* player = GetWorld().FindWithTag("Player")) target = Ref<Transform>(player->GetTransform());
}

void ARPGcameraC::Start() {
  if (!target) FindPlayer();
  const Vec3 angles = GetTransform().EulerAngles();
  x = angles.y;
  // Read back as -180..180, so a camera pitched slightly up starts at a small
  // negative pitch rather than at 350 degrees (which the limits would clamp to the top).
  y = Signed(angles.x);
  if (Rigidbody* body = GetComponent<Rigidbody>()) body->constraints |= RigidbodyConstraints::FreezeRotation;
}

void ARPGcameraC::LateUpdate() {
  // A creature placed after the camera started (or a new body after the old
  // one was removed) is picked up by its tag.
  if (!target) FindPlayer();
  Transform* followed = target.Get();
  if (!followed) return;
  if (!targetBody) targetBody = target;
  if (Time().timeScale == 0.0) return;
  const float dt = Time().DeltaTime();

  const float horizontal = Input::GetAxis("Horizontal");
  const float vertical = Input::GetAxis("Vertical");
  x += Input::GetAxis("Mouse X") * xSpeed * 0.04f;
  // 3 degrees per 1/60 s at full stick: the same turn rate at every frame rate.
  x += horizontal * kStickTurn * dt * 60.f;
  y += Input::GetAxis("Mouse Y") * ySpeed * -0.02f;
  distance -= Input::GetAxis("Mouse ScrollWheel") * dt * zoomRate * std::abs(distance);
  distance = std::clamp(distance, minDistance, maxDistance);
  y = ClampAngle(y, yMinLimit, yMaxLimit);

  Transform& self = GetTransform();
  const MealView* eating = followed->Object().GetComponent<MealView>();
  const std::optional<Vec3> meal = eating ? eating->MealPosition() : std::nullopt;
  const float followedYaw = followed->EulerAngles().y + (meal ? mealSwing : 0.f);
  const float yaw = LerpAngle(self.EulerAngles().y, followedYaw, rotationDampening * dt);
  const Quat rotation = EulerToQuat(Vec3(rotationValue.x, yaw, rotationValue.z));
  self.SetRotation(rotation);
  aim = EulerToQuat(Vec3(y - aimAngle, x, 0.f));

  if (Input::GetButton("Fire1") || Input::GetButton("Fire2") || horizontal != 0.f || vertical != 0.f || lockOn) {
    if (Transform* body = targetBody.Get()) body->SetRotation(EulerToQuat(Vec3(0.f, x, 0.f)));
  }

  const Vec3 centre = meal ? 0.5f * (followed->Position() + *meal) : followed->Position();
  const Vec3 aimPoint = centre + Vec3(0.f, targetHeight, 0.f);
  const Vec3 wanted = aimPoint - rotation * axis::kForward * distance;
  self.SetPosition(PulledInFromWalls(aimPoint, wanted, rotation));
}

Vec3 ARPGcameraC::PulledInFromWalls(const Vec3& aimPoint, const Vec3& wanted, const Quat& rotation) const {
  RaycastHit hit;
  // The followed creature's own colliders never count as the obstacle.
  const SceneObject* creature = &target->Root().Object();
  if (!Physics::Linecast(aimPoint, wanted, hit, QueryTriggerInteraction::Ignore, creature)) return wanted;
  if (!hit.collider || !hit.collider->CompareTag("Wall")) return wanted;
  const float d = glm::length(hit.point - aimPoint);
  return aimPoint - rotation * axis::kForward * (d - kWallGap);
}

void ARPGcameraC::Register(TypeBuilder<ARPGcameraC>& t) {
  using C = ARPGcameraC;
  t.Field("target", &C::target)
      .Field("targetBody", &C::targetBody)
      .Field("rotationValue", &C::rotationValue)
      .Field("targetHeight", &C::targetHeight)
      .Field("distance", &C::distance)
      .Field("maxDistance", &C::maxDistance)
      .Field("minDistance", &C::minDistance)
      .Field("xSpeed", &C::xSpeed)
      .Field("ySpeed", &C::ySpeed)
      .Field("yMinLimit", &C::yMinLimit)
      .Field("yMaxLimit", &C::yMaxLimit)
      .Field("zoomRate", &C::zoomRate)
      .Field("rotationDampening", &C::rotationDampening)
      .Field("heightDamping", &C::heightDamping)
      .Field("x", &C::x)
      .Field("y", &C::y)
      .Field("aim", &C::aim)
      .Field("aimAngle", &C::aimAngle)
      .Field("lockOn", &C::lockOn)
      .Field("mealSwing", &C::mealSwing);
}

}  // namespace prowl
