/*
 * Picks one movement clip per frame from the axes and cross-fades the model's legacy clip player
 * to it. Start settles which object carries the clips; later code reaches the clip player through
 * ClipPlayer, which looks it up afresh and gives null when the model is unset or has none. Speeds
 * travel separately: the speed fields take effect only when AnimationSpeedSet copies them into the
 * clip states, so code that changes one must call it afterwards, as both button handlers do.
 */
#include "movement/PlayerAnimationC.h"

#include "game/AttackController.h"
#include "game/SharedWorldValues.h"
#include "platform/animation/Animation.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/physics/CharacterController.h"

namespace prowl {

PROWL_REGISTER_COMPONENT(PlayerAnimationC);

namespace {
// Higher layers play over lower ones, so the hurt clip covers the double jump.
constexpr int kHurtLayer = 5;
constexpr int kDoubleJumpLayer = 2;
constexpr float kLocomotionFade = 0.2f;  // (s)

// The attack controller's model when it names one; else the model already
// set (content may name it when there is no attack controller); else the object itself.
Ref<SceneObject> AttackModelOr(SceneObject& self, const Ref<SceneObject>& current) {
  const AttackController* attack = self.GetComponent<AttackController>();
  if (SceneObject* model = attack ? attack->MainModel() : nullptr) return model;
  return current ? current : Ref<SceneObject>(self);
}
}  // namespace

Animation* PlayerAnimationC::ClipPlayer() const {
  SceneObject* model = mainModel.Get();
  return model ? model->GetComponent<Animation>() : nullptr;
}

void PlayerAnimationC::Start() {
  if (!player) player = Ref<SceneObject>(Object());
  mainModel = AttackModelOr(Object(), mainModel);
  if (AttackController* attack = GetComponent<AttackController>()) attack->SetUseMecanim(false);
  AnimationSpeedSet();
  Animation* clips = ClipPlayer();
  if (clips && hurt) {
    clips->AddClip(hurt);
    if (AnimationState* state = clips->State(hurt.Name())) state->layer = kHurtLayer;
  }
}

void PlayerAnimationC::SetSpeed(Animation& clips, const AssetRef<AnimationClip>& clip, float speed) {
  if (!clip) return;
  // A clip has a state to set only once it is added, so the adding comes first; a clip the player
  // already has is not added again.
  if (!clips.GetClip(clip.Name())) clips.AddClip(clip);
  if (AnimationState* state = clips.State(clip.Name())) state->speed = speed;
}

void PlayerAnimationC::AnimationSpeedSet() {
  // Resolved again on each call, so the speeds reach the attack controller's current model even if
  // it changed since Start.
  mainModel = AttackModelOr(Object(), mainModel);
  Animation* clips = ClipPlayer();
  if (!clips) return;
  SetSpeed(*clips, run, runMaxAnimationSpeed);
  SetSpeed(*clips, right, runMaxAnimationSpeed);
  SetSpeed(*clips, left, runMaxAnimationSpeed);
  SetSpeed(*clips, back, backMaxAnimationSpeed);
}

void PlayerAnimationC::Update() {
  if (Time().timeScale == 0.0) return;
  Animation* clips = ClipPlayer();
  // Tested before the ground check, so a frozen player fades to idle in mid-air too.
  if (clips && (SharedWorldValues::Of(GetWorld()).freezeAll || SharedWorldValues::Of(GetWorld()).freezePlayer)) {
    clips->CrossFade(idle);
    return;
  }
  const SceneObject* body = player.Get();
  const CharacterController* capsule = body ? body->GetComponent<CharacterController>() : nullptr;
  // Off the ground no new clip is started, and the last one chosen stays on.
  if (!clips || !capsule || !(capsule->collisionFlags & CollisionFlags::Below)) return;

  const float horizontal = Input::GetAxis("Horizontal");
  const float vertical = Input::GetAxis("Vertical");
  const AssetRef<AnimationClip>* pick = &idle;
  // The first match wins, with a dead zone of 0.1: horizontal 0.05 with vertical 0.8 gives run,
  // horizontal 0.3 with vertical 0.8 gives right.
  if (horizontal > 0.1f) pick = &right;
  else if (horizontal < -0.1f) pick = &left;
  else if (vertical > 0.1f) pick = &run;
  else if (vertical < -0.1f) pick = &back;
  clips->CrossFade(*pick, kLocomotionFade);
}

void PlayerAnimationC::runBtnPressed() {
  // Set before AnimationSpeedSet, which copies it to run, right and left; back keeps its own speed
  // in both modes.
  runMaxAnimationSpeed = 2.5f;
  isRunning = true;
  if (runBtn) runBtn->SetActive(false);
  if (walkBtn) walkBtn->SetActive(true);
  AnimationSpeedSet();
}

void PlayerAnimationC::walkBtnPressed() {
  runMaxAnimationSpeed = 1.5f;
  isRunning = false;
  if (runBtn) runBtn->SetActive(true);
  if (walkBtn) walkBtn->SetActive(false);
  AnimationSpeedSet();
}

void PlayerAnimationC::DoubleJumpAnimation() {
  Animation* clips = ClipPlayer();
  if (!clips || !doubleJump) return;
  clips->AddClip(doubleJump);
  // The layer is set before Play, so the clip starts above the movement clips that Update goes on
  // cross-fading.
  if (AnimationState* state = clips->State(doubleJump.Name())) state->layer = kDoubleJumpLayer;
  clips->Play(doubleJump);
}

void PlayerAnimationC::Register(TypeBuilder<PlayerAnimationC>& t) {
  using P = PlayerAnimationC;
  t.Field("runMaxAnimationSpeed", &P::runMaxAnimationSpeed)
      .Field("backMaxAnimationSpeed", &P::backMaxAnimationSpeed)
      .Field("sprintAnimationSpeed", &P::sprintAnimationSpeed)
      .Field("player", &P::player)
      .Field("mainModel", &P::mainModel)
      .Field("isRunning", &P::isRunning)
      .Field("idle", &P::idle)
      .Field("run", &P::run)
      .Field("right", &P::right)
      .Field("left", &P::left)
      .Field("back", &P::back)
      .Field("jump", &P::jump)
      .Field("jumpUp", &P::jumpUp)
      .Field("hurt", &P::hurt)
      .Field("doubleJump", &P::doubleJump)
      .Field("runBtn", &P::runBtn)
      .Field("walkBtn", &P::walkBtn);
  t.Method("AnimationSpeedSet", &P::AnimationSpeedSet)
      .Method("runBtnPressed", &P::runBtnPressed)
      .Method("walkBtnPressed", &P::walkBtnPressed)
      .Method("DoubleJumpAnimation", &P::DoubleJumpAnimation);
}

}  // namespace prowl
