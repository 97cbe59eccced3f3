/*
 * Runs a creature tagged "Enemy" that either hunts or flees, depending on Agressive. Each frame
 * Update looks for a target or checks the flight distance, then returns early while the creature
 * is knocked, held or without a target, and otherwise advances followState between Idle, Moving
 * and Pausing. Attacks and skills run as routines beside Update: they raise freeze to suspend the
 * state machine, wait out the wind-up, spawn a carrier stamped with this creature's stats, and
 * lower freeze again. A hit arrives through Flinch, which ends a wind-up by setting cancelAttack.
 * After an undisturbed attack CheckDistance either starts the next one or resumes the chase.
 */
#include "ai/AIsetC.h"

#include <cmath>
#include <limits>

#include "combat/BulletStatusC.h"
#include "combat/StatusC.h"
#include "game/PreyPatrol.h"
#include "game/SharedWorldValues.h"
#include "platform/animation/Animation.h"
#include "platform/animation/AnimationState.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"

namespace prowl {

namespace {

constexpr float kCrossFade = 0.2f;       // (s) every locomotion and idle fade
constexpr float kNoticeHeight = 4.f;     // (units) an idle hunter ignores targets farther above or below
// With a detectRange of 20 and a lostSight of 100, say, a hurt hunter searches 123 units around
// itself.
constexpr float kHurtSearchBonus = 3.f;  // (units) added to detectRange + lostSight while hurt
constexpr float kAimHeightTolerance = 0.3f;
// A knock of length 1 moves the creature at 6 units/s, so over kKnockTime (0.2 s) it slides about
// 1.2 units if nothing blocks it.
constexpr float kKnockSpeed = 6.f;        // knock × this per second
constexpr float kCastEffectTime = 0.5f;   // (s)
constexpr float kRecoveryMinimum = 0.5f;  // (s)
constexpr float kKnockTime = 0.2f;        // (s)
constexpr int kHurtLayer = 10;
constexpr float kFleeHysteresis = 10.f;  // (units) prey runs on until this much beyond FleeAwayDistance
constexpr float kKnockIdle = 2.f;        // (s) a knocked patrol stands this long
// Added to kKnockTime this makes 1.7 s, so the pace is given back 0.3 s before the 2 s of
// kKnockIdle are over.
constexpr float kKnockRecovery = 1.5f;   // (s) after the knock, before the patrol's pace returns

// Stamps every carrier of a spawned tree (or its root only) as this creature's.
void StampCarriers(SceneObject& object, int atk, int matk, SceneObject& owner, bool wholeTree, int& stamped) {
  // `stamped` adds up over the whole recursion; the caller reads 0 as "no carrier found" and logs
  // it.
  for (BulletStatusC* carrier : object.GetComponents<BulletStatusC>()) {
    carrier->Setting(atk, matk, "Enemy", &owner);
    ++stamped;
  }
  if (!wholeTree) return;
  for (Transform* child : object.GetTransform().Children()) {
    StampCarriers(child->Object(), atk, matk, owner, true, stamped);
  }
}

}  // namespace

void AIsetC::Start() {
  Object().SetTag("Enemy");
  status_ = Ref<StatusC>(Object().GetComponent<StatusC>());
  controller_ = Ref<CharacterController>(Object().GetComponent<CharacterController>());
  // Update and Chase use both without testing them again, so the AI must not run when either is
  // absent.
  if (!status_ || !controller_) {
    Log(Object().Path(), ": AIsetC needs a StatusC and a CharacterController on its object; the AI is switched off");
    SetEnabled(false);
    return;
  }
  if (!attackPoint) attackPoint = Ref<Transform>(&GetTransform());
  // The default has to be set before the model is handed to StatusC and before Clips() looks for
  // the clip player on it.
  if (!mainModel) mainModel = Ref<SceneObject>(&Object());
  status_->useMecanim = useMecanim;
  status_->mainModel = mainModel;
  // The stats are copied once here, and carriers are stamped from these copies, so a later change
  // in StatusC does not reach them by itself.
  atk = status_->atk;
  matk = status_->matk;
  followState = AIState::Idle;
  if (useMecanim) {
    if (!animator) animator = Ref<Animator>(mainModel->GetComponent<Animator>());
  } else if (Animation* clips = Clips()) {
    clips->Play(idleAnimation);
    if (AnimationState* hurt = hurtAnimation ? clips->State(hurtAnimation) : nullptr) hurt->layer = kHurtLayer;
  }
}

void AIsetC::Update() {
  if (Agressive) {
    // The search also runs while the creature is frozen or knocked, so the target is up to date
    // when it is released.
    FindClosestEnemy();
  } else {
    FindClosest();
  }
  // Set before the flinch return below, so the animator sees the flag go up during a knock and
  // down in the first frame after it.
  if (useMecanim && animator) animator->SetBool("hurt", flinch);
  if (flinch) {
    controller_->Move(knock * kKnockSpeed * static_cast<float>(Time().DeltaTime()));
    return;
  }
  // An attack or skill in progress keeps freeze up, so followState stays as it was and no chase
  // step or second attack starts from here.
  if (freeze || HeldByStatus()) return;
  if (FreezeAll()) {
    GoIdle();
    return;
  }
  // Flinch sets Moving even on a creature without a target; this brings it back to Idle in the
  // next free frame. Patrol is left alone.
  if (!followTarget) {
    if (followState == AIState::Moving || followState == AIState::Pausing) GoIdle();
    return;
  }
  const Vec3 self = GetTransform().Position();
  const Vec3 destination = GetDestination();
  // GetDestination takes the creature's own height, so this distance is horizontal: a target 3
  // units away and 4 units up counts as 3.
  distance = glm::length(destination - self);
  switch (followState) {
    case AIState::Idle: {
      const float height = std::fabs(followTarget->Position().y - self.y);
      // Being hurt starts the chase whatever the distance or height; an unhurt hunter needs the
      // target both in range and near its own level.
      if ((distance <= detectRange && height <= kNoticeHeight) || status_->health < status_->maxHealth) {
        followState = AIState::Moving;
      }
      break;
    }
    case AIState::Pausing:
      Stop();
      FaceTarget();
      if (distance > approachDistance) {
        followState = AIState::Moving;
      } else if (!attacking && !castSkill) {
        // A re-attack refused while the creature was held leaves no routine
        // running: the next free frame in range starts one again.
        Attack();
      }
      break;
    case AIState::Moving: Chase(); break;
    case AIState::Patrol: break;
  }
}

// Of the "Player" and "Ally" colliders in range, the nearest one; a hurt
// hunter searches far enough to find whoever hurt it.
void AIsetC::FindClosestEnemy() {
  const bool hurt = status_->health < status_->maxHealth;
  const float radius = hurt ? detectRange + lostSight + kHurtSearchBonus : detectRange;
  const Vec3 self = GetTransform().Position();
  float best = std::numeric_limits<float>::infinity();
  // The ground can hold no target, and testing the sphere against the whole
  // terrain mesh would cost more than everything else the AI does.
  static const uint32_t notTerrain = ~PhysicsWorld::LayerBit("Terrain");
  for (Collider* collider : GetWorld().System<PhysicsWorld>().OverlapSphere(
           self, radius, QueryTriggerInteraction::Collide, &Object(), notTerrain)) {
    const SceneObject& other = collider->Object();
    if (!other.CompareTag("Player") && !other.CompareTag("Ally")) continue;
    const Vec3 offset = collider->GetTransform().Position() - self;
    // Squared lengths sort the same way as lengths (9 < 16 as 3 < 4), so no square root is needed.
    const float squared = glm::dot(offset, offset);
    if (squared < best) {
      best = squared;
      followTarget = Ref<Transform>(&collider->GetTransform());
    }
  }
}

void AIsetC::FindClosest() {
  // With a range of 0 the distance test in Update's Idle state practically cannot start a chase
  // for prey.
  detectRange = 0.f;
  gos = Ref<SceneObject>(GetWorld().FindWithTag("Player"));
  if (!gos) return;
  distance1 = glm::length(gos->GetTransform().Position() - GetTransform().Position());
  PreyPatrol* patrol = Object().GetComponent<PreyPatrol>();
  if (!patrol) return;
  // Between the two limits the run setting stays as it is, which stops prey from flickering at the
  // edge. With a FleeAwayDistance of 15, it starts running below 15 and stops only beyond 25.
  if (distance1 < FleeAwayDistance) {
    patrol->SetRun(true);
  } else if (distance1 > FleeAwayDistance + kFleeHysteresis) {
    patrol->SetRun(false);
  }
}

// Takes one chase step, using the distance Update has just measured. Reaching approachDistance
// switches to Pausing before the attack starts, so if the attack is refused, the Pausing state
// tries again.
void AIsetC::Chase() {
  PlayChase();
  if (distance <= approachDistance) {
    followState = AIState::Pausing;
    Attack();
  } else if (distance < lostSight) {
    // The step follows the heading set by an earlier frame; the turn below takes effect from the
    // next step.
    controller_->Move(GetTransform().Forward() * speed * static_cast<float>(Time().DeltaTime()));
    FaceTarget();
  } else {
    // Health must be refilled on giving up: Idle treats missing health as a reason to chase, so a
    // hurt hunter would set off again in the next frame.
    status_->health = status_->maxHealth;
    GoIdle();
  }
}

void AIsetC::Attack() { StartRoutine(AttackRoutine()); }

// One attack from wind-up to recovery. The guards let a single attack run at a time, and each exit
// after them must lower both freeze and attacking, or the creature stays stuck in Update's early
// return.
Routine AIsetC::AttackRoutine() {
  cancelAttack = false;
  if (flinch || HeldByStatus() || freeze || attacking) co_return;
  freeze = true;
  attacking = true;
  PlayAttackClip();
  // Aim is taken at the start of the wind-up, so a target that moves during attackCast can get out
  // of the line.
  Aim();
  co_await Wait(attackCast);
  // A hit during the wind-up ends the attack with no voice, carrier or recovery. Flinch has
  // already set Moving, so Update resumes the chase. A hit after this check no longer stops the
  // carrier.
  if (cancelAttack) {
    freeze = false;
    attacking = false;
    co_return;
  }
  if (attackVoice && !flinch) PlayVoice(attackVoice, false);
  if (bulletPrefab) SpawnStamped(*bulletPrefab, true);
  if (CastEffect) {
    CastEffect->Object().SetActive(true);
    co_await Wait(kCastEffectTime);
    // Tested again because the effect may have gone during the wait.
    if (CastEffect) CastEffect->Object().SetActive(false);
  }
  // With an attackDelayMaxima of 2 the recovery lasts 0.5 to 2 s; a CastEffect puts its own 0.5 s
  // before that, making 1 to 2.5 s after the carrier.
  co_await Wait(Rng().Range(kRecoveryMinimum, attackDelayMaxima));
  // Both flags must drop before CheckDistance, since it may call Attack, whose guards refuse while
  // either is up.
  freeze = false;
  attacking = false;
  CheckDistance();
}

// Closes the attack loop: in range it starts the next attack straight from the finished one,
// without waiting for Update.
void AIsetC::CheckDistance() {
  if (!followTarget || FreezeAll()) {
    GoIdle();
    return;
  }
  // Height counts here, unlike in Update: a target 3 units away and 4 units up is 5 units off.
  if (glm::length(followTarget->Position() - GetTransform().Position()) <= approachDistance) {
    FaceTarget();
    Attack();
  } else {
    followState = AIState::Moving;
    PlayChase();
  }
}

// Reacts to a hit but leaves the flinch field alone; KnockBack is what raises it here. A creature
// with stability returns before cancelAttack is set, so hits do not interrupt its wind-ups.
void AIsetC::Flinch(Vec3) {
  if (stability) return;
  if (hurtVoice && status_ && status_->health > 0) PlayVoice(hurtVoice, true);
  // Only a request: freeze stays up until the running routine reaches its check after the wind-up
  // and clears it.
  cancelAttack = true;
  if (followTarget) FaceTarget();
  if (useMecanim) {
    if (animator) {
      animator->Play(hurtAnimation.Name());
      animator->SetBool("run", true);
    }
  } else if (Animation* clips = Clips()) {
    clips->Play(hurtAnimation);
    clips->CrossFade(movingAnimation, kCrossFade);
  }
  followState = AIState::Moving;
}

// The two unnamed numbers are ignored; cast time and recovery come from the creature's own
// attackCast and attackDelayMaxima.
void AIsetC::ActivateSkill(SceneObject* skill, float, float, const std::string& anim, float minDist, float maxDist) {
  StartRoutine(UseSkill(Ref<SceneObject>(skill), attackCast, attackDelayMaxima, anim, minDist, maxDist));
}

// `anim` is taken by value because the routine outlives the call that starts it; a reference could
// dangle after the first wait.
Routine AIsetC::UseSkill(Ref<SceneObject> skill, float castTime, float delayMaxima, std::string anim, float minDist,
                         float maxDist) {
  if (flinch || !followTarget) co_return;
  const float range = glm::length(followTarget->Position() - GetTransform().Position());
  // Both limits are inclusive: with a minDist of 2 and a maxDist of 10, targets at exactly 2 and
  // 10 units are accepted.
  if (range > maxDist || range < minDist) co_return;
  if (status_->silence || status_->freeze || castSkill) co_return;
  // Only a skill that goes ahead forgets an earlier hit: a refused request
  // must not revive an attack that hit cancelled in its wind-up.
  cancelAttack = false;
  freeze = true;
  castSkill = true;
  if (useMecanim) {
    if (animator) animator->Play(anim);
  } else if (Animation* clips = Clips()) {
    clips->Play(anim);
  }
  Aim();
  co_await Wait(castTime);
  if (cancelAttack) {
    freeze = false;
    castSkill = false;
    co_return;
  }
  if (skill) {
    // Only carriers on the root of a skill's tree are stamped, whereas a normal attack stamps the
    // children too.
    SpawnStamped(*skill, false);
  } else if (!skillGapLogged_) {
    skillGapLogged_ = true;
    Log(Object().Path(), ": a skill without a skillPrefab was cast; nothing spawns");
  }
  const float wait = Rng().Range(kRecoveryMinimum, delayMaxima);
  Log("attack after: ", wait);
  co_await Wait(wait);
  // No CheckDistance follows a skill; Update picks up again from the current followState.
  freeze = false;
  castSkill = false;
}

// Started by nothing in the game itself: content may start it by name to
// make a creature slide along `knock` for a moment. A patrol stops meanwhile
// and takes up its run and pace again unless it began a new move since.
Routine AIsetC::KnockBack() {
  // While this is up, Update does nothing but slide the creature along `knock`.
  flinch = true;
  bool wasRunning = false;
  float moveDuration = 0.f;
  if (PreyPatrol* found = Object().GetComponent<PreyPatrol>()) {
    wasRunning = found->Running();
    moveDuration = found->MoveDuration();
    found->SetRun(false);
    // The zero also serves as a marker: if it is still there after the waits, no new move has
    // begun and the saved pace may be put back.
    found->SetMoveDuration(0.f);
    found->SetIdleDuration(kKnockIdle);
  }
  co_await Wait(kKnockTime);
  flinch = false;
  co_await Wait(kKnockRecovery);
  // Looked up again, because the patrol may have been removed during the waits and the earlier
  // pointer would then be stale.
  PreyPatrol* found = Object().GetComponent<PreyPatrol>();
  if (found && found->MoveDuration() == 0.f) {
    found->SetRun(wasRunning);
    found->SetMoveDuration(moveDuration);
  }
}

// Changes the animation only. Nothing has to be halted, since the creature moves solely when Chase
// or the knock in Update calls Move.
void AIsetC::Stop() {
  if (useMecanim) {
    if (animator) {
      animator->SetBool("run", false);
      animator->SetBool("walk", false);
    }
  } else if (Animation* clips = Clips()) {
    clips->CrossFade(idleAnimation, kCrossFade);
  }
}

void AIsetC::GoIdle() {
  followState = AIState::Idle;
  Stop();
}

void AIsetC::PlayChase() {
  if (useMecanim) {
    if (animator) animator->SetBool("run", true);
  } else if (Animation* clips = Clips()) {
    clips->CrossFade(movingAnimation, kCrossFade);
  }
}

// Any clip of the list; an empty list plays nothing and the attack still comes.
void AIsetC::PlayAttackClip() {
  const int i = Rng().Choose(attackAnimation.size());
  // A negative index stands for an empty list.
  if (i < 0) return;
  const AssetRef<AnimationClip>& clip = attackAnimation[static_cast<size_t>(i)];
  if (useMecanim) {
    if (animator) animator->Play(clip.Name());
  } else if (Animation* clips = Clips()) {
    clips->Play(clip);
  }
}

// Turns attackPoint, whose rotation the spawned carrier takes. Where Start made it the creature's
// own transform, the whole creature turns, and the next FaceTarget levels it again.
void AIsetC::Aim() {
  if (!aimAtTarget || !followTarget || !attackPoint) return;
  Vec3 point = followTarget->Position();
  // An attackPoint at height 1.5 and a target at 1.0 differ by 0.5, so aimUpward is added; with
  // the target at 1.4 the difference of 0.1 leaves the point unchanged.
  if (std::fabs(attackPoint->Position().y - point.y) > kAimHeightTolerance) point.y += aimUpward;
  attackPoint->LookAt(point);
}

void AIsetC::FaceTarget() {
  if (!followTarget) return;
  const Vec3 toward = GetDestination() - GetTransform().Position();
  // A target directly above or below leaves no horizontal direction to face, so the creature keeps
  // its heading.
  if (glm::dot(toward, toward) > 1e-12f) GetTransform().SetForward(toward);
}

void AIsetC::SpawnStamped(const SceneObject& prefab, bool wholeTree) {
  const Transform& point = attackPoint ? *attackPoint : GetTransform();
  SceneObject& spawned = GetWorld().Instantiate(prefab, point.Position(), point.Rotation());
  int stamped = 0;
  StampCarriers(spawned, atk, matk, Object(), wholeTree, stamped);
  // Logged once per creature, so repeated attacks with the same template do not fill the log.
  if (stamped == 0 && !carrierGapLogged_) {
    carrierGapLogged_ = true;
    Log(Object().Path(), ": the attack template ", prefab.Name(), " has no BulletStatusC; its hits are not stamped");
  }
}

void AIsetC::PlayVoice(const AssetRef<AudioClip>& voice, bool replaceClip) {
  AudioSource* source = Object().GetComponent<AudioSource>();
  if (!source) {
    if (!voiceGapLogged_) {
      voiceGapLogged_ = true;
      Log(Object().Path(), ": no AudioSource for the creature's voices; they are not played");
    }
    return;
  }
  // The hurt voice takes over the source's own clip; attack voices are played as one-shots and
  // leave that clip in place.
  if (replaceClip) {
    source->clip = voice;
    source->Play();
  } else {
    source->PlayOneShot(voice);
  }
}

// Needs a followTarget: both callers, Update and FaceTarget, test for one first.
Vec3 AIsetC::GetDestination() const {
  Vec3 destination = followTarget->Position();
  destination.y = GetTransform().Position().y;
  return destination;
}

bool AIsetC::HeldByStatus() const { return status_ && status_->freeze; }

bool AIsetC::FreezeAll() const { return SharedWorldValues::Of(GetWorld()).freezeAll; }

// Null when there is no model or it carries no clip player; callers test for that and then skip
// the animation.
Animation* AIsetC::Clips() const { return mainModel ? mainModel->GetComponent<Animation>() : nullptr; }

// The registered names are plain strings, so renaming a member does not change the name content
// refers to.
void AIsetC::Register(TypeBuilder<AIsetC>& t) {
  t.Field("Agressive", &AIsetC::Agressive)
      .Field("mainModel", &AIsetC::mainModel)
      .Field("followTarget", &AIsetC::followTarget)
      .Field("approachDistance", &AIsetC::approachDistance)
      .Field("detectRange", &AIsetC::detectRange)
      .Field("lostSight", &AIsetC::lostSight)
      .Field("speed", &AIsetC::speed)
      .Field("FleeAwayDistance", &AIsetC::FleeAwayDistance)
      .Field("useMecanim", &AIsetC::useMecanim)
      .Field("animator", &AIsetC::animator)
      .Field("movingAnimation", &AIsetC::movingAnimation)
      .Field("walkAnimation", &AIsetC::walkAnimation)
      .Field("idleAnimation", &AIsetC::idleAnimation)
      .Field("attackAnimation", &AIsetC::attackAnimation)
      .Field("hurtAnimation", &AIsetC::hurtAnimation)
      .Field("flinch", &AIsetC::flinch)
      .Field("stability", &AIsetC::stability)
      .Field("freeze", &AIsetC::freeze)
      .Field("bulletPrefab", &AIsetC::bulletPrefab)
      .Field("attackPoint", &AIsetC::attackPoint)
      .Field("CastEffect", &AIsetC::CastEffect)
      .Field("attackCast", &AIsetC::attackCast)
      .Field("attackDelayMaxima", &AIsetC::attackDelayMaxima)
      .Field("followState", &AIsetC::followState)
      .Field("distance", &AIsetC::distance)
      .Field("atk", &AIsetC::atk)
      .Field("matk", &AIsetC::matk)
      .Field("knock", &AIsetC::knock)
      .Field("cancelAttack", &AIsetC::cancelAttack)
      .Field("attacking", &AIsetC::attacking)
      .Field("castSkill", &AIsetC::castSkill)
      .Field("gos", &AIsetC::gos)
      .Field("attackVoice", &AIsetC::attackVoice)
      .Field("hurtVoice", &AIsetC::hurtVoice)
      .Field("aimAtTarget", &AIsetC::aimAtTarget)
      .Field("aimUpward", &AIsetC::aimUpward)
      .Field("distance1", &AIsetC::distance1);
  t.Method("Flinch", &AIsetC::Flinch).Method("Attack", &AIsetC::Attack).Method("CheckDistance", &AIsetC::CheckDistance);
  // Registered as a routine so that content can start it by name.
  t.Routine("KnockBack", &AIsetC::KnockBack);
}

PROWL_REGISTER_COMPONENT(AIsetC);

}  // namespace prowl
