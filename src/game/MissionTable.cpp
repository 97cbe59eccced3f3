/*
 * Turns the mission table asset into rules that can be looked up by index. The registered loader
 * parses the definition with ReadMissionTable, the service fetches the asset once and keeps it,
 * and Rules answers any index, falling back to one shared default record.
 */
#include "game/MissionTable.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/scene/AssetRegistry.h"

namespace prowl {

namespace {

const MissionRules kDefaultRules;

[[maybe_unused]] const bool kMissionTableKind = AssetRegistry::RegisterKind(
    MissionTable::kKind, "missions", [](const AssetSource& source, std::string& error) -> std::shared_ptr<Asset> {
      auto table = std::make_shared<MissionTable>();
      if (!ReadMissionTable(source.definition, *table, error)) return nullptr;
      return table;
    });

}  // namespace

bool ReadMissionTable(const Json& definition, MissionTable& table, std::string& error) {
  const auto list = definition.find("missions");
  if (!definition.is_object() || list == definition.end() || !list->is_array()) {
    error = "a mission table needs a \"missions\" list";
    return false;
  }
  table.missions.clear();
  for (size_t i = 0; i < list->size(); ++i) {
    const Json& entry = (*list)[i];
    if (entry.is_null()) {
      // An empty slot keeps later missions at their own index: in [a, null, b], b stays mission 2.
      table.missions.emplace_back();
      continue;
    }
    MissionRules rules;
    ReadContext context;
    // The two scopes put the list and the entry index into the error pointer reported below.
    ReadContext::Scope scope(context, "missions");
    ReadContext::Scope index(context, i);
    if (!ReadFields(RecordTypeOf<MissionRules>(), &rules, entry, context)) {
      error = context.errorPointer + ": " + context.error;
      return false;
    }
    table.missions.emplace_back(std::move(rules));
  }
  return true;
}

MissionTable& MissionTable::Of(World& world) { return world.System<MissionTableService>().Table(); }

const MissionRules& MissionTable::Rules(int mission) const {
  if (mission >= 0 && mission < Count() && missions[static_cast<size_t>(mission)]) {
    return *missions[static_cast<size_t>(mission)];
  }
  // The insert succeeds only the first time an index is seen, which limits the log to one line for
  // it.
  if (reported_.insert(mission).second) {
    Log("Mission ", mission, " has no entry in the mission table of ", Count(),
        " missions; it plays by the default rules");
  }
  return kDefaultRules;
}

MissionTable& MissionTableService::Table() {
  if (!table_) {
    table_ = AssetRegistry::Of(world_).Get<MissionTable>(MissionTable::kAssetName);
    // An empty table stands in when the asset is not found, so the reference stays valid and Rules
    // gives the defaults.
    if (!table_) table_ = std::make_shared<MissionTable>();
  }
  return *table_;
}

}  // namespace prowl
