/*
 * Takes a rider through boarding, riding and leaving, and drives the mount's own motor in between.
 * GetOn and GetOff flip onRiding at once and start the Boarding and Leaving routines, which hold
 * freeze while the rider's clips play; Update keeps the mount standing during that time and
 * otherwise hands the input to Steer. Boarding sets the world's freezePlayer, and ReleaseRider
 * clears it and gives back the rider's motor, parent and camera; Leaving, Deactivate and OnDestroy
 * go through it. The player handle can go empty mid-ride, so the helpers look the rider up afresh
 * and accept finding none.
 */
#include "movement/MountControllerC.h"

#include "game/AttackController.h"
#include "game/SharedWorldValues.h"
#include "movement/ARPGcameraC.h"
#include "movement/CharacterMotorC.h"
#include "movement/MountLegacyC.h"
#include "movement/SwitchAimModeC.h"
#include "platform/animation/Animation.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneManager.h"

namespace prowl {

PROWL_REGISTER_COMPONENT(MountControllerC);

namespace {
constexpr float kNearEnough = 0.1f;  // (m) the pull toward getOffPosition stops within this

AttackController* AttackOf(const Transform* rider) {
  return rider ? rider->Object().GetComponent<AttackController>() : nullptr;
}
}  // namespace

// The order counts: the animator is searched for under mainModel, so that fallback is filled
// first. The backward speed limit keeps its own value, which matters little because Steer turns
// the mount to face its direction of travel.
void MountControllerC::Start() {
  if (!mainModel) mainModel = Ref<SceneObject>(Object());
  if (!mountPoint) mountPoint = Ref<Transform>(GetTransform());
  if (!mecanimAnimator && useMecanim) mecanimAnimator = Ref<Animator>(mainModel->GetComponentInChildren<Animator>());
  if (!motor) motor = Ref<CharacterMotorC>(GetComponent<CharacterMotorC>());
  if (CharacterMotorC* own = motor.Get()) {
    own->movement.maxForwardSpeed = runSpeed;
    own->movement.maxSidewaysSpeed = runSpeed;
  }
}

void MountControllerC::Update() {
  EndOneLoadKeep();
  // Must come before the freeze test below, because Leaving keeps freeze set for the whole pull.
  if (onGetOff && getOffPosition) PlayerMoveTowardsTarget(getOffPosition->Position());
  // The rider vanished mid-ride. Without this, freezePlayer would stay set with nobody left to get
  // off.
  if (onRiding && !player) {
    SharedWorldValues::Of(GetWorld()).freezePlayer = false;
    onRiding = false;
    PlayIdle();
  }
  CharacterMotorC* own = motor.Get();
  // Not ridden, boarding or leaving, or the world held still: the mount
  // stands (a rider gone mid-ride must not leave it running on).
  if (SharedWorldValues::Of(GetWorld()).freezeAll || freeze || !onRiding) {
    if (own) own->inputMoveDirection = Vec3(0.f);
    return;
  }
  // With time stopped the keys are not read, so F or Jump pressed during a pause does not
  // dismount.
  if (Time().timeScale == 0.0) return;
  if (Input::GetKeyDown(KeyCode::F) || Input::GetButtonDown("Jump")) {
    GetOff();
    // Zeroed here as well, since the motor would otherwise take its next step with the last
    // steering direction.
    if (own) own->inputMoveDirection = Vec3(0.f);
    return;
  }
  Steer();
}

void MountControllerC::Steer() {
  // The raw axes decide whether there is input at all. Once both are zero the stored values drop
  // to zero too, whatever GetAxis still returns, so the mount does not coast on a smoothed tail.
  const bool input = Input::GetAxisRaw("Horizontal") != 0.f || Input::GetAxisRaw("Vertical") != 0.f;
  moveHorizontal = input ? Input::GetAxis("Horizontal") : 0.f;
  moveVertical = input ? Input::GetAxis("Vertical") : 0.f;

  // Camera-relative: a camera looking straight down has no flat forward, and
  // the direction then stays zero (never NaN).
  const Camera* camera = Camera::Main(GetWorld());
  Vec3 forward = camera ? camera->GetTransform().Forward() : GetTransform().Forward();
  forward.y = 0.f;
  forward = SafeNormalize(forward);
  // A quarter turn of the flat forward: (0, 0, 1) gives (1, 0, 0), and (1, 0, 0) gives (0, 0, -1).
  // It has forward's length, so it is zero when forward is.
  const Vec3 right(forward.z, 0.f, -forward.x);
  const Vec3 direction = moveHorizontal * right + moveVertical * forward;
  if (input) GetTransform().SetForward(direction);

  // Started again only after the clip has run out, so holding a direction does not restart it each
  // frame; letting go does not cut it off.
  if (walkingSound && input) {
    if (AudioSource* source = GetComponent<AudioSource>(); source && !source->IsPlaying()) {
      source->clip = walkingSound;
      source->Play();
    }
  }
  // Normalizing keeps a diagonal from being faster, (1, 1) having length 1.41, but also lifts a
  // partial push of 0.3 to full length: the mount gets either full speed or none.
  if (CharacterMotorC* own = motor.Get()) own->inputMoveDirection = SafeNormalize(direction);
  if (moveHorizontal != 0.f || moveVertical != 0.f) {
    PlayMoving();
  } else {
    PlayIdle();
  }
}

void MountControllerC::GetOn(Ref<SceneObject> rider) {
  if (onRiding || !rider) return;
  player = Ref<Transform>(rider->GetTransform());
  // Set before the routine starts, so a second GetOn is refused while the first is still boarding.
  onRiding = true;
  StartRoutine(Boarding());
}

Routine MountControllerC::Boarding() {
  const AttackController* attack = AttackOf(player.Get());
  // Decided anew at each boarding from the rider's AttackController, overwriting the field's
  // earlier value; a rider without one uses the legacy clips.
  playerMecanim = attack && attack->UsesMecanim();
  // Collision between the two capsules goes off before the rider is placed on the seat, where they
  // would otherwise push against each other.
  IgnoreRider(true);
  Transform& rider = *player;
  const Transform& seat = getOnPosition ? *getOnPosition : *mountPoint;
  rider.SetPositionAndRotation(seat.Position(), seat.Rotation());
  rider.SetParent(mountPoint.Get());
  SharedWorldValues::Of(GetWorld()).freezePlayer = true;
  // The rider's motor would keep applying gravity and movement and work against the seat it is now
  // parented to.
  SetRiderMotor(false);
  freeze = true;

  const MountLegacyC* clips = legacyAnimationSet.Get();
  // Named first: a temporary inside a co_await expression is not safe with every compiler.
  const AssetRef<AnimationClip> getOn = clips ? clips->getOnAnimation : AssetRef<AnimationClip>();
  co_await PlayRiderClip("riding", getOn);
  // The rider may have gone during the wait, so its model is looked up again. A legacy rider now
  // changes from the finished get-on clip to the riding clip on the same layer.
  if (!playerMecanim && clips) {
    if (SceneObject* model = RiderModel(); model && clips->ridingAnimation) {
      if (Animation* riderClips = model->GetComponent<Animation>()) {
        riderClips->Stop(clips->getOnAnimation.Name());
        riderClips->AddClip(clips->ridingAnimation);
        if (AnimationState* state = riderClips->State(clips->ridingAnimation)) state->layer = kRiderLayer;
        riderClips->Play(clips->ridingAnimation);
      }
    }
  }
  if (cameraChangeTarget && player) {
    // SetCameraMode gives up early for a rider without SwitchAimModeC, so the target is set
    // separately to have the camera follow the mount in that case too.
    SetCameraMode();
    if (ARPGcameraC* camera = FollowCamera()) camera->target = Ref<Transform>(GetTransform());
  }
  freeze = false;
}

void MountControllerC::GetOff() {
  if (!onRiding) return;
  // Cleared before the routine runs: a second GetOff does nothing, and Update stops steering from
  // here on.
  onRiding = false;
  StartRoutine(Leaving());
}

Routine MountControllerC::Leaving() {
  PlayIdle();
  SetRiderMotor(true);
  freeze = true;
  const MountLegacyC* clips = legacyAnimationSet.Get();
  if (!playerMecanim && clips) {
    if (SceneObject* model = RiderModel()) {
      if (Animation* riderClips = model->GetComponent<Animation>()) riderClips->Stop(clips->ridingAnimation.Name());
    }
  }
  const AssetRef<AnimationClip> getOff = clips ? clips->getOffAnimation : AssetRef<AnimationClip>();
  co_await PlayRiderClip("getoff", getOff);
  if (!playerMecanim && clips) {
    if (SceneObject* model = RiderModel()) {
      if (Animation* riderClips = model->GetComponent<Animation>()) riderClips->Stop(clips->getOffAnimation.Name());
    }
  }
  // Detached before the pull, so the capsule moves in the world and no longer along with the
  // mount.
  if (Transform* rider = player.Get()) rider->SetParent(nullptr);
  onGetOff = true;
  co_await Wait(kGetOffPullTime);
  onGetOff = false;
  // Collision returns only after the pull has had its time to draw the rider out of the mount's
  // capsule. The release follows, so the player regains control last.
  IgnoreRider(false);
  ReleaseRider();
  freeze = false;
}

// Plays one rider animation and finishes when its length has passed: a 1.2 s clip holds the
// calling routine for 1.2 s. An Animator rider uses the trigger and ignores the clip; a legacy
// rider does the reverse. If the model, its animation component or the legacy clip is missing it
// ends at once, and boarding or leaving goes on without a wait.
Routine MountControllerC::PlayRiderClip(const char* trigger, AssetRef<AnimationClip> clip) {
  SceneObject* model = RiderModel();
  if (!model) co_return;
  if (playerMecanim) {
    Animator* animator = model->GetComponentInChildren<Animator>();
    if (!animator) co_return;
    animator->SetTrigger(trigger);
    // The transition fires in the animation pass after this frame's Update.
    co_await NextFrame();
    if (Animator* still = model->GetComponentInChildren<Animator>()) co_await Wait(still->CurrentClipLength(0));
    co_return;
  }
  Animation* riderClips = model->GetComponent<Animation>();
  if (!riderClips || !clip) co_return;
  riderClips->AddClip(clip);
  if (AnimationState* state = riderClips->State(clip)) state->layer = kRiderLayer;
  riderClips->Play(clip);
  co_await Wait(clip->length);
}

// Ends a ride at once, with no wait for the get-off clip. The rider is released before the destroy
// so that it is no longer a child of the mount, and onRiding is already false, so OnDestroy does
// not release it again.
void MountControllerC::Deactivate() {
  onRiding = false;
  const MountLegacyC* clips = legacyAnimationSet.Get();
  if (SceneObject* model = RiderModel()) {
    if (playerMecanim) {
      if (Animator* animator = model->GetComponentInChildren<Animator>()) animator->SetTrigger("getoff");
    } else if (Animation* riderClips = model->GetComponent<Animation>(); riderClips && clips) {
      riderClips->Stop(clips->ridingAnimation.Name());
    }
  }
  ReleaseRider();
  freeze = false;
  GetWorld().Destroy(Object());
}

void MountControllerC::DestroySelf() {
  if (!onRiding) {
    GetWorld().Destroy(Object());
    return;
  }
  // Ridden through a teleport: the mount and its rider go to the next scene
  // together, for that load only.
  GetWorld().KeepAcrossLoads(Object());
  // The count before the coming load. If it is 3 here, EndOneLoadKeep waits until LoadsDone
  // reaches 4, then lifts the keep and returns to -1, which means no keep is pending.
  keptAtLoad_ = SceneManager::Of(GetWorld()).LoadsDone();
}

void MountControllerC::EndOneLoadKeep() {
  if (keptAtLoad_ < 0 || SceneManager::Of(GetWorld()).LoadsDone() <= keptAtLoad_) return;
  GetWorld().EndKeepAcrossLoads(Object());
  keptAtLoad_ = -1;
}

// Covers a mount destroyed by something else while ridden, which would otherwise leave the player
// frozen and its motor off.
void MountControllerC::OnDestroy() {
  if (!onRiding) return;
  onRiding = false;
  ReleaseRider();
}

void MountControllerC::ReleaseRider() {
  // Cleared before the rider is checked, so the world is unfrozen even when the rider is gone or
  // being removed. The rest may repeat what Leaving has already done, which changes nothing.
  SharedWorldValues::Of(GetWorld()).freezePlayer = false;
  Transform* rider = player.Get();
  if (!rider || rider->Object().IsRemovalPending()) return;
  SetRiderMotor(true);
  if (rider->Parent()) rider->SetParent(nullptr);
  if (cameraChangeTarget) {
    // SetCameraMode points the camera at the mount, so the rider has to be set as the target after
    // it, not before.
    SetCameraMode();
    if (ARPGcameraC* camera = FollowCamera()) camera->target = Ref<Transform>(*rider);
  }
}

// Puts a rider that has an aim mode back to normal aiming and the camera to the matching height,
// without lock-on. The target it leaves is the mount, even when called for a release.
void MountControllerC::SetCameraMode() {
  Transform* rider = player.Get();
  const SwitchAimModeC* aimMode = rider ? rider->Object().GetComponent<SwitchAimModeC>() : nullptr;
  if (!aimMode) return;
  if (AttackController* attack = AttackOf(rider)) attack->SetAiming(AimType::Normal);
  ARPGcameraC* camera = FollowCamera();
  if (!camera) return;
  camera->target = Ref<Transform>(GetTransform());
  camera->targetHeight = aimMode->targetHeightNormal;
  camera->lockOn = false;
}

// Moves at a steady kGetOffPull whatever the distance, since the offset is normalized before
// scaling by the frame time. It goes through the rider's CharacterController, so obstacles can
// stop it; a rider without one is not pulled.
void MountControllerC::PlayerMoveTowardsTarget(Vec3 point) {
  Transform* rider = player.Get();
  CharacterController* capsule = rider ? rider->Object().GetComponent<CharacterController>() : nullptr;
  if (!capsule || glm::length(point - rider->Position()) <= kNearEnough) return;
  capsule->Move(SafeNormalize(point - rider->Position()) * kGetOffPull * Time().DeltaTime());
}

// useMecanim speaks for the mount's own model, playerMecanim for the rider's; the two are
// independent, so an Animator mount can carry a legacy rider.
void MountControllerC::PlayIdle() {
  if (useMecanim) {
    if (Animator* animator = mecanimAnimator.Get()) animator->SetBool("run", false);
  } else if (const MountLegacyC* clips = legacyAnimationSet.Get(); clips && clips->idleAnimation) {
    if (Animation* own = mainModel ? mainModel->GetComponent<Animation>() : nullptr)
      own->CrossFade(clips->idleAnimation);
  }
}

void MountControllerC::PlayMoving() {
  if (useMecanim) {
    if (Animator* animator = mecanimAnimator.Get()) animator->SetBool("run", true);
  } else if (const MountLegacyC* clips = legacyAnimationSet.Get(); clips && clips->movingAnimation) {
    if (Animation* own = mainModel ? mainModel->GetComponent<Animation>() : nullptr) {
      own->CrossFade(clips->movingAnimation);
    }
  }
}

// Needs a capsule on both sides; otherwise the collision setting is left as it was.
void MountControllerC::IgnoreRider(bool ignore) {
  const Transform* rider = player.Get();
  const CharacterController* own = GetComponent<CharacterController>();
  const CharacterController* riders = rider ? rider->Object().GetComponent<CharacterController>() : nullptr;
  if (own && riders) Physics::IgnoreCollision(*own, *riders, ignore);
}

void MountControllerC::SetRiderMotor(bool enabled) {
  const Transform* rider = player.Get();
  if (CharacterMotorC* riders = rider ? rider->Object().GetComponent<CharacterMotorC>() : nullptr) {
    riders->SetEnabled(enabled);
  }
}

// Prefers the camera the rider's AttackController names. If there is none, or it carries no
// ARPGcameraC, the first one found in the world is used.
ARPGcameraC* MountControllerC::FollowCamera() const {
  const AttackController* attack = AttackOf(player.Get());
  if (SceneObject* camera = attack ? attack->MainCamera() : nullptr) {
    if (ARPGcameraC* follow = camera->GetComponent<ARPGcameraC>()) return follow;
  }
  return GetWorld().FindFirstComponent<ARPGcameraC>();
}

// Null only when there is no rider: without a model from the AttackController, the rider's own
// object stands in, and animations are then looked for there.
SceneObject* MountControllerC::RiderModel() const {
  const Transform* rider = player.Get();
  if (!rider) return nullptr;
  const AttackController* attack = AttackOf(rider);
  SceneObject* model = attack ? attack->MainModel() : nullptr;
  return model ? model : &rider->Object();
}

void MountControllerC::Register(TypeBuilder<MountControllerC>& t) {
  using M = MountControllerC;
  t.Field("mainModel", &M::mainModel)
      .Field("runSpeed", &M::runSpeed)
      .Field("getOnPosition", &M::getOnPosition)
      .Field("getOffPosition", &M::getOffPosition)
      .Field("mountPoint", &M::mountPoint)
      .Field("useMecanim", &M::useMecanim)
      .Field("playerMecanim", &M::playerMecanim)
      .Field("walkingSound", &M::walkingSound)
      .Field("legacyAnimationSet", &M::legacyAnimationSet)
      .Field("mecanimAnimator", &M::mecanimAnimator)
      .Field("onRiding", &M::onRiding)
      .Field("player", &M::player)
      .Field("motor", &M::motor)
      .Field("freeze", &M::freeze)
      .Field("moveHorizontal", &M::moveHorizontal)
      .Field("moveVertical", &M::moveVertical)
      .Field("onGetOff", &M::onGetOff)
      .Field("cameraChangeTarget", &M::cameraChangeTarget);
  // These can be reached by name at any point of a ride, so each checks its own state: GetOn and
  // GetOff test onRiding, and the camera and pull methods return when the rider is missing.
  t.Method("GetOn", &M::GetOn)
      .Method("GetOff", &M::GetOff)
      .Method("Deactivate", &M::Deactivate)
      .Method("DestroySelf", &M::DestroySelf)
      .Method("SetCameraMode", &M::SetCameraMode)
      .Method("PlayerMoveTowardsTarget", &M::PlayerMoveTowardsTarget);
}

}  // namespace prowl
