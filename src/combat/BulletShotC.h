#pragma once
// A carrier that flies straight: a kinematic body moved by code at `Speed`
// along its rotated `relativeDirection`, gone after `duration` seconds or at
// the first "Enemy" it enters (even a penetrating carrier; its BulletStatusC
// resolves the same contact).

#include "platform/core/Component.h"

namespace prowl {

class BulletShotC : public Component {
  PROWL_COMPONENT(BulletShotC, Component)
 public:
  float Speed = 20.f;  // (units/s)
  Vec3 relativeDirection{0.f, 0.f, 1.f};
  float duration = 1.f;        // (s)
  Ref<SceneObject> hitEffect;  // taken from the carrier at start

  void Start() override;
  void Update() override;
  void OnTriggerEnter(Collider& other) override;

  static void Register(TypeBuilder<BulletShotC>& t);
};

}  // namespace prowl
