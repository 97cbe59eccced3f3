/*
 * Looks skills up by index and gives a readable record even for a bad id.
 */
#include "roleplay/SkillDataC.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace prowl {

const SkillSetting& SkillDataC::Entry(int id) const {
  if (Has(id)) return skill[static_cast<size_t>(id)];
  Log(Object().Path(), ": skill id ", id, " is outside its table (", skill.size(), " entries); read as 0");
  // Static because a reference to it is returned and must outlive the call.
  static const SkillSetting nothing;
  return skill.empty() ? nothing : skill.front();
}

void SkillDataC::Register(TypeBuilder<SkillDataC>& t) { t.Field("skill", &SkillDataC::skill); }

PROWL_REGISTER_COMPONENT(SkillDataC);

}  // namespace prowl
