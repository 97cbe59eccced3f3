#pragma once
// An idle creature that walks a beat: it stands idleDuration, then heads for
// the next of its waypoints (in order, or drawn at random, the one just
// reached included) until within 0.2 of it. Only waypoints that are set
// count; with fewer than two it wanders on random headings for moveDuration
// instead. A waypoint removed while walked to counts as reached. Waypoints
// are detached from their parent at start, so a guard's own child points
// stay where they were placed. Moves only while the AI is Idle and the world
// is not frozen. Needs an AIsetC on its object.

#include <vector>

#include "platform/animation/AnimationClip.h"
#include "platform/core/Component.h"

namespace prowl {

class AIsetC;
class Animator;

class PatrollingAiWaypointC : public Component {
  PROWL_COMPONENT(PatrollingAiWaypointC, Component)
 public:
  std::vector<Ref<Transform>> waypoints = std::vector<Ref<Transform>>(3);
  bool randomWaypoints = true;
  float speed = 4.f;  // (units/s)
  Ref<AIsetC> ai;
  int state = 0;                            // 0 standing, 1 wandering on a random heading, 2 heading to a waypoint
  AssetRef<AnimationClip> movingAnimation;  // the AI's clips, taken at start
  AssetRef<AnimationClip> idleAnimation;
  Ref<SceneObject> mainModel;  // the AI's mainModel, else own object
  float idleDuration = 2.f;    // (s)
  float moveDuration = 3.f;    // (s) of a random wander
  Ref<Transform> headToPoint;
  float distance = 0.f;     // (units) horizontal distance left to headToPoint
  int step = 0;             // the next waypoint in order, among the set ones
  bool useMecanim = false;  // copied from the AI: drive the bool "run"
  Ref<Animator> animator;   // the AI's, else the one on mainModel
  float wait = 0.f;         // (s) in the current phase

  void Start() override;
  void Update() override;

  void RandomTurning();
  void RandomWaypoint();
  void WaypointStep();

  static void Register(TypeBuilder<PatrollingAiWaypointC>& t);

 private:
  std::vector<Transform*> SetWaypoints() const;
  void HeadFor();
  void Stand();
  void Moving(bool moving);
};

}  // namespace prowl
