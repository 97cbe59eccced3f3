#pragma once
// The level's third-person camera. Follows the target from behind at a fixed
// pitch, its yaw trailing the target's with damping; zooms between
// minDistance and maxDistance; pulls in in front of a collider tagged "Wall"
// between it and the target (other obstacles never pull it in).
//
// It also steers the creature: the horizontal stick and mouse drags add to
// the steering yaw x, and the body (targetBody) is turned to x whenever the
// player moves or attacks, or always with lockOn. The camera then swings
// after the body. The aim rotation (aim pitch y, yaw x) serves aimed shots.
//
// While the creature eats (its MealView), the camera swings to its side and
// aims between it and the carcass, so the meal is not hidden behind the body.
//
// Runs in LateUpdate, after every Update; nothing moves while paused.

#include "platform/core/Component.h"

namespace prowl {

class ARPGcameraC : public Component {
  PROWL_COMPONENT(ARPGcameraC, Component)
 public:
  Ref<Transform> target;      // followed; the object tagged "Player" when empty at start
  Ref<Transform> targetBody;  // turned to the steering yaw; target when empty
  Vec3 rotationValue{0.f};    // (deg) fixed pitch (x) and roll (z) of the camera
  float targetHeight = 1.2f;  // (m) above target, where the camera aims
  float distance = 4.f;       // (m) behind the target
  float maxDistance = 6.f;
  float minDistance = 1.f;
  float xSpeed = 20.f;      // steering yaw per unit of "Mouse X"
  float ySpeed = 120.f;     // aim pitch per unit of "Mouse Y"
  float yMinLimit = -10.f;  // (deg) aim pitch limits
  float yMaxLimit = 70.f;
  float zoomRate = 80.f;
  float rotationDampening = 3.f;  // (1/s) rate the camera yaw follows the target's
  float heightDamping = 3.f;      // kept for content; the height is not damped
  float x = 20.f;                 // (deg) steering yaw; the camera's yaw at start
  float y = 0.f;                  // (deg) aim pitch; the camera's pitch at start
  Quat aim = IdentityQuat();      // aim rotation for shots
  float aimAngle = 8.f;           // (deg) taken off the aim pitch
  bool lockOn = false;            // keep the body turned to x even when idle
  float mealSwing = 70.f;         // (deg) of yaw the camera swings aside while the creature eats

  // Wraps once into -360..360, then clamps to [min, max].
  static float ClampAngle(float angle, float min, float max);

  void Start() override;
  void LateUpdate() override;

  static void Register(TypeBuilder<ARPGcameraC>& t);

 private:
  void FindPlayer();
  Vec3 PulledInFromWalls(const Vec3& aimPoint, const Vec3& wanted, const Quat& rotation) const;
};

}  // namespace prowl
