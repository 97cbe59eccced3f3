#pragma once
// A hit volume that moves with its attacker (a bite, a swipe): attached to
// the shooter at start, its world z snapped to the shooter's, gone after
// `duration` seconds or at the first "Wall" it enters unless it penetrates.

#include "platform/core/Component.h"

namespace prowl {

class BulletSetParentC : public Component {
  PROWL_COMPONENT(BulletSetParentC, Component)
 public:
  float duration = 1.f;  // (s)
  bool penetrate = false;
  Ref<SceneObject> hitEffect;  // taken from the carrier at start
  bool setRotation = false;
  Vec3 rotationSetTo{0.f};  // (degrees) Euler angles set at start with setRotation

  void Start() override;
  void OnTriggerEnter(Collider& other) override;

  static void Register(TypeBuilder<BulletSetParentC>& t);
};

}  // namespace prowl
