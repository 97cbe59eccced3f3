#pragma once
// The skill database: skill records referred to by their index. Entry 0 is
// "no skill": empty shortcut slots and empty learned entries show it, so
// content gives it no carrier (it cannot be cast) and an empty icon.

#include <vector>

#include "combat/SkillSetting.h"
#include "platform/core/Component.h"

namespace prowl {

class SkillDataC : public Component {
  PROWL_COMPONENT(SkillDataC, Component)
 public:
  std::vector<SkillSetting> skill = std::vector<SkillSetting>(3);

  // Whether an id names an entry (0, "no skill", included).
  bool Has(int id) const { return id >= 0 && static_cast<size_t>(id) < skill.size(); }
  // The record of an id; an id outside the table reads as entry 0, with a
  // log line (an empty table reads as a default record).
  const SkillSetting& Entry(int id) const;

  static void Register(TypeBuilder<SkillDataC>& t);
};

}  // namespace prowl
