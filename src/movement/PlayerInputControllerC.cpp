#include "movement/PlayerInputControllerC.h"

#include <algorithm>

#include "game/AttackController.h"
#include "game/CreatureStatus.h"
#include "game/SharedWorldValues.h"
#include "movement/CharacterMotorC.h"
#include "movement/PlayerMecanimAnimationC.h"
#include "platform/animation/Animation.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/physics/CharacterController.h"

namespace prowl {

PROWL_REGISTER_COMPONENT(PlayerInputControllerC);

namespace {
// Recovery timers sum float frame times; this absorbs their rounding.
constexpr float kTimerSlack = 1e-5f;
constexpr int kDodgeLayer = 18;
constexpr double kDodgeSeconds = 0.5;
constexpr double kAirJumpSeconds = 0.25;
}  // namespace

void PlayerInputControllerC::Start() {
  motor = Ref<CharacterMotorC>(GetComponent<CharacterMotorC>());
  controller = Ref<CharacterController>(GetComponent<CharacterController>());
  stamina = maxStamina;
  const CreatureStatus* status = GetComponent<CreatureStatus>();
  if (!mainModel && status) mainModel = status->MainModel();
  if (const AttackController* attack = GetComponent<AttackController>()) useMecanim = attack->UsesMecanim();
}

bool PlayerInputControllerC::Frozen() const {
  if (SharedWorldValues::Of(GetWorld()).freezeAll || SharedWorldValues::Of(GetWorld()).freezePlayer) return true;
  const CreatureStatus* status = GetComponent<CreatureStatus>();
  return status && status->IsFrozen();
}

bool PlayerInputControllerC::StatusAllowsDoubleJump() const {
  const CreatureStatus* status = GetComponent<CreatureStatus>();
  return status && status->CanDoubleJump();
}

// Sets forward and sideways speed alike and leaves maxBackwardsSpeed as it was.
void PlayerInputControllerC::SetMotorSpeed(float speed) {
  if (CharacterMotorC* m = motor.Get()) {
    m->movement.maxForwardSpeed = speed;
    m->movement.maxSidewaysSpeed = speed;
  }
}

void PlayerInputControllerC::StaminaRecovery() {
  stamina += 1.f;
  if (stamina >= maxStamina) {
    stamina = maxStamina;
    recover = false;
    recoverStamina = 0.f;
  } else {
    // Rewinds the timer to just short of the threshold, so the next point costs 0.02 s and not the
    // whole wait: with 1.4 it restarts at 1.38.
    recoverStamina = staminaRecover - 0.02f;
  }
}

// After the wait, one point per 0.02 s. The time past each point counts
// toward the next, so a frame longer than 0.02 s can give several: the rate
// is the same at every frame length.
void PlayerInputControllerC::RecoverStamina() {
  if (!recover || sprint || dodging) return;
  while (recover && recoverStamina >= staminaRecover - kTimerSlack) {
    const float past = recoverStamina - staminaRecover;
    StaminaRecovery();
    if (recover) recoverStamina += past;
  }
  if (recover && recoverStamina < staminaRecover - kTimerSlack) recoverStamina += Time().DeltaTime();
}

void PlayerInputControllerC::Update() {
  CharacterMotorC* m = motor.Get();
  if (!m) return;
  // The run mode writes its speeds first; the sprint's, below, win for the frame.
  if (CompareTag("Player") && m->IsActiveAndEnabled()) m->RunModeUpdate();

  // Paused: nothing is read and nothing changes (the recovery too, which
  // would otherwise add a point every paused frame once its wait is over).
  if (Time().timeScale == 0.0) return;
  RecoverStamina();
  if (Frozen()) {
    m->inputMoveDirection = Vec3(0.f);
    return;
  }

  // Let go, Left Shift can start the next sprint when pressed again.
  if (!Input::GetKey(KeyCode::LeftShift)) shiftReleased_ = true;
  const float vertical = Input::GetAxis("Vertical");
  if (sprint &&
      (vertical < 0.02f || stamina <= 0.f || Input::GetButtonDown("Fire1") || Input::GetKeyUp(KeyCode::LeftShift))) {
    sprint = false;
    recover = true;
    SetMotorSpeed(walkSpeed);
    recoverStamina = 0.f;
    shiftReleased_ = false;
  }

  if (airJump) {
    AirJumpLift();
    return;
  }
  MoveFromInput();
}

void PlayerInputControllerC::AirJumpLift() {
  CharacterController* capsule = controller.Get();
  if (!capsule) return;
  const Vec3 local(Input::GetAxis("Horizontal"), 2.f, Input::GetAxis("Vertical"));
  // Upward this is 2 * 4 = 8 m/s for an upright character, about 2 m over the 0.25 s lift; each
  // horizontal axis adds up to 4 m/s.
  capsule->Move(GetTransform().Rotation() * local * 4.f * Time().DeltaTime());
}

void PlayerInputControllerC::MoveFromInput() {
  CharacterMotorC& m = *motor;
  if (Input::GetButtonDown("Jump") && !m.grounded && (doubleJump || StatusAllowsDoubleJump())) {
    StartRoutine(DoubleJumping());
  }

  // Squaring the length gives finer control near the middle of the stick.
  Vec3 direction(Input::GetAxis("Horizontal"), 0.f, Input::GetAxis("Vertical"));
  const float length = glm::length(direction);
  if (length > 0.f) {
    const float shaped = std::min(1.f, length);
    direction = direction / length * shaped * shaped;
  }
  m.inputMoveDirection = GetTransform().Rotation() * direction;
  m.inputJump = Input::GetButton("Jump");

  if (sprint) {
    SetMotorSpeed(sprintSpeed);
    return;
  }
  const CharacterController* capsule = controller.Get();
  const bool onGround = capsule && (capsule->collisionFlags & CollisionFlags::Below);
  // A sprint that ended (an attack, the stick let go, the stamina spent)
  // starts again only on a new press: holding on does not restart it.
  if (Input::GetKey(KeyCode::LeftShift) && shiftReleased_ && Input::GetAxis("Vertical") > 0.f && onGround &&
      canSprint && stamina > 0.f) {
    sprint = true;
    StopRoutine(dasher_);  // a drain from an earlier sprint still waiting
    dasher_ = StartRoutine(Dasher());
  }
}

// One point per useStamina seconds of sprinting (every frame when it is 0 or
// less). The time past each point counts toward the next, so the rate is the
// same at every frame length.
Routine PlayerInputControllerC::Dasher() {
  float owed = 0.f;  // (s) of sprinting not yet paid for
  while (sprint) {
    co_await NextFrame();
    if (!sprint) co_return;
    if (useStamina <= 0.f) {
      stamina = stamina > 0.f ? stamina - 1.f : 0.f;
      continue;
    }
    owed += Time().DeltaTime();
    while (owed >= useStamina - kTimerSlack && stamina > 0.f) {
      stamina -= 1.f;
      owed -= useStamina;
    }
  }
}

Routine PlayerInputControllerC::DoubleJumping() {
  // airMove outlasts the lift and is cleared on landing, so further presses in the same flight end
  // here.
  if (airMove) co_return;
  airJump = true;
  airMove = true;
  if (CharacterMotorC* m = motor.Get()) m->freezeGravity = true;
  co_await Wait(kAirJumpSeconds);
  if (CharacterMotorC* m = motor.Get()) m->freezeGravity = false;
  airJump = false;
}

void PlayerInputControllerC::OnControllerColliderHit(const ControllerColliderHit&) {
  const CharacterController* capsule = controller.Get();
  if (!IsActiveAndEnabled() || !capsule || !(capsule->collisionFlags & CollisionFlags::Below) || !airMove) return;
  airMove = false;
  // Landing can come before the lift's wait is over, so gravity is given back here as well.
  if (CharacterMotorC* m = motor.Get()) m->freezeGravity = false;
}

Routine PlayerInputControllerC::DodgeRoll(AssetRef<AnimationClip> anim) {
  CharacterMotorC* m = motor.Get();
  if (stamina < static_cast<float>(dodgeRollSetting.staminaUse) || dodging || !m || !m->canControl) co_return;

  if (useMecanim) {
    if (auto* driver = GetComponent<PlayerMecanimAnimationC>(); driver && anim) {
      driver->AttackAnimation(std::string(anim.Name()));
    }
  } else if (mainModel && anim) {
    if (Animation* player = mainModel->GetComponent<Animation>()) {
      player->AddClip(anim);
      if (AnimationState* state = player->State(anim.Name())) state->layer = kDodgeLayer;
      player->Play(anim.Name());
    }
  }

  dodging = true;
  stamina -= static_cast<float>(dodgeRollSetting.staminaUse);
  if (CreatureStatus* status = GetComponent<CreatureStatus>()) status->SetDodging(true);
  m->canControl = false;

  co_await Wait(kDodgeSeconds);
  if (CreatureStatus* status = GetComponent<CreatureStatus>()) status->SetDodging(false);
  recover = true;
  if (CharacterMotorC* still = motor.Get()) still->canControl = true;
  dodging = false;
  recoverStamina = 0.f;
}

void PlayerInputControllerC::Register(TypeBuilder<PlayerInputControllerC>& t) {
  using P = PlayerInputControllerC;
  t.Field("mainModel", &P::mainModel)
      .Field("walkSpeed", &P::walkSpeed)
      .Field("sprintSpeed", &P::sprintSpeed)
      .Field("canSprint", &P::canSprint)
      .Field("sprint", &P::sprint)
      .Field("recover", &P::recover)
      .Field("staminaRecover", &P::staminaRecover)
      .Field("useStamina", &P::useStamina)
      .Field("dodging", &P::dodging)
      .Field("maxStamina", &P::maxStamina)
      .Field("stamina", &P::stamina)
      .Field("recoverStamina", &P::recoverStamina)
      .Field("doubleJump", &P::doubleJump)
      .Field("airJump", &P::airJump)
      .Field("airMove", &P::airMove)
      .Field("useMecanim", &P::useMecanim)
      .Field("dodgeRollSetting", &P::dodgeRollSetting)
      .Field("motor", &P::motor)
      .Field("controller", &P::controller);
  t.Method("StaminaRecovery", &P::StaminaRecovery);
  t.Routine("Dasher", &P::Dasher).Routine("DoubleJumping", &P::DoubleJumping);
}

}  // namespace prowl
