#pragma once
// The rules of one mission that are not its targets: where it is played and
// how its allies, check points, carrying and special attack work. One record
// per mission in the mission table (content/missions/MissionTable.json).

#include <string>

#include "platform/core/TypeRegistry.h"

namespace prowl {

// Which objects of the creature's Ally list come into the level.
enum class AlliesComing { None = 0, First = 1, All = 2 };
PROWL_ENUM(AlliesComing, {"None", 0}, {"First", 1}, {"All", 2})

struct MissionRules {
  PROWL_RECORD(MissionRules)
  std::string scene = "Jungle";  // the level scene that holds the mission's content
  AlliesComing allies = AlliesComing::None;
  bool reachAllies = false;         // touching an ally counts a check point (once per ally)
  bool reachOnlyCarrying = false;   // ... only while a carcass is carried
  bool reachedAllyFollows = false;  // a reached ally's AI is switched on
  bool webbedCheckPoints = false;   // a web that catches an object tagged "CheckPoint" counts it
  bool offersCarrying = false;      // the pick-up button shows at a carcass
  bool specialAttack = false;       // the special-attack button shows

  static void Register(TypeBuilder<MissionRules>& t);
};

}  // namespace prowl
