#pragma once
// A wanderer: rests `idleDuration`, then walks to the next of its waypoints
// (in order or at random) until within 0.2 of it, or — with fewer than two
// waypoints — turns to a random heading and walks `moveDuration`. Any web
// ("SpiderWeb") it runs into holds it at the first contact point for good.
// Only waypoints that are set count; one removed while walked to counts as
// reached.

#include <vector>

#include "platform/animation/AnimationClip.h"
#include "platform/core/Component.h"

namespace prowl {

class Animator;

class NPCPatrollingC : public Component {
  PROWL_COMPONENT(NPCPatrollingC, Component)
 public:
  float speed = 4.f;         // (units/s)
  float idleDuration = 2.f;  // (s)
  float moveDuration = 3.f;  // (s) of a random walk
  int state = 0;             // 0 resting, 1 random walk, 2 walking to a waypoint
  float wait = 0.f;          // (s) in the current state
  bool freeze = false;       // caught: no more wandering
  AssetRef<AnimationClip> movingAnimation;
  AssetRef<AnimationClip> idleAnimation;
  Ref<SceneObject> mainModel;  // the object itself when empty
  std::vector<Ref<Transform>> waypoints = std::vector<Ref<Transform>>(3);
  bool randomWaypoints = true;
  int step = 0;  // next waypoint in order
  Ref<Transform> headToPoint;
  float distance = 0.f;     // (units) horizontal distance left to headToPoint
  bool useMecanim = false;  // drive the animator's bool "run" instead of cross-fading clips
  Ref<Animator> animator;   // from mainModel when empty (useMecanim)

  void Start() override;
  void Update() override;
  void OnCollisionEnter(const Collision& collision) override;

  static void Register(TypeBuilder<NPCPatrollingC>& t);

 private:
  std::vector<Transform*> FilledWaypoints() const;
  void Rest();
  void StartMoving();
  void RunAnimation(bool run);
};

}  // namespace prowl
