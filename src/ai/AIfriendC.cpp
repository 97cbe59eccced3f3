/*
 * Runs an ally that follows its master and attacks the nearest object tagged "Enemy". Start
 * resolves references and switches the component off if a StatusC or CharacterController is
 * lacking. Each unheld frame, Update applies the leash, picks a target and runs the method for
 * followState, whose changes mostly go through Go and Halt so that clip and state match. Attacks
 * run beside this as a routine: Combo sets freeze, which stops the per-frame logic, spawns the
 * hits, pauses, and hands back through CheckDistance. Flinch breaks in from outside by way of
 * flinch and cancelAttack.
 */
#include "ai/AIfriendC.h"

#include <cmath>
#include <limits>

#include "combat/BulletStatusC.h"
#include "combat/StatusC.h"
#include "game/MissionDirectorLink.h"
#include "game/SharedWorldValues.h"
#include "platform/animation/Animation.h"
#include "platform/animation/AnimationState.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/physics/CharacterController.h"

namespace prowl {

namespace {

constexpr float kLeash = 5.f;          // (units) beyond it the ally is pulled at its master every frame
constexpr float kPausingLeash = 5.f;   // (units) a pausing ally goes back beyond it
constexpr float kIdleLeash = 4.f;      // (units) an idle ally goes back beyond it
constexpr float kMovingSlack = 1.5f;   // (units) past detectRange a moving ally goes back
constexpr float kCheckSlack = 1.f;     // (units) past detectRange the ally goes back after a combo
constexpr float kAtMaster = 1.f;       // (units) following ends this close
constexpr float kEngageHeight = 1.f;   // (units) an idle ally ignores targets farther above or below
constexpr float kLungeSpeed = 5.f;     // (units/s)
constexpr float kBackOffSpeed = 0.5f;  // (units/s)
constexpr float kLungeTime = 0.2f;     // (s)
constexpr float kKnockTime = 0.2f;     // (s)
constexpr float kPauseMinimum = 0.5f;  // (s)
// Given to the hurt clip's state in Start, on the Animation path only; the other clips keep their
// layers.
constexpr int kHurtLayer = 10;

}  // namespace

void AIfriendC::Start() {
  World& world = GetWorld();
  SceneObject* player = world.FindWithTag("Player");
  Mate = Ref<Transform>(player ? &player->GetTransform() : nullptr);
  SceneObject* enemy = world.FindWithTag("Enemy");
  followTarget = Ref<Transform>(enemy ? &enemy->GetTransform() : nullptr);
  Object().SetTag("Ally");
  if (auto* director = world.FindFirstComponent<MissionDirectorLink>()) {
    // The director is found through its link interface, so a cast across to Component is needed to
    // reach its object. A cast to a reference throws if the implementer is not a Component.
    Quest = Ref<SceneObject>(&dynamic_cast<Component&>(*director).Object());
  }
  animator = Ref<Animator>(GetComponent<Animator>());
  status_ = Ref<StatusC>(GetComponent<StatusC>());
  controller_ = Ref<CharacterController>(GetComponent<CharacterController>());
  // Later code dereferences both without testing them, so the update must not run when either is
  // absent.
  if (!status_ || !controller_) {
    Log(Object().Path(), ": AIfriendC needs a StatusC and a CharacterController on its object; the AI is switched off");
    SetEnabled(false);
    return;
  }
  // This default has to come before the lines below: StatusC receives the same model, and both the
  // Animator fallback and Clips() look on it.
  if (!mainModel) mainModel = Ref<SceneObject>(&Object());
  status_->mainModel = mainModel;
  // Only logged: the component stays enabled, and Update returns at once for as long as master is
  // empty.
  if (!master) Log("Please Assign It's Master first");
  if (!attackPoint) attackPoint = Ref<Transform>(&GetTransform());
  status_->useMecanim = useMecanim;
  // Replaces any value set in content: a combo has one hit per attack clip. With no clips it is 0,
  // and a combo is then just its closing pause.
  continueAttack = static_cast<int>(attackAnimation.size());
  atk = status_->atk;
  mag = status_->matk;
  followState = AIStatef::FollowMaster;
  if (useMecanim) {
    if (!animator) animator = Ref<Animator>(mainModel->GetComponent<Animator>());
    if (animator) animator->SetBool("run", true);
  } else if (Animation* clips = Clips()) {
    clips->Play(movingAnimation);
    if (AnimationState* hurt = hurtAnimation ? clips->State(hurtAnimation) : nullptr) hurt->layer = kHurtLayer;
  }
}

void AIfriendC::Update() {
  if (!master) return;
  const float dt = static_cast<float>(Time().DeltaTime());
  // Tested before Held(), because the combo has set freeze by the time the lunge runs; after that
  // test the lunge would not move the ally. Move takes a displacement, hence dt, while SimpleMove
  // below is given a speed.
  if (meleefwd && !status_->freeze) {
    controller_->Move(GetTransform().Forward() * kLungeSpeed * dt);
    return;
  }
  if (Held()) return;
  if (useMecanim && animator) animator->SetBool("hurt", flinch);
  if (flinch) {
    cancelAttack = true;
    controller_->SimpleMove(-GetTransform().Forward() * kBackOffSpeed);
    return;
  }
  // Does not change the state, so the state's own movement can still follow in the same frame.
  Leash(GetTransform().Position());
  if (Input::GetKeyDown(KeyCode::E)) Eat();
  // Has to precede the switch: it refreshes the target that the states read and may itself set
  // followState.
  ChooseTarget();
  switch (followState) {
    case AIStatef::Moving: UpdateMoving(); break;
    case AIStatef::Pausing: UpdatePausing(); break;
    case AIStatef::Idle: UpdateIdle(); break;
    case AIStatef::FollowMaster: UpdateFollowMaster(); break;
    // No behaviour of its own; the leash and the choice of target above still run.
    case AIStatef::Escape: break;
  }
}

// Straight at the master, pitch included, moving the transform itself.
void AIfriendC::Leash(const Vec3& self) {
  const Vec3 toMaster = master->Position();
  if (glm::length(toMaster - self) <= kLeash) return;
  Transform& transform = GetTransform();
  transform.LookAt(toMaster);
  transform.SetPosition(self + transform.Forward() * speed * static_cast<float>(Time().DeltaTime()));
  PlayChase();
}

// Without the player's creature the ally eats where it faces.
void AIfriendC::Eat() {
  if (Mate) FaceFlat(Mate->Position());
  PlayClip(eatAnimation);
}

// The nearest "Enemy" of the whole scene (the first of equal ones); one dying
// or due for removal sends the ally back to its master for the frame.
void AIfriendC::ChooseTarget() {
  const Vec3 self = GetTransform().Position();
  SceneObject* nearest = nullptr;
  float best = std::numeric_limits<float>::infinity();
  for (SceneObject* enemy : GetWorld().WithTag("Enemy")) {
    const Vec3 offset = enemy->GetTransform().Position() - self;
    const float squared = glm::dot(offset, offset);
    if (squared < best) {
      best = squared;
      nearest = enemy;
    }
  }
  if (nearest) {
    const StatusC* enemyStatus = nearest->GetComponent<StatusC>();
    if (nearest->IsRemovalPending() || (enemyStatus && enemyStatus->dead)) {
      // Emptied so that the last line of this method puts Mate in its place within the same call.
      followTarget = {};
      Go(AIStatef::FollowMaster);
    } else {
      followTarget = Ref<Transform>(&nearest->GetTransform());
    }
  }
  // With no enemy to pursue, the player's creature becomes the target. The states then approach it
  // like any other, and IsMate() keeps them from attacking it.
  if (!followTarget) followTarget = Mate;
}

void AIfriendC::UpdateMoving() {
  masterDistance = Horizontal(master->Position());
  if (masterDistance > detectRange + kMovingSlack) {
    Go(AIStatef::FollowMaster);
    return;
  }
  if (!followTarget) {
    Halt(AIStatef::Idle);
    return;
  }
  const Vec3 target = followTarget->Position();
  const float straight = glm::length(target - GetTransform().Position());
  if (straight <= approachDistance) {
    // Halt goes first, since its idle clip could otherwise replace the first clip of the combo.
    Halt(AIStatef::Pausing);
    if (!IsMate()) Attack();
  } else if (straight < lostSight) {
    // Moves along the present facing and turns afterwards, so the course trails the target by one
    // frame.
    controller_->Move(GetTransform().Forward() * speed * static_cast<float>(Time().DeltaTime()));
    FaceFlat(target);
  } else {
    Halt(AIStatef::Idle);
  }
}

// An enemy that comes into range of a pausing ally is attacked at once.
void AIfriendC::UpdatePausing() {
  if (!followTarget) {
    Halt(AIStatef::Idle);
    return;
  }
  FaceFlat(followTarget->Position());
  distance = Horizontal(followTarget->Position());
  masterDistance = Horizontal(master->Position());
  // The master takes precedence: beyond this leash the ally leaves even with a target in reach.
  if (masterDistance > kPausingLeash) {
    Go(AIStatef::FollowMaster);
  } else if (distance > approachDistance) {
    Go(AIStatef::Moving);
  } else if (!IsMate() && !comboRunning_) {
    Attack();
  }
}

// The gap between the two limits prevents flicker. Following ends within 1 unit, and idling lasts
// until the master is more than 4 away: at 3.9 the ally stays, at 4.1 it sets off. A target in
// range is considered first.
void AIfriendC::UpdateIdle() {
  masterDistance = Horizontal(master->Position());
  if (followTarget) {
    distance = Horizontal(followTarget->Position());
    const float height = std::fabs(followTarget->Position().y - GetTransform().Position().y);
    if (distance < detectRange && height <= kEngageHeight) {
      Go(AIStatef::Moving);
      return;
    }
  }
  if (masterDistance > kIdleLeash) Go(AIStatef::FollowMaster);
}

// Targets are not engaged from this state; the ally first has to reach its master and turn Idle,
// unless Flinch sets Moving. The distance includes height.
void AIfriendC::UpdateFollowMaster() {
  const Vec3 toMaster = master->Position();
  if (glm::length(toMaster - GetTransform().Position()) > kAtMaster) {
    controller_->Move(GetTransform().Forward() * speed * static_cast<float>(Time().DeltaTime()));
    FaceFlat(toMaster);
  } else {
    Halt(AIStatef::Idle);
  }
}

// One combo at a time: a second start (from the update during an unheld
// pause, or from CheckDistance) while one runs would stack hits.
void AIfriendC::Attack() {
  if (comboRunning_) return;
  StartRoutine(Combo());
}

// Each round waits attackCast, spawns a hit, then waits continueAttackDelay. Three clips with a
// cast of 0.3 s and a delay of 0.2 s take about 1.5 s, followed by a random pause between 0.5 s
// and attackDelay. atk and mag are copied once, so a change in StatusC counts from the next combo.
Routine AIfriendC::Combo() {
  comboRunning_ = true;
  atk = status_->atk;
  mag = status_->matk;
  cancelAttack = false;
  int c = 0;
  if (flinch) co_await NextFrame();
  // The target is tested again each round because it can vanish during the waits.
  while (c < continueAttack && followTarget) {
    freeze = true;
    if (attackType == AIatkType::MeleeDash) StartRoutine(MeleeDash());
    FaceFlat(followTarget->Position());
    if (c < static_cast<int>(attackAnimation.size())) PlayClip(attackAnimation[static_cast<size_t>(c)]);
    if (castEffect) castEffect->SetActive(true);
    co_await Wait(attackCast);
    if (flinch || status_->freeze) {
      freeze = false;
      c = continueAttack;
      co_await NextFrame();
    }
    // Ends the combo without this round's hit. freeze is released before the closing pause, so the
    // ally can move during it, while comboRunning_ still bars a new combo.
    if (cancelAttack && !status_->freeze) {
      freeze = false;
      c = continueAttack;
    } else {
      if (c < static_cast<int>(attackVoice.size())) PlayVoice(attackVoice[static_cast<size_t>(c)], false);
      SpawnHit();
      ++c;
      co_await Wait(continueAttackDelay);
    }
  }
  if (castEffect) castEffect->SetActive(false);
  co_await Wait(Rng().Range(kPauseMinimum, attackDelay));
  freeze = false;
  // Must be cleared before CheckDistance, whose call to Attack would otherwise return at once and
  // break the chain of combos.
  comboRunning_ = false;
  CheckDistance();
}

// The player's creature in range is faced, never attacked.
void AIfriendC::CheckDistance() {
  if (master) {
    masterDistance = Horizontal(master->Position());
    // With a detectRange of 10 the ally turns back beyond 11 here, but beyond 11.5 in
    // UpdateMoving.
    if (masterDistance > detectRange + kCheckSlack) {
      Go(AIStatef::FollowMaster);
      return;
    }
  }
  if (!followTarget) {
    Halt(AIStatef::Idle);
    return;
  }
  const Vec3 target = followTarget->Position();
  if (glm::length(target - GetTransform().Position()) <= approachDistance) {
    FaceFlat(target);
    if (!IsMate()) Attack();
  } else {
    Go(AIStatef::Moving);
  }
}

// Only raises the flag; Update does the moving, about 5 * 0.2 = 1 unit per hit.
Routine AIfriendC::MeleeDash() {
  meleefwd = true;
  co_await Wait(kLungeTime);
  meleefwd = false;
}

Routine AIfriendC::KnockBack() {
  flinch = true;
  co_await Wait(kKnockTime);
  flinch = false;
}

// The argument is ignored: the ally turns to its target and Update backs it away from there.
// cancelAttack outlasts flinch: hit 0.1 s into a 0.5 s cast, flinch ends at 0.3 s, yet the combo
// still drops its hit at 0.5 s.
void AIfriendC::Flinch(Vec3) {
  if (stability) return;
  if (hurtVoice && status_ && status_->health > 0) PlayVoice(hurtVoice, true);
  cancelAttack = true;
  if (followTarget) FaceFlat(followTarget->Position());
  StartRoutine(KnockBack());
  PlayChase();
  followState = AIStatef::Moving;
}

void AIfriendC::Go(AIStatef state) {
  followState = state;
  PlayChase();
}

void AIfriendC::Halt(AIStatef state) {
  followState = state;
  PlayIdle();
}

void AIfriendC::PlayChase() {
  if (useMecanim) {
    if (animator) animator->SetBool("run", true);
  } else if (Animation* clips = Clips()) {
    clips->Play(movingAnimation);
  }
}

void AIfriendC::PlayIdle() {
  if (useMecanim) {
    if (animator) animator->SetBool("run", false);
  } else if (Animation* clips = Clips()) {
    clips->Play(idleAnimation);
  }
}

// On the Animator path the clip's name is what gets played, so the controller needs a state of
// that name.
void AIfriendC::PlayClip(const AssetRef<AnimationClip>& clip) {
  if (useMecanim) {
    if (animator && clip) animator->Play(clip.Name());
  } else if (Animation* clips = Clips()) {
    clips->Play(clip);
  }
}

// Turns about the vertical axis only: the point is taken at the ally's height.
void AIfriendC::FaceFlat(const Vec3& point) {
  Vec3 toward = point - GetTransform().Position();
  toward.y = 0.f;
  // Skips a point directly above or below, which leaves no horizontal direction to face.
  if (glm::dot(toward, toward) > 1e-12f) GetTransform().SetForward(toward);
}

void AIfriendC::SpawnHit() {
  if (!attackPrefab) return;
  const Transform& point = attackPoint ? *attackPoint : GetTransform();
  SceneObject& hit = GetWorld().Instantiate(*attackPrefab, point.Position(), point.Rotation());
  // The hit is given "Player", not the ally's own tag "Ally". A prefab without a BulletStatusC
  // still appears but receives no attack values.
  if (BulletStatusC* carrier = hit.GetComponent<BulletStatusC>()) carrier->Setting(atk, mag, "Player", &Object());
}

// asMainClip replaces the source's own clip; otherwise the voice is a one-shot that leaves it
// alone. A missing AudioSource is logged once per ally.
void AIfriendC::PlayVoice(const AssetRef<AudioClip>& voice, bool asMainClip) {
  if (!voice) return;
  AudioSource* source = GetComponent<AudioSource>();
  if (!source) {
    if (!voiceGapLogged_) Log(Object().Path(), ": no AudioSource for the ally's voices; they are not played");
    voiceGapLogged_ = true;
    return;
  }
  if (!asMainClip) {
    source->PlayOneShot(voice);
    return;
  }
  source->clip = voice;
  source->Play();
}

// Takes the point at the ally's height: from (0, 0, 0) to (3, 7, 4) gives 5.
float AIfriendC::Horizontal(const Vec3& point) const {
  const Vec3 self = GetTransform().Position();
  return glm::length(Vec3(point.x, self.y, point.z) - self);
}

bool AIfriendC::IsMate() const { return followTarget && Mate && followTarget.Get() == Mate.Get(); }

// Three separate holds: the ally's own combo, its StatusC, and the world-wide freeze.
bool AIfriendC::Held() const { return freeze || status_->freeze || SharedWorldValues::Of(GetWorld()).freezeAll; }

Animation* AIfriendC::Clips() const { return mainModel ? mainModel->GetComponent<Animation>() : nullptr; }

void AIfriendC::Register(TypeBuilder<AIfriendC>& t) {
  t.Field("master", &AIfriendC::master)
      .Field("mainModel", &AIfriendC::mainModel)
      .Field("useMecanim", &AIfriendC::useMecanim)
      .Field("animator", &AIfriendC::animator)
      .Field("followTarget", &AIfriendC::followTarget)
      .Field("Mate", &AIfriendC::Mate)
      .Field("approachDistance", &AIfriendC::approachDistance)
      .Field("detectRange", &AIfriendC::detectRange)
      .Field("lostSight", &AIfriendC::lostSight)
      .Field("speed", &AIfriendC::speed)
      .Field("movingAnimation", &AIfriendC::movingAnimation)
      .Field("idleAnimation", &AIfriendC::idleAnimation)
      .Field("eatAnimation", &AIfriendC::eatAnimation)
      .Field("attackAnimation", &AIfriendC::attackAnimation)
      .Field("hurtAnimation", &AIfriendC::hurtAnimation)
      .Field("flinch", &AIfriendC::flinch)
      .Field("stability", &AIfriendC::stability)
      .Field("freeze", &AIfriendC::freeze)
      .Field("attackPrefab", &AIfriendC::attackPrefab)
      .Field("attackPoint", &AIfriendC::attackPoint)
      .Field("attackCast", &AIfriendC::attackCast)
      .Field("attackDelay", &AIfriendC::attackDelay)
      .Field("continueAttack", &AIfriendC::continueAttack)
      .Field("continueAttackDelay", &AIfriendC::continueAttackDelay)
      .Field("followState", &AIfriendC::followState)
      .Field("distance", &AIfriendC::distance)
      .Field("masterDistance", &AIfriendC::masterDistance)
      .Field("atk", &AIfriendC::atk)
      .Field("mag", &AIfriendC::mag)
      .Field("cancelAttack", &AIfriendC::cancelAttack)
      .Field("meleefwd", &AIfriendC::meleefwd)
      .Field("attackType", &AIfriendC::attackType)
      .Field("attackVoice", &AIfriendC::attackVoice)
      .Field("hurtVoice", &AIfriendC::hurtVoice)
      .Field("castEffect", &AIfriendC::castEffect)
      .Field("Quest", &AIfriendC::Quest)
      .Field("stayWithMate", &AIfriendC::stayWithMate);
  // Registered by string, so renaming one of these breaks whatever calls it by name.
  t.Method("Flinch", &AIfriendC::Flinch)
      .Method("Attack", &AIfriendC::Attack)
      .Method("CheckDistance", &AIfriendC::CheckDistance);
  t.Routine("MeleeDash", &AIfriendC::MeleeDash).Routine("KnockBack", &AIfriendC::KnockBack);
}

PROWL_REGISTER_COMPONENT(AIfriendC);

}  // namespace prowl
