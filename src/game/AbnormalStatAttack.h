#pragma once
// A carrier's abnormal-state attack (AbnormalStatAttackC) as the carrier's
// own hit resolution sees it: BulletStatusC calls it for every hit it
// resolves, after the target's damage intake and whatever the answer;
// AreaDamageSkillC after each target's pop-up, unless the answer was "Miss",
// "Evaded", "Guard" or "Invulnerable". The carrier has already checked the
// sides, its shooter and spent contacts, so the implementer needs no contact
// handler of its own.

namespace prowl {

class SceneObject;

class AbnormalStatAttack {
 public:
  static constexpr const char* kPartnerName = "abnormal-state attack";

  // Rolls the chance and, when it holds, applies the state to the target's
  // statistics record (which runs its own resistance test).
  virtual void InflictAbnormalStats(SceneObject& target) = 0;

 protected:
  ~AbnormalStatAttack() = default;
};

}  // namespace prowl
