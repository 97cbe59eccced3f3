#pragma once
// A healing skill's carrier: when it starts it heals its caster (the
// carrier's shooter) by `hpRestore` spread by `variance`, shows the number in
// a pop-up, grants its buff for `statusDuration` seconds and removes itself.

#include "platform/core/Component.h"

namespace prowl {

class HealingSkillC : public Component {
  PROWL_COMPONENT(HealingSkillC, Component)
 public:
  // The buff ids of StatusC::ApplyBuff.
  enum class buff { None = 0, Barrier = 1, MagicBarrier = 2, Brave = 3, Faith = 4 };

  int hpRestore = 0;  // base health restored; below 1 heals nothing
  int variance = 15;  // (%) spread of the heal, clamped to 1..100
  Ref<SceneObject> Popup;
  buff buffs = buff::None;
  int statusAmount = 0;         // the buff's bonus
  float statusDuration = 5.5f;  // (s)
  Ref<SceneObject> hitEffect;
  Ref<SceneObject> target;  // the caster, set at start

  void Start() override;

  static void Register(TypeBuilder<HealingSkillC>& t);
};

PROWL_ENUM(HealingSkillC::buff, {"None", 0}, {"Barrier", 1}, {"MagicBarrier", 2}, {"Brave", 3}, {"Faith", 4})

}  // namespace prowl
