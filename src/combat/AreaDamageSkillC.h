#pragma once
// A blast or a lingering field: every `delayPerHit` seconds (and once at
// start) it hurts each character of the other side within `radius`, with
// the damage of the carrier on its own object spread once more; gone after
// `duration` seconds (never when `duration` <= 0).

#include "combat/CombatEnums.h"
#include "platform/core/Component.h"

namespace prowl {

class BulletStatusC;

class AreaDamageSkillC : public Component {
  PROWL_COMPONENT(AreaDamageSkillC, Component)
 public:
  float radius = 5.f;
  float delayPerHit = 1.f;  // (s) between pulses
  float duration = 3.1f;    // (s) <= 0 lives on
  Elementala element = Elementala::Normal;
  AtkType attackType = AtkType::Physic;
  float wait = 0.f;       // (s) since the last pulse
  Ref<BulletStatusC> bl;  // the carrier on the same object (start)
  int variance = 15;      // (%) copied from the carrier, 1..100
  Ref<SceneObject> popup;
  Ref<SceneObject> hitEffect;

  void Start() override;
  void Update() override;

  static void Register(TypeBuilder<AreaDamageSkillC>& t);

 private:
  void Pulse();
  void HitOne(SceneObject& target);
};

}  // namespace prowl
