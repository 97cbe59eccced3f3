#pragma once
// An insect's wander: rest `idleDuration`, turn to a random heading, walk
// `moveDuration` at `speed` through its character controller, rest again.
// A web ("SpiderWeb") that its own capsule collider touches catches it for
// good: it stops at the first contact point with that capsule and its clip
// player off. With the capsule off (the template's state outside the web
// missions) the insect walks free: the controller's own contacts do not count.

#include "platform/animation/AnimationClip.h"
#include "platform/core/Component.h"

namespace prowl {

class MyPatrollingAIScript : public Component {
  PROWL_COMPONENT(MyPatrollingAIScript, Component)
 public:
  float speed = 4.f;         // (units/s)
  float idleDuration = 2.f;  // (s)
  float moveDuration = 3.f;  // (s)
  int state = 0;             // 0 resting, 1 walking
  float wait = 0.f;          // (s) in the current state
  bool freeze = false;       // caught: no more wandering
  AssetRef<AnimationClip> movingAnimation;
  AssetRef<AnimationClip> idleAnimation;
  Ref<SceneObject> mainModel;  // its clip player plays the clips; the object itself when empty

  void Start() override;
  void Update() override;
  void OnCollisionEnter(const Collision& collision) override;

  static void Register(TypeBuilder<MyPatrollingAIScript>& t);

 private:
  void Rest();
  void Turn();
  void CrossFade(const AssetRef<AnimationClip>& clip) const;
};

}  // namespace prowl
