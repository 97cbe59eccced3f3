/*
 * Casts a creature's skills on a timer. After a start-up pause Begin opens the gate, and Update
 * counts `wait` up to `delay` and launches UseSkill. That routine picks an entry, asks the AI to
 * cast it, shows the effect and keeps `onSkill` set until the attempt's time has passed. While
 * `onSkill` is set, Update neither counts nor launches.
 */
#include "ai/MonsterSkillC.h"

#include "ai/AIsetC.h"
#include "combat/StatusC.h"
#include "game/SharedWorldValues.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace prowl {

namespace {
constexpr float kStartUp = 1.5f;  // (s) from start to the first counted second
}  // namespace

void MonsterSkillC::SkillSetting::Register(TypeBuilder<SkillSetting>& t) {
  t.Field("skillName", &SkillSetting::skillName)
      .Field("skillPrefab", &SkillSetting::skillPrefab)
      .Field("skillAnimation", &SkillSetting::skillAnimation)
      .Field("castEffect", &SkillSetting::castEffect)
      .Field("castTime", &SkillSetting::castTime)
      .Field("delayTime", &SkillSetting::delayTime);
}

void MonsterSkillC::Start() {
  ai_ = Ref<AIsetC>(Object().GetComponent<AIsetC>());
  status_ = Ref<StatusC>(Object().GetComponent<StatusC>());
  if (!ai_ || !status_) {
    Log(Object().Path(), ": MonsterSkillC needs an AIsetC and a StatusC on its object; the skills are switched off");
    SetEnabled(false);
    return;
  }
  if (!mainModel) mainModel = Ref<SceneObject>(&Object());
  StartRoutine("Begin");
}

Routine MonsterSkillC::Begin() {
  co_await Wait(kStartUp);
  begin = true;
}

void MonsterSkillC::Update() {
  if (SharedWorldValues::Of(GetWorld()).freezeAll || !begin || onSkill) return;
  // The test comes before the addition: with delay 2 and frames of 0.5 s, four frames fill the
  // timer and the fifth launches.
  if (wait + 1e-6f >= delay) {
    StartRoutine("UseSkill");
    wait = 0.f;
  } else {
    wait += static_cast<float>(Time().DeltaTime());
  }
}

Routine MonsterSkillC::UseSkill() {
  // Leaves before onSkill is set, so a frozen creature tries again after another full delay.
  if (!ai_ || !status_ || status_->freeze) co_return;
  if (skillSet.empty()) {
    if (!emptySetLogged_) {
      emptySetLogged_ = true;
      Log(Object().Path(), ": MonsterSkillC has no skills; the creature casts nothing");
    }
    co_return;
  }
  const size_t c = skillSet.size() == 1 ? 0 : static_cast<size_t>(Rng().Choose(skillSet.size()));
  // A copy, because the times are read again after the waits, when skillSet may have changed.
  const SkillSetting skill = skillSet[c];
  onSkill = true;
  // The effect shows only for a skill the AI took on: a request it refuses
  // (no target, out of reach, silenced, already casting) shows nothing.
  const bool wasCasting = ai_->castSkill;
  ai_->ActivateSkill(skill.skillPrefab.Get(), skill.castTime, skill.delayTime, std::string(skill.skillAnimation.Name()),
                     0.f, skillDistance);
  // Acceptance shows as castSkill turning from false to true across the call; if it was true
  // before, it says nothing about this request.
  if (!wasCasting && ai_ && ai_->castSkill && skill.castEffect) {
    const Transform& model = mainModel ? mainModel->GetTransform() : GetTransform();
    eff = Ref<SceneObject>(
        &GetWorld().Instantiate(*skill.castEffect, model.Position(), model.Rotation(), &GetTransform()));
  }
  co_await Wait(skill.castTime);
  if (eff) GetWorld().Destroy(*eff);
  eff = Ref<SceneObject>();
  // With the defaults an attempt holds 0.5 + 1.5 = 2 s and the delay adds 2 s, so attempts start
  // about 4 s apart.
  co_await Wait(skill.delayTime);
  onSkill = false;
}

void MonsterSkillC::Register(TypeBuilder<MonsterSkillC>& t) {
  t.Field("mainModel", &MonsterSkillC::mainModel)
      .Field("skillDistance", &MonsterSkillC::skillDistance)
      .Field("delay", &MonsterSkillC::delay)
      .Field("begin", &MonsterSkillC::begin)
      .Field("onSkill", &MonsterSkillC::onSkill)
      .Field("wait", &MonsterSkillC::wait)
      .Field("eff", &MonsterSkillC::eff)
      .Field("skillSet", &MonsterSkillC::skillSet);
  // Start and Update launch these routines by name, so the strings here and there must match.
  t.Routine("Begin", &MonsterSkillC::Begin).Routine("UseSkill", &MonsterSkillC::UseSkill);
}

PROWL_REGISTER_COMPONENT(MonsterSkillC);

}  // namespace prowl
