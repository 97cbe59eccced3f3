/*
 * Moves a creature up and down on top of its ground AI. Update carries on a climb or descent by
 * one controller step per frame; with neither under way, Decide compares the horizontal distance
 * to the target with the two ranges and may start one. `flying` holds the transit and `onGround`
 * the resting place. The AI's `freeze` goes up when a transit starts and down when it ends, in
 * Climb at the height limit or roof, and in Landing after the touchdown delay.
 */
#include "ai/FlyingEnemyC.h"

#include "ai/AIsetC.h"
#include "movement/CharacterMotorC.h"
#include "platform/animation/Animation.h"
#include "platform/animation/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/CharacterController.h"

namespace prowl {

namespace {
constexpr float kCrossFade = 0.2f;  // (s)
}  // namespace

void FlyingEnemyC::Start() {
  ai = Ref<AIsetC>(Object().GetComponent<AIsetC>());
  controller_ = Ref<CharacterController>(Object().GetComponent<CharacterController>());
  motor_ = Ref<CharacterMotorC>(Object().GetComponent<CharacterMotorC>());
  if (!ai || !controller_ || !motor_) {
    Log(Object().Path(),
        ": FlyingEnemyC needs an AIsetC, a CharacterController and a CharacterMotorC on its object; it does not fly");
    // Climb, Descend and Landing use these three references without checking them, so Update must
    // not run when one is absent.
    SetEnabled(false);
    return;
  }
  mainModel = ai->mainModel ? ai->mainModel : Ref<SceneObject>(&Object());
  motor_->SetEnabled(false);
  useMecanim = ai->useMecanim;
  animator = ai->animator ? ai->animator : Ref<Animator>(mainModel->GetComponent<Animator>());
}

void FlyingEnemyC::Update() {
  if (!target && ai->followTarget) target = ai->followTarget;
  const float dt = static_cast<float>(Time().DeltaTime());
  if (flying == 2) {
    Climb(dt);
  } else if (flying == 1) {
    Descend(dt);
  } else if (target) {
    Decide();
  }
}

// Up at flyingSpeed until flyUpHeight above the take-off point, or until a
// roof stops the climb.
void FlyingEnemyC::Climb(float dt) {
  Fade(flyUpAnimation, "flyUp");
  const int flags = controller_->Move(GetTransform().Up() * flyingSpeed * dt);
  // A take-off at y = 2 with the default 7 ends at y = 9, after about 0.9 s at 8 units/s. The
  // tolerance accepts a height that rounding leaves just short.
  if (GetTransform().Position().y + 1e-5f >= currentHeight + flyUpHeight || (flags & CollisionFlags::Above)) {
    ai->freeze = false;
    flying = 0;
  }
}

// Down at flyingSpeed; the controller's first contact starts the landing.
void FlyingEnemyC::Descend(float dt) {
  Fade(flyDownAnimation, "flyDown");
  // There is no end test here: `flying` stays 1 through landingDelay, so the downward push goes on
  // until Landing clears it.
  controller_->Move(-GetTransform().Up() * flyingSpeed * dt);
}

void FlyingEnemyC::Decide() {
  Vec3 toward = target->Position() - GetTransform().Position();
  toward.y = 0.f;
  distance = glm::length(toward);
  // The gap between the ranges stops flip-flopping: with 5.5 and 8.5, a target at 7 changes
  // nothing, in the air or on the ground. FlyDown leaves onGround false, so both calls cannot
  // happen in one pass.
  if (distance <= flyDownRange && !onGround) FlyDown();
  if (distance >= flyUpRange && onGround) FlyUp();
}

void FlyingEnemyC::FlyUp() {
  onGround = false;
  motor_->SetEnabled(false);
  // Climb measures its gain from this height, so it is taken before the first upward step.
  currentHeight = GetTransform().Position().y;
  ai->freeze = true;
  flying = 2;
}

void FlyingEnemyC::FlyDown() {
  ai->freeze = true;
  flying = 1;
  // Re-arms the contact handler; left set from the last landing, it would make this descent ignore
  // the ground.
  landingStarted_ = false;
}

void FlyingEnemyC::OnControllerColliderHit(const ControllerColliderHit&) {
  // Contacts outside a descent are ignored. The second test is needed because `flying` is still 1
  // while Landing waits.
  if (flying != 1 || landingStarted_) return;
  landingStarted_ = true;
  StartRoutine(Landing());
}

Routine FlyingEnemyC::Landing() {
  motor_->SetEnabled(true);
  if (landingAnimation) {
    if (useMecanim) {
      if (animator) animator->Play(landingAnimation.Name());
    } else if (auto* clips = mainModel ? mainModel->GetComponent<Animation>() : nullptr) {
      clips->Play(landingAnimation);
    }
  }
  // `onGround` changes only after this wait, so Decide cannot order a take-off during the landing.
  co_await Wait(landingDelay);
  ai->freeze = false;
  flying = 0;
  onGround = true;
}

void FlyingEnemyC::Fade(const AssetRef<AnimationClip>& clip, const char* flag) {
  if (useMecanim) {
    if (animator) animator->SetBool(flag, true);
  } else if (clip && mainModel) {
    if (auto* clips = mainModel->GetComponent<Animation>()) clips->CrossFade(clip, kCrossFade);
  }
}

void FlyingEnemyC::Register(TypeBuilder<FlyingEnemyC>& t) {
  t.Field("flying", &FlyingEnemyC::flying)
      .Field("onGround", &FlyingEnemyC::onGround)
      .Field("target", &FlyingEnemyC::target)
      .Field("distance", &FlyingEnemyC::distance)
      .Field("flyDownRange", &FlyingEnemyC::flyDownRange)
      .Field("flyUpRange", &FlyingEnemyC::flyUpRange)
      .Field("flyingSpeed", &FlyingEnemyC::flyingSpeed)
      .Field("flyUpHeight", &FlyingEnemyC::flyUpHeight)
      .Field("landingDelay", &FlyingEnemyC::landingDelay)
      .Field("currentHeight", &FlyingEnemyC::currentHeight)
      .Field("flyDownAnimation", &FlyingEnemyC::flyDownAnimation)
      .Field("flyUpAnimation", &FlyingEnemyC::flyUpAnimation)
      .Field("landingAnimation", &FlyingEnemyC::landingAnimation)
      .Field("mainModel", &FlyingEnemyC::mainModel)
      .Field("useMecanim", &FlyingEnemyC::useMecanim)
      .Field("animator", &FlyingEnemyC::animator)
      .Field("ai", &FlyingEnemyC::ai);
  t.Method("FlyUp", &FlyingEnemyC::FlyUp).Method("FlyDown", &FlyingEnemyC::FlyDown);
  t.Routine("Landing", &FlyingEnemyC::Landing);
}

PROWL_REGISTER_COMPONENT(FlyingEnemyC);

}  // namespace prowl
