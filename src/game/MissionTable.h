#pragma once
// The mission table: one rules record per mission index, the same for every
// level scene, the loading screen and the damage carriers. Content defines
// it as the asset "MissionTable" (content/missions/MissionTable.json):
//   {"missions": [{"scene": "Jungle", "specialAttack": false}, ...]}
// A null entry is a mission the table has no rules for. Every reader goes
// through one accessor:
//   const MissionRules& rules = MissionTable::Of(GetWorld()).Rules(mission);

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "game/MissionRules.h"
#include "platform/core/Asset.h"
#include "platform/core/EngineSystem.h"

namespace prowl {

class MissionTable : public Asset {
 public:
  static constexpr const char* kKind = "missions";
  static constexpr const char* kAssetName = "MissionTable";

  std::vector<std::optional<MissionRules>> missions;

  // The table of the world's content (loaded on first use).
  static MissionTable& Of(World& world);

  int Count() const { return static_cast<int>(missions.size()); }
  // The rules of a mission index. A missing entry or an index outside the
  // table gives the default rules (a mission with no allies, carrying or
  // special attack, in "Jungle"), with one log line per index.
  const MissionRules& Rules(int mission) const;

 private:
  mutable std::set<int> reported_;
};

// Reads a table definition; false with a reason naming the entry.
bool ReadMissionTable(const Json& definition, MissionTable& table, std::string& error);

// Holds the world's mission table. Tests may hand it one of their own.
class MissionTableService : public EngineSystem {
 public:
  explicit MissionTableService(World& world) : world_(world) {}
  void OnPhase(FramePhase, World&) override {}

  MissionTable& Table();
  void Use(std::shared_ptr<MissionTable> table) { table_ = std::move(table); }

 private:
  World& world_;
  std::shared_ptr<MissionTable> table_;
};

}  // namespace prowl
