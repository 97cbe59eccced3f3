#pragma once
// A creature's special skills: 1.5 s after it starts, and then `delay`
// seconds after each skill ends, it picks one of its skills at random and
// asks its AI to cast it within `skillDistance` of the target. A skill the AI
// accepts shows its cast effect on the creature for the skill's castTime.
// Either way the attempt takes castTime + delayTime before the timer counts
// again, so refused attempts keep the same cadence. Nothing counts while the
// world is frozen; a frozen creature (stunned, webbed) makes no attempt.
// Needs an AIsetC and a StatusC on its object.

#include <string>
#include <vector>

#include "platform/animation/AnimationClip.h"
#include "platform/core/Component.h"

namespace prowl {

class AIsetC;
class StatusC;

class MonsterSkillC : public Component {
  PROWL_COMPONENT(MonsterSkillC, Component)
 public:
  struct SkillSetting {
    PROWL_RECORD(SkillSetting)
    std::string skillName;                   // for content readers only
    Ref<SceneObject> skillPrefab;            // the skill's carrier, spawned by the AI
    AssetRef<AnimationClip> skillAnimation;  // its name is the clip or state the AI plays
    Ref<SceneObject> castEffect;             // shown on the creature while it casts
    float castTime = 0.5f;                   // (s) the effect shows this long
    float delayTime = 1.5f;                  // (s) after the effect, before the timer counts again

    static void Register(TypeBuilder<SkillSetting>& t);
  };

  Ref<SceneObject> mainModel;  // cast effects appear at its pose; own object when empty
  float skillDistance = 4.5f;  // (units) straight-line reach of the skills
  float delay = 2.f;           // (s) between the end of one attempt and the next
  bool begin = false;          // set 1.5 s after start; no attempt before
  bool onSkill = false;        // an attempt is in progress
  float wait = 0.f;            // (s) toward delay
  Ref<SceneObject> eff;        // the cast effect shown now
  std::vector<SkillSetting> skillSet = std::vector<SkillSetting>(1);

  void Start() override;
  void Update() override;

  Routine Begin();
  Routine UseSkill();

  static void Register(TypeBuilder<MonsterSkillC>& t);

 private:
  Ref<AIsetC> ai_;
  Ref<StatusC> status_;
  bool emptySetLogged_ = false;
};

}  // namespace prowl
