#pragma once
// The poison dart frog's orbit camera: the rig (this object) follows its
// target every physics step (by the step time × 10), and the camera
// (poisonDartFrogCamera, a child) circles it at cameraDistance: dragging with
// the left mouse button turns the orbit ("Mouse X", "Mouse Y"), the wheel
// comes closer or goes farther.

#include "platform/core/Component.h"

namespace prowl {

class PoisonDartFrogCameraScript : public Component {
  PROWL_COMPONENT(PoisonDartFrogCameraScript, Component)
 public:
  static constexpr float kFollowRate = 10.f;   // (1/s)
  static constexpr float kOrbitSpeed = 5.f;    // (deg per unit of mouse axis)
  static constexpr float kZoomSpeed = 10.f;    // (m per unit of wheel)
  static constexpr float kMinDistance = 0.5f;  // (m)
  static constexpr float kMaxDistance = 10.f;

  Ref<Transform> target;
  float turnSpeed = 0.2f;
  Ref<Transform> poisonDartFrogCamera;  // the camera; the first child when empty
  float cameraAngleX = 180.f;           // (deg) round the target, 180: in front of it looking back
  float cameraAngleY = 15.f;            // (deg) above it
  float cameraDistance = 3.f;           // (m)

  void TargetSet(Ref<SceneObject> aTarget);

  void Start() override;
  void Update() override;
  void FixedUpdate() override;

  static void Register(TypeBuilder<PoisonDartFrogCameraScript>& t);

 private:
  void PlaceCamera();
};

}  // namespace prowl
