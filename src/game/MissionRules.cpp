/*
 * Binds the rules to their keys in a mission table entry. ReadMissionTable fills records through
 * this registration, so a rule left out here could not be set by content.
 */
#include "game/MissionRules.h"

namespace prowl {

void MissionRules::Register(TypeBuilder<MissionRules>& t) {
  t.Field("scene", &MissionRules::scene)
      .Field("allies", &MissionRules::allies)
      .Field("reachAllies", &MissionRules::reachAllies)
      .Field("reachOnlyCarrying", &MissionRules::reachOnlyCarrying)
      .Field("reachedAllyFollows", &MissionRules::reachedAllyFollows)
      .Field("webbedCheckPoints", &MissionRules::webbedCheckPoints)
      .Field("offersCarrying", &MissionRules::offersCarrying)
      .Field("specialAttack", &MissionRules::specialAttack);
}

}  // namespace prowl
