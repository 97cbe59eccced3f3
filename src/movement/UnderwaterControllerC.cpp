/*
 * Turns the input axes into swimming: Update shapes them into a velocity, turns the swimmer, moves
 * the capsule along the new facing and then animates. Model, camera and state names come from
 * partner components through ReadPartners, which runs at the start and again on each
 * MecanimEnterWater. Depending on useMecanim, animation either feeds values to a state machine or
 * cross-fades clips. The water supplies surfaceExit, which decides how freely the swimmer turns.
 */
#include "movement/UnderwaterControllerC.h"

#include <algorithm>

#include "game/AttackController.h"
#include "game/CreatureStatus.h"
#include "movement/CharacterMotorC.h"
#include "movement/PlayerMecanimAnimationC.h"
#include "platform/animation/Animation.h"
#include "platform/animation/Animator.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/physics/CharacterController.h"
#include "platform/render/Camera.h"

namespace prowl {

PROWL_REGISTER_COMPONENT(UnderwaterControllerC);

void UnderwaterControllerC::Start() {
  if (!motor) motor = Ref<CharacterMotorC>(GetComponent<CharacterMotorC>());
  ReadPartners();
}

// The model, the camera, the driver kind and the state names: from the
// attack controller and the state-machine driver, as they are now.
void UnderwaterControllerC::ReadPartners() {
  const AttackController* attack = GetComponent<AttackController>();
  // Model and camera are filled only when empty, so a choice already made is kept. The driver
  // kind, and with it the animator and state names, is taken over anew on each call when the
  // partners exist.
  if (!mainModel) {
    SceneObject* model = attack ? attack->MainModel() : nullptr;
    mainModel = Ref<SceneObject>(model ? model : &Object());
  }
  if (!mainCam && attack && attack->MainCamera()) mainCam = Ref<SceneObject>(attack->MainCamera());
  if (attack) useMecanim = attack->UsesMecanim();
  if (const PlayerMecanimAnimationC* driver = GetComponent<PlayerMecanimAnimationC>(); driver && useMecanim) {
    animator = driver->animator;
    moveHorizontalState = driver->moveHorizontalState;
    moveVerticalState = driver->moveVerticalState;
    jumpState = driver->jumpState;
  }
}

const Transform* UnderwaterControllerC::Camera() const {
  if (const SceneObject* camera = mainCam.Get()) return &camera->GetTransform();
  const prowl::Camera* main = prowl::Camera::Main(GetWorld());
  // With no camera at all the result is null, and Face then leaves the rotation alone.
  return main ? &main->GetTransform() : nullptr;
}

void UnderwaterControllerC::Update() {
  CharacterMotorC* own = motor.Get();
  if (const CreatureStatus* status = GetComponent<CreatureStatus>(); status && status->IsFrozen()) {
    // Clears the direction held by the motor, so an old input does not remain there while the
    // player is frozen.
    if (own) own->inputMoveDirection = Vec3(0.f);
    return;
  }
  // A zero time step would stop the movement but not the turning, so a paused game leaves the
  // whole update out.
  if (Time().timeScale == 0.0) return;

  const float horizontal = Input::GetAxis("Horizontal");
  const float vertical = Input::GetAxis("Vertical");
  // Shaped like the ground input: finer control near the middle of the stick.
  Vec3 velocity(horizontal, Input::GetButton("Jump") ? 2.f : 0.f, vertical);
  const float length = glm::length(velocity);
  // A zero length must not be divided by. Otherwise the length is capped at 1 and squared: half
  // forward gives 0.25, or 1.25 m/s at the default speed. Jump alone has length 2 and is capped to
  // the full 5 m/s; with full forward it rises at about 4.5 m/s and advances at about 2.2 m/s.
  if (length > 0.f) {
    const float shaped = std::min(1.f, length);
    velocity = velocity / length * shaped * shaped;
  }
  // Turning comes before moving, because the velocity is rotated by the swimmer's own rotation:
  // pushing forward with the camera pitched down descends in the same frame.
  Face(vertical);
  if (CharacterController* capsule = GetComponent<CharacterController>()) {
    capsule->Move(GetTransform().Rotation() * velocity * swimSpeed * Time().DeltaTime());
  }
  Animate(horizontal, vertical);
}

// Under water any forward or back input takes the camera's rotation; at the
// surface only a dive does.
void UnderwaterControllerC::Face(float vertical) {
  const Transform* camera = Camera();
  if (!camera || vertical == 0.f) return;
  const bool below = GetTransform().Position().y < surfaceExit;
  const float pitch = camera->EulerAngles().x;
  // At the surface a pitch of 30 with forward input turns the swimmer, while a pitch of 10, or
  // backward input at any pitch, does not.
  const bool diving = vertical > 0.f && pitch >= kDiveFrom && pitch <= kDiveTo;
  if (below || diving) GetTransform().SetRotation(camera->Rotation());
}

void UnderwaterControllerC::Animate(float horizontal, float vertical) {
  if (useMecanim) {
    if (Animator* model = animator.Get()) {
      // The state machine gets the raw axes, not the squared velocity.
      model->SetFloat(moveHorizontalState, horizontal);
      model->SetFloat(moveVerticalState, vertical);
    }
    return;
  }
  Animation* clips = mainModel ? mainModel->GetComponent<Animation>() : nullptr;
  if (!clips) return;
  // Sideways input wins over forward and back: horizontal 0.5 with vertical 1 picks swimRight.
  // Inputs within 0.1 of zero on both axes stay idle.
  const AssetRef<AnimationClip>* clip = &swimIdle;
  if (horizontal > 0.1f) {
    clip = &swimRight;
  } else if (horizontal < -0.1f) {
    clip = &swimLeft;
  } else if (vertical > 0.1f) {
    clip = &swimForward;
  } else if (vertical < -0.1f) {
    clip = &swimBack;
  }
  // An empty slot leaves the clip that is already playing untouched.
  if (!*clip) return;
  clips->AddClip(*clip);
  // Compares the slot and not the clip, so animationSpeed applies only when forward was chosen,
  // even if another slot holds the same clip.
  if (clip == &swimForward) {
    if (AnimationState* state = clips->State(swimForward)) state->speed = animationSpeed;
  }
  clips->CrossFade(*clip);
}

void UnderwaterControllerC::MecanimEnterWater() {
  // Forgets the earlier driver first: ReadPartners writes these only when it finds the partners,
  // so old values would otherwise survive.
  useMecanim = false;
  animator = nullptr;
  ReadPartners();
  Animator* model = animator.Get();
  if (!model) return;
  model->SetBool(jumpState, false);
  model->SetBool("swimming", true);
  // The clip's name serves as the state's name here, so the state machine needs a state called the
  // same as the swimIdle clip.
  if (swimIdle) model->Play(swimIdle.Name());
}

// Relies on the animator kept since entering. The jump state is both flagged and played at once,
// so the swimmer leaves the water in it while its ground controls return.
void UnderwaterControllerC::MecanimExitWater() {
  Animator* model = animator.Get();
  if (!model) return;
  model->SetBool("swimming", false);
  model->SetBool(jumpState, true);
  model->Play(jumpState);
}

void UnderwaterControllerC::Register(TypeBuilder<UnderwaterControllerC>& t) {
  using U = UnderwaterControllerC;
  t.Field("motor", &U::motor)
      .Field("swimSpeed", &U::swimSpeed)
      .Field("mainModel", &U::mainModel)
      .Field("mainCam", &U::mainCam)
      .Field("swimIdle", &U::swimIdle)
      .Field("swimForward", &U::swimForward)
      .Field("swimRight", &U::swimRight)
      .Field("swimLeft", &U::swimLeft)
      .Field("swimBack", &U::swimBack)
      .Field("animationSpeed", &U::animationSpeed)
      .Field("surfaceExit", &U::surfaceExit)
      .Field("useMecanim", &U::useMecanim)
      .Field("animator", &U::animator)
      .Field("moveHorizontalState", &U::moveHorizontalState)
      .Field("moveVerticalState", &U::moveVerticalState)
      .Field("jumpState", &U::jumpState);
  t.Method("MecanimEnterWater", &U::MecanimEnterWater).Method("MecanimExitWater", &U::MecanimExitWater);
}

}  // namespace prowl
