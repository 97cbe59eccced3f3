/*
 * Walks an idle guard between waypoints, or along random headings when fewer than two are set.
 * `state` is 0 while standing, 1 on a timed walk and 2 on the way to a waypoint. Once a stand has
 * lasted idleDuration, Update starts a move through RandomTurning, RandomWaypoint or WaypointStep.
 * Stand ends a timed walk after moveDuration, and a waypoint walk when HeadFor finds the point
 * reached or gone.
 */
#include "ai/PatrollingAiWaypointC.h"

#include "ai/AIsetC.h"
#include "ai/Wandering.h"
#include "game/SharedWorldValues.h"
#include "platform/animation/Animation.h"
#include "platform/animation/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace prowl {

namespace {
constexpr float kCrossFade = 0.2f;  // (s)
constexpr float kReached = 0.2f;    // (units)
}  // namespace

void PatrollingAiWaypointC::Start() {
  const std::vector<Transform*> points = SetWaypoints();
  if (points.size() != waypoints.size()) {
    Log(Object().Path(), ": ", waypoints.size() - points.size(), " of ", waypoints.size(),
        " waypoints are not set; the guard walks the ", points.size(), " that are");
  }
  if (points.size() > 1) {
    // A waypoint parented to the guard would move along with it and stay out of reach, so the
    // points are detached. With fewer than two the guard does not use them.
    for (Transform* point : points) point->SetParent(nullptr, true);
  }
  ai = Ref<AIsetC>(Object().GetComponent<AIsetC>());
  if (!ai) {
    Log(Object().Path(), ": PatrollingAiWaypointC needs an AIsetC on its object; the beat is switched off");
    SetEnabled(false);
    return;
  }
  mainModel = ai->mainModel ? ai->mainModel : Ref<SceneObject>(&Object());
  useMecanim = ai->useMecanim;
  movingAnimation = ai->movingAnimation;
  idleAnimation = ai->idleAnimation;
  animator = ai->animator ? ai->animator : Ref<Animator>(mainModel->GetComponent<Animator>());
}

void PatrollingAiWaypointC::Update() {
  // Returns before anything changes, so the phase, its timer and the chosen waypoint resume where
  // they stopped.
  if (SharedWorldValues::Of(GetWorld()).freezeAll || !ai || ai->followState != AIState::Idle) return;
  const float dt = static_cast<float>(Time().DeltaTime());
  if (state == 1 || state == 2) WalkForward(Object(), speed, dt);
  if (state == 0 && wait + 1e-6f >= idleDuration) {
    if (SetWaypoints().size() < 2) {
      RandomTurning();
    } else if (randomWaypoints) {
      RandomWaypoint();
    } else {
      WaypointStep();
    }
  }
  if (state == 1 && wait + 1e-6f >= moveDuration) Stand();
  // Runs in the same frame as the pick, so the guard already faces the waypoint when WalkForward
  // takes its first step in the next frame.
  if (state == 2) HeadFor();
  wait += dt;
}

void PatrollingAiWaypointC::RandomTurning() {
  FaceRandomHeading(GetTransform(), Rng());
  Moving(true);
  wait = 0.f;
  state = 1;
}

void PatrollingAiWaypointC::RandomWaypoint() {
  const std::vector<Transform*> points = SetWaypoints();
  // The draw can return the waypoint just reached; HeadFor then stands the guard again in the same
  // frame, and another idleDuration passes.
  const int pick = Rng().Choose(points.size());
  // A negative pick counts as nothing to choose from, and the guard keeps standing.
  if (pick < 0) return;
  headToPoint = Ref<Transform>(points[static_cast<size_t>(pick)]);
  Moving(true);
  wait = 0.f;
  state = 2;
}

void PatrollingAiWaypointC::WaypointStep() {
  const std::vector<Transform*> points = SetWaypoints();
  if (points.empty()) return;
  // `step` indexes the filtered list, which may have shrunk since the last call: step 2 with two
  // points left starts over at 0.
  if (step < 0 || static_cast<size_t>(step) >= points.size()) step = 0;
  headToPoint = Ref<Transform>(points[static_cast<size_t>(step)]);
  // Advanced at departure, not arrival, so it already names the following stop. Three points give
  // 0, 1, 2, 0.
  step = (step + 1) % static_cast<int>(points.size());
  Moving(true);
  wait = 0.f;
  state = 2;
}

// Faces the waypoint and stands once near it; a point gone counts as reached.
void PatrollingAiWaypointC::HeadFor() {
  if (!headToPoint) {
    Stand();
    return;
  }
  Vec3 toward = headToPoint->Position() - GetTransform().Position();
  // Height is dropped so that the guard stays upright and a waypoint above or below it can still
  // be reached.
  toward.y = 0.f;
  distance = glm::length(toward);
  // A guard standing on the point has no direction to face, so its heading is kept.
  if (glm::dot(toward, toward) > 1e-12f) GetTransform().SetForward(toward);
  if (distance <= kReached) Stand();
}

void PatrollingAiWaypointC::Stand() {
  Moving(false);
  wait = 0.f;
  state = 0;
}

// Only shows the change. The callers set state and timer themselves, so a guard without clips
// still walks its beat.
void PatrollingAiWaypointC::Moving(bool moving) {
  if (useMecanim) {
    if (animator) animator->SetBool("run", moving);
    return;
  }
  const AssetRef<AnimationClip>& clip = moving ? movingAnimation : idleAnimation;
  if (!clip || !mainModel) return;
  if (auto* clips = mainModel->GetComponent<Animation>()) clips->CrossFade(clip, kCrossFade);
}

// Returns the waypoints that still exist, in their listed order. It is rebuilt on each call
// because a point can disappear between moves, so the raw pointers are for immediate use and
// should not be stored.
std::vector<Transform*> PatrollingAiWaypointC::SetWaypoints() const {
  std::vector<Transform*> points;
  for (const Ref<Transform>& point : waypoints) {
    if (point) points.push_back(point.Get());
  }
  return points;
}

void PatrollingAiWaypointC::Register(TypeBuilder<PatrollingAiWaypointC>& t) {
  t.Field("waypoints", &PatrollingAiWaypointC::waypoints)
      .Field("randomWaypoints", &PatrollingAiWaypointC::randomWaypoints)
      .Field("speed", &PatrollingAiWaypointC::speed)
      .Field("ai", &PatrollingAiWaypointC::ai)
      .Field("state", &PatrollingAiWaypointC::state)
      .Field("movingAnimation", &PatrollingAiWaypointC::movingAnimation)
      .Field("idleAnimation", &PatrollingAiWaypointC::idleAnimation)
      .Field("mainModel", &PatrollingAiWaypointC::mainModel)
      .Field("idleDuration", &PatrollingAiWaypointC::idleDuration)
      .Field("moveDuration", &PatrollingAiWaypointC::moveDuration)
      .Field("headToPoint", &PatrollingAiWaypointC::headToPoint)
      .Field("distance", &PatrollingAiWaypointC::distance)
      .Field("step", &PatrollingAiWaypointC::step)
      .Field("useMecanim", &PatrollingAiWaypointC::useMecanim)
      .Field("animator", &PatrollingAiWaypointC::animator)
      .Field("wait", &PatrollingAiWaypointC::wait);
  t.Method("RandomTurning", &PatrollingAiWaypointC::RandomTurning)
      .Method("RandomWaypoint", &PatrollingAiWaypointC::RandomWaypoint)
      .Method("WaypointStep", &PatrollingAiWaypointC::WaypointStep);
}

PROWL_REGISTER_COMPONENT(PatrollingAiWaypointC);

}  // namespace prowl
