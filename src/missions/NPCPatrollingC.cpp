/*
 * Cycles a walker between rest and movement. Update moves it forward while state is above 0 and
 * decides when a state ends: a rest and a random walk end by wait, a waypoint walk by distance.
 * StartMoving picks the heading or the waypoint, and Rest leads back to state 0. A web contact
 * sets freeze, which keeps Update in Rest from then on.
 */
#include "missions/NPCPatrollingC.h"

#include "game/SharedWorldValues.h"
#include "ai/Wandering.h"
#include "platform/animation/Animation.h"
#include "platform/animation/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/Collision.h"

namespace prowl {

namespace {
constexpr float kCrossFade = 0.2f;  // (s)
constexpr float kReached = 0.2f;    // (units)
}  // namespace

void NPCPatrollingC::Start() {
  const std::vector<Transform*> points = FilledWaypoints();
  if (points.size() != waypoints.size()) {
    Log(Object().Path(), ": ", waypoints.size() - points.size(), " of ", waypoints.size(),
        " waypoints are not set; the walker uses the ", points.size(), " that are");
  }
  // A waypoint placed under the walker would move along with it and never come nearer, so the
  // points are detached first. A single point is left alone, since StartMoving needs two.
  if (points.size() > 1) {
    for (Transform* point : points) point->SetParent(nullptr, true);
  }
  // mainModel has to be filled before the next line, which looks for the animator on it.
  if (!mainModel) mainModel = Ref<SceneObject>(&Object());
  if (useMecanim && !animator) animator = Ref<Animator>(mainModel->GetComponent<Animator>());
}

void NPCPatrollingC::Update() {
  if (freeze || SharedWorldValues::Of(GetWorld()).freezeAll) {
    Rest();
    return;
  }
  const float dt = static_cast<float>(Time().DeltaTime());
  if (state > 0) WalkForward(Object(), speed, dt);
  if (wait + 1e-6f >= idleDuration && state == 0) {
    StartMoving();
  } else if (state == 1 && wait + 1e-6f >= moveDuration) {
    Rest();
  } else if (state == 2) {
    if (!headToPoint) {
      Rest();
    } else {
      // The target is levelled to the walker's own height, so LookAt does not tilt it and distance
      // counts only the ground: a point 3 and 4 units off on the ground axes and 10 up is 5 away.
      Vec3 target = headToPoint->Position();
      target.y = GetTransform().Position().y;
      GetTransform().LookAt(target);
      distance = glm::length(target - GetTransform().Position());
      if (distance <= kReached) Rest();
    }
  }
  wait += dt;
}

void NPCPatrollingC::StartMoving() {
  RunAnimation(true);
  wait = 0.f;
  // Gathered anew for each walk, because a waypoint that was set at start may have been removed
  // since.
  const std::vector<Transform*> points = FilledWaypoints();
  if (points.size() < 2) {
    FaceRandomHeading(GetTransform(), Rng());
    state = 1;
    return;
  }
  if (randomWaypoints) {
    // The draw is over all filled points, the one just reached included.
    headToPoint = Ref<Transform>(points[static_cast<size_t>(Rng().Choose(points.size()))]);
  } else {
    // step is a registered field and the list can shrink, so it is checked before it is used as an
    // index. With three points it runs 0, 1, 2, 0; a step of 2 with two points left becomes 0.
    if (step < 0 || static_cast<size_t>(step) >= points.size()) step = 0;
    headToPoint = Ref<Transform>(points[static_cast<size_t>(step)]);
    step = (step + 1) % static_cast<int>(points.size());
  }
  state = 2;
}

void NPCPatrollingC::Rest() {
  RunAnimation(false);
  wait = 0.f;
  state = 0;
}

void NPCPatrollingC::RunAnimation(bool run) {
  // With useMecanim set, a missing animator means no animation; the clips are not used in its
  // place.
  if (useMecanim) {
    if (animator) animator->SetBool("run", run);
    return;
  }
  const AssetRef<AnimationClip>& clip = run ? movingAnimation : idleAnimation;
  if (!clip || !mainModel) return;
  if (auto* clips = mainModel->GetComponent<Animation>()) clips->CrossFade(clip, kCrossFade);
}

std::vector<Transform*> NPCPatrollingC::FilledWaypoints() const {
  std::vector<Transform*> points;
  for (const Ref<Transform>& point : waypoints) {
    if (point) points.push_back(point.Get());
  }
  return points;
}

void NPCPatrollingC::OnCollisionEnter(const Collision& collision) {
  Log("Collision");
  if (!collision.collider->Object().CompareTag("SpiderWeb")) return;
  Log("enter");
  // The walker is held even when the collision reports no contact point; it then stays where it
  // is.
  freeze = true;
  if (!collision.contacts.empty()) GetTransform().SetPosition(collision.contacts.front().point);
  Log("caught");
}

void NPCPatrollingC::Register(TypeBuilder<NPCPatrollingC>& t) {
  t.Field("speed", &NPCPatrollingC::speed)
      .Field("idleDuration", &NPCPatrollingC::idleDuration)
      .Field("moveDuration", &NPCPatrollingC::moveDuration)
      .Field("state", &NPCPatrollingC::state)
      .Field("wait", &NPCPatrollingC::wait)
      .Field("freeze", &NPCPatrollingC::freeze)
      .Field("movingAnimation", &NPCPatrollingC::movingAnimation)
      .Field("idleAnimation", &NPCPatrollingC::idleAnimation)
      .Field("mainModel", &NPCPatrollingC::mainModel)
      .Field("waypoints", &NPCPatrollingC::waypoints)
      .Field("randomWaypoints", &NPCPatrollingC::randomWaypoints)
      .Field("step", &NPCPatrollingC::step)
      .Field("headToPoint", &NPCPatrollingC::headToPoint)
      .Field("distance", &NPCPatrollingC::distance)
      .Field("useMecanim", &NPCPatrollingC::useMecanim)
      .Field("animator", &NPCPatrollingC::animator);
}

PROWL_REGISTER_COMPONENT(NPCPatrollingC);

}  // namespace prowl
