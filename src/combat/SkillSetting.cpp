/*
 * Registers the fields of a skill record by name, which is the only code the record has.
 */
#include "combat/SkillSetting.h"

#include "platform/ui/Sprite.h"

namespace prowl {

void SkillSetting::Register(TypeBuilder<SkillSetting>& t) {
  // Each string is the name the registry knows the member by, so renaming a member alone leaves
  // that name as it was. Sprite is only forward declared in the header, hence the include above.
  t.Field("skillName", &SkillSetting::skillName)
      .Field("icon", &SkillSetting::icon)
      .Field("skillPrefab", &SkillSetting::skillPrefab)
      .Field("skillAnimation", &SkillSetting::skillAnimation)
      .Field("manaCost", &SkillSetting::manaCost)
      .Field("castTime", &SkillSetting::castTime)
      .Field("skillDelay", &SkillSetting::skillDelay)
      .Field("attackButtonDelay", &SkillSetting::attackButtonDelay)
      .Field("description", &SkillSetting::description)
      .Field("castEffect", &SkillSetting::castEffect)
      .Field("sendMsg", &SkillSetting::sendMsg)
      .Field("whileAttack", &SkillSetting::whileAttack);
}

}  // namespace prowl
