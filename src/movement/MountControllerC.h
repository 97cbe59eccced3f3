#pragma once
// A rideable creature (tagged "Mount"). The player boards it with GetOn:
// the rider sits on mountPoint as its child, its own controls and motor stop
// (freezePlayer), and the mount's motor carries both, steered camera-relative
// by the player's stick at runSpeed. F or "Jump" gets off: the rider climbs
// down, is pulled toward getOffPosition for a moment, and gets its controls
// and the camera back.
//
// The mount lives in its scene. Only a teleport started while it is ridden
// (its "DestroySelf" then) keeps it, with its rider, through that one load.
// A mount removed while ridden lets its rider go first: motor on, rider
// detached, freezePlayer cleared.
//
// Messages: "GetOn" (the rider), "GetOff", "Deactivate", "DestroySelf".

#include "platform/animation/AnimationClip.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

namespace prowl {

class Animator;
class ARPGcameraC;
class CharacterMotorC;
class MountLegacyC;

class MountControllerC : public Component {
  PROWL_COMPONENT(MountControllerC, Component)
 public:
  static constexpr float kGetOffPull = 15.f;       // (m/s) toward getOffPosition
  static constexpr double kGetOffPullTime = 0.12;  // (s)
  static constexpr int kRiderLayer = 2;            // legacy clip layer of the rider's clips

  Ref<SceneObject> mainModel;     // carries the mount's clips; own object when empty
  float runSpeed = 9.f;           // (m/s) forward and sideways top speed of the mount's motor
  Ref<Transform> getOnPosition;   // where the rider is put on boarding; mountPoint when empty
  Ref<Transform> getOffPosition;  // where the rider is pulled to after climbing down
  Ref<Transform> mountPoint;      // the rider's parent while riding; own transform when empty
  bool useMecanim = false;        // the mount's animation: state machine ("run") or legacy clips
  bool playerMecanim = false;     // the rider's, from its attack controller on boarding
  AssetRef<AudioClip> walkingSound;
  Ref<MountLegacyC> legacyAnimationSet;
  Ref<Animator> mecanimAnimator;  // from mainModel when empty and useMecanim
  bool onRiding = false;
  Ref<Transform> player;       // the rider
  Ref<CharacterMotorC> motor;  // the mount's own
  bool freeze = false;         // a boarding or leaving clip plays: no mount input
  float moveHorizontal = 0.f;  // last smoothed input
  float moveVertical = 0.f;
  bool onGetOff = false;           // the rider is being pulled to getOffPosition
  bool cameraChangeTarget = true;  // the camera follows the mount while it is ridden

  void GetOn(Ref<SceneObject> rider);
  void GetOff();
  void Deactivate();
  void DestroySelf();
  void SetCameraMode();
  void PlayerMoveTowardsTarget(Vec3 point);

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  static void Register(TypeBuilder<MountControllerC>& t);

 private:
  Routine Boarding();
  Routine Leaving();
  // The wait of a rider's clip: the state-machine trigger's clip (read one
  // frame after the trigger) or the legacy clip's length; nothing without one.
  Routine PlayRiderClip(const char* trigger, AssetRef<AnimationClip> clip);
  void Steer();
  void PlayIdle();
  void PlayMoving();
  // Rider's motor on, the rider off the mount, the camera back on it,
  // freezePlayer cleared: what every way of leaving ends with.
  void ReleaseRider();
  void IgnoreRider(bool ignore);
  void SetRiderMotor(bool enabled);
  ARPGcameraC* FollowCamera() const;
  SceneObject* RiderModel() const;
  void EndOneLoadKeep();

  int keptAtLoad_ = -1;  // the scene manager's load count when a teleport kept the mount
};

}  // namespace prowl
