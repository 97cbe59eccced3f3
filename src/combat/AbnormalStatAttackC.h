#pragma once
// A carrier's abnormal-state attack (a poisoning bite, a stunning sting, a
// silencing spit, a web-bind): each hit its carrier resolves rolls `chance`
// and, when it holds, starts the state on the target, which then runs its
// own resistance test. It acts for its carrier's side only: a "Player"
// carrier on "Enemy" targets, an "Enemy" carrier on "Player" and "Ally" ones.

#include <string>

#include "game/AbnormalStatAttack.h"
#include "platform/core/Component.h"

namespace prowl {

class AbnormalStatAttackC : public Component, public AbnormalStatAttack {
  PROWL_COMPONENT(AbnormalStatAttackC, Component)
 public:
  // The state ids of StatusC::ApplyAbnormalStat.
  enum class AbStat { Poison = 0, Silence = 1, Stun = 2, WebbedUp = 3 };

  AbStat inflictStatus = AbStat::Poison;
  int chance = 100;                   // (%) a draw of 0..99 at or below it inflicts; below 1 never
  float statusDuration = 5.5f;        // (s) poison: whole ticks of 0.7 s
  std::string shooterTag = "Player";  // the carrier's side, taken from it at start

  void Start() override;
  void InflictAbnormalStats(SceneObject& target) override;

  static void Register(TypeBuilder<AbnormalStatAttackC>& t);
};

PROWL_ENUM(AbnormalStatAttackC::AbStat, {"Poison", 0}, {"Silence", 1}, {"Stun", 2}, {"WebbedUp", 3})

}  // namespace prowl
