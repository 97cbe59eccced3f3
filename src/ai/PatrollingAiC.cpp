/*
 * Alternates a creature between standing and moving while its AI is idle. `state` tells the phase
 * and `wait` times it against idleDuration or moveDuration. RandomTurning opens a move, taking
 * speed and durations from the walk or run settings according to `Run`; Stand ends it, and both
 * restart the timer. Start copies the AI's clips and animator once, so later changes there are not
 * followed. Controller contacts can also call RandomTurning, outside the timed cycle.
 */
#include "ai/PatrollingAiC.h"

#include "ai/AIsetC.h"
#include "ai/Wandering.h"
#include "combat/StatusC.h"
#include "game/FoodSupply.h"
#include "game/Partner.h"
#include "game/SharedWorldValues.h"
#include "platform/animation/Animation.h"
#include "platform/animation/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/ControllerColliderHit.h"
#include "platform/render/Camera.h"

namespace prowl {

namespace {
constexpr float kCrossFade = 0.2f;  // (s)
constexpr float kFarAway = 69.f;    // (units) straight line from the player
}  // namespace

void PatrollingAiC::Start() {
  // Done before the AI check, so the marker is hidden even when the patrol is switched off.
  if (Target) Target->SetActive(false);
  ai = Ref<AIsetC>(Object().GetComponent<AIsetC>());
  if (!ai) {
    Log(Object().Path(), ": PatrollingAiC needs an AIsetC on its object; the patrol is switched off");
    SetEnabled(false);
    return;
  }
  mainModel = ai->mainModel ? ai->mainModel : Ref<SceneObject>(&Object());
  useMecanim = ai->useMecanim;
  movingAnimation = ai->movingAnimation;
  walkAnimation = ai->walkAnimation;
  idleAnimation = ai->idleAnimation;
  animator = ai->animator ? ai->animator : Ref<Animator>(mainModel->GetComponent<Animator>());
  if (SceneObject* tagged = GetWorld().FindWithTag("Player")) player = Ref<Transform>(&tagged->GetTransform());
}

void PatrollingAiC::Update() {
  // Fleeing starts with an immediate turn instead of waiting for the current phase to end. `i`
  // limits this to one turn; without it the heading would change every frame while Run is set.
  if (Run && i == 0) {
    RandomTurning();
    i = 1;
  }
  TurnMarker();
  if (SharedWorldValues::Of(GetWorld()).freezeAll) {
    // Called on every frozen frame, which keeps `wait` at 0, so after the thaw the creature stands
    // for a full idleDuration.
    Stand();
    return;
  }
  if (ai && ai->followState == AIState::Idle) {
    const float dt = static_cast<float>(Time().DeltaTime());
    if (state == 1) WalkForward(Object(), speed, dt);
    // With the defaults a walk lasts 3 s, about 4.5 units, and a stand 2 s. In flight idleDuration
    // is 0, so a stand ends on the next idle frame. The small tolerance absorbs rounding in the
    // summed frame times.
    if (state == 0 && wait + 1e-6f >= idleDuration) {
      RandomTurning();
    }
    if (state == 1 && wait + 1e-6f >= moveDuration) Stand();
    wait += dt;
  }
  // Outside the Idle test, so prey is checked whatever its AI is doing.
  checkDistanceForDestroy();
}

// A new random heading and the pacing of a walk, or of a run while fleeing.
// The pacing is set whether or not the creature has clips to show it.
void PatrollingAiC::RandomTurning() {
  FaceRandomHeading(GetTransform(), Rng());
  Animation* clips = mainModel ? mainModel->GetComponent<Animation>() : nullptr;
  if (Run) {
    speed = runSpeed;
    idleDuration = RunIdleDuration;
    moveDuration = RunMoveDuration;
    if (useMecanim) {
      if (animator) {
        animator->SetBool("run", true);
        animator->SetBool("walk", false);
      }
    } else if (clips && movingAnimation) {
      clips->CrossFade(movingAnimation, kCrossFade);
    }
  } else {
    // Re-arms the immediate turn for the next time Run is set.
    i = 0;
    speed = walkSpeed;
    idleDuration = NormalIdleDuration;
    moveDuration = NormalMoveDuration;
    if (useMecanim) {
      if (animator) {
        animator->SetBool("run", false);
        animator->SetBool("walk", true);
      }
    } else if (clips && walkAnimation) {
      clips->CrossFade(walkAnimation, kCrossFade);
    }
  }
  // After a collision this restarts the move's timer, or puts a standing creature into the moving
  // phase.
  wait = 0.f;
  state = 1;
}

// Speed and durations are left alone: the stand lasts the idleDuration chosen when the last move
// began, even if Run has changed since.
void PatrollingAiC::Stand() {
  if (useMecanim) {
    if (animator) {
      animator->SetBool("run", false);
      animator->SetBool("walk", false);
    }
  } else if (Animation* clips = mainModel ? mainModel->GetComponent<Animation>() : nullptr) {
    if (idleAnimation) clips->CrossFade(idleAnimation, kCrossFade);
  }
  wait = 0.f;
  state = 0;
}

// Prey wandering far behind the player goes, and the spawner may refill.
// A creature that already died (or goes anyway) was counted off by its death.
void PatrollingAiC::checkDistanceForDestroy() {
  if (!player || !ai || ai->Agressive || Object().IsRemovalPending()) return;
  if (const StatusC* status = Object().GetComponent<StatusC>(); status && status->dead) return;
  // Height counts too: 60 across and 40 up is about 72, which is beyond the limit. Exactly 69
  // still stays.
  if (glm::length(player->Position() - GetTransform().Position()) <= kFarAway) return;
  if (FoodSupply* food = PartnerInWorld<FoodSupply>(*this, "a prey animal left far behind is not counted off")) {
    food->decrementItem();
  }
  // The animal goes whether or not a FoodSupply was found; only the count depends on it.
  GetWorld().Destroy(Object());
}

// Update calls this ahead of its freeze check, so a shown marker keeps facing the camera in a
// frozen world.
void PatrollingAiC::TurnMarker() {
  if (!Target || !Target->ActiveSelf()) return;
  if (const Camera* camera = Camera::Main(GetWorld())) Target->GetTransform().LookAt(camera->GetTransform().Position());
}

// Anything but the ground turns the creature away, whatever it is doing.
void PatrollingAiC::OnControllerColliderHit(const ControllerColliderHit& hit) {
  // The ground is known by its exact object name; a floor named otherwise would turn the creature
  // on contact.
  if (hit.collider && hit.collider->Object().Name() != "Terrain") RandomTurning();
}

void PatrollingAiC::Register(TypeBuilder<PatrollingAiC>& t) {
  t.Field("Run", &PatrollingAiC::Run)
      .Field("Target", &PatrollingAiC::Target)
      .Field("walkSpeed", &PatrollingAiC::walkSpeed)
      .Field("NormalIdleDuration", &PatrollingAiC::NormalIdleDuration)
      .Field("NormalMoveDuration", &PatrollingAiC::NormalMoveDuration)
      .Field("runSpeed", &PatrollingAiC::runSpeed)
      .Field("RunIdleDuration", &PatrollingAiC::RunIdleDuration)
      .Field("RunMoveDuration", &PatrollingAiC::RunMoveDuration)
      .Field("idleDuration", &PatrollingAiC::idleDuration)
      .Field("moveDuration", &PatrollingAiC::moveDuration)
      .Field("ai", &PatrollingAiC::ai)
      .Field("state", &PatrollingAiC::state)
      .Field("movingAnimation", &PatrollingAiC::movingAnimation)
      .Field("walkAnimation", &PatrollingAiC::walkAnimation)
      .Field("idleAnimation", &PatrollingAiC::idleAnimation)
      .Field("mainModel", &PatrollingAiC::mainModel)
      .Field("useMecanim", &PatrollingAiC::useMecanim)
      .Field("animator", &PatrollingAiC::animator)
      .Field("wait", &PatrollingAiC::wait)
      .Field("speed", &PatrollingAiC::speed)
      .Field("player", &PatrollingAiC::player)
      .Field("i", &PatrollingAiC::i);
  t.Method("RandomTurning", &PatrollingAiC::RandomTurning)
      .Method("checkDistanceForDestroy", &PatrollingAiC::checkDistanceForDestroy);
}

PROWL_REGISTER_COMPONENT(PatrollingAiC);

}  // namespace prowl
