/*
 * Feeds the state machine each frame from the attack controller's flags, the movement axes and two
 * keys. Start fills the empty references; Update then copies the attack state first, and that copy
 * decides whether input is read at all. The run mode lives in the world's PlayerRunMode record,
 * not in this component, so RunOrWalk changes it for every reader of that record.
 */
#include "movement/PlayerMecanimAnimationC.h"

#include "game/AttackController.h"
#include "game/SharedWorldValues.h"
#include "movement/PlayerRunMode.h"
#include "platform/animation/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/physics/CharacterController.h"

namespace prowl {

PROWL_REGISTER_COMPONENT(PlayerMecanimAnimationC);

void PlayerMecanimAnimationC::Start() {
  if (!player) player = Ref<SceneObject>(Object());
  AttackController* attack = GetComponent<AttackController>();
  if (!mainModel) {
    SceneObject* attackModel = attack ? attack->MainModel() : nullptr;
    mainModel = attackModel ? Ref<SceneObject>(attackModel) : Ref<SceneObject>(Object());
  }
  // The animator is searched from mainModel and the controller from player, so both must be
  // settled before these two lines.
  if (!animator) animator = Ref<Animator>(mainModel->GetComponentInChildren<Animator>());
  if (!controller) controller = Ref<CharacterController>(player->GetComponent<CharacterController>());
  if (attack) attack->SetUseMecanim(true);
  // Play starts in walk mode, even if the shared record was left running.
  PlayerRunMode::Of(GetWorld()).isRunning = false;
}

Animator* PlayerMecanimAnimationC::AnimatorOrNull() const { return animator.Get(); }

void PlayerMecanimAnimationC::Update() {
  Animator* model = AnimatorOrNull();
  if (const AttackController* attack = GetComponent<AttackController>()) {
    attacking = attack->IsCasting();
    flinch = attack->IsFlinching();
  }
  // Written before the early returns, so the hurt flag follows the flinch during attacks and
  // freezes too.
  if (model) model->SetBool(hurtState, flinch);

  // Past this point input is dropped: the blend values keep their last setting, and R or J presses
  // are lost, not queued.
  if (attacking || flinch) return;
  if (SharedWorldValues::Of(GetWorld()).freezeAll || SharedWorldValues::Of(GetWorld()).freezePlayer) return;

  const CharacterController* capsule = controller.Get();
  if (model && capsule && (capsule->collisionFlags & CollisionFlags::Below)) {
    model->SetFloat(moveHorizontalState, Input::GetAxis("Horizontal"));
    model->SetFloat(moveVerticalState, Input::GetAxis("Vertical"));
  }
  if (Input::GetKeyDown(KeyCode::R)) RunOrWalk();
  if (Input::GetKeyDown(KeyCode::J)) {
    Log(kJumpKeyLog);
    if (model) model->Play(jumpState);
  }
}

void PlayerMecanimAnimationC::RunOrWalk() {
  // A reference, so the flip lands in the shared record; the mode changes even without an
  // animator.
  bool& isRunning = PlayerRunMode::Of(GetWorld()).isRunning;
  isRunning = !isRunning;
  if (Animator* model = AnimatorOrNull()) model->SetBool("isRunning", isRunning);
}

void PlayerMecanimAnimationC::AttackAnimation(std::string anim) {
  Animator* model = AnimatorOrNull();
  if (!model) return;
  model->SetBool(jumpState, false);
  model->Play(anim);
}

void PlayerMecanimAnimationC::PlayAnim(std::string anim) {
  if (Animator* model = AnimatorOrNull()) model->Play(anim);
}

void PlayerMecanimAnimationC::SetWeaponType(int val, const std::string& idle) {
  Animator* model = AnimatorOrNull();
  if (!model) return;
  // Set before Play, so the state machine already has the new weapon type when the idle state
  // starts.
  model->SetInteger("weaponType", val);
  model->Play(idle);
}

void PlayerMecanimAnimationC::Register(TypeBuilder<PlayerMecanimAnimationC>& t) {
  using P = PlayerMecanimAnimationC;
  t.Field("player", &P::player)
      .Field("mainModel", &P::mainModel)
      .Field("animator", &P::animator)
      .Field("controller", &P::controller)
      .Field("moveHorizontalState", &P::moveHorizontalState)
      .Field("moveVerticalState", &P::moveVerticalState)
      .Field("jumpState", &P::jumpState)
      .Field("hurtState", &P::hurtState)
      .Field("attacking", &P::attacking)
      .Field("flinch", &P::flinch);
  t.Method("RunOrWalk", &P::RunOrWalk).Method("AttackAnimation", &P::AttackAnimation).Method("PlayAnim", &P::PlayAnim);
}

}  // namespace prowl
