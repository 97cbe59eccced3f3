// The mission table's one accessor: each mission's rules record, the
// default rules for a missing entry or an index outside the table.

#include <gtest/gtest.h>

#include "game/MissionTable.h"
#include "platform/core/Log.h"
#include "platform/scene/JsonFile.h"

namespace prowl {
namespace {

// Uses EXPECT because the fatal ASSERT macros cannot be used in a function that returns a value.
// After a failure the table is still returned, and the caller's count check stops the test.
MissionTable Read(const char* text) {
  Json json;
  std::string error;
  EXPECT_TRUE(ParseContentJson(text, json, error)) << error;
  MissionTable table;
  EXPECT_TRUE(ReadMissionTable(json, table, error)) << error;
  return table;
}

TEST(MissionTable, EachMissionReadsItsRecordAndTheRestTheDefaults) {
  const MissionTable table = Read(R"({"missions": [
      {"scene": "Desert", "allies": "First", "reachAllies": true},
      null,
      {"offersCarrying": true, "specialAttack": true}]})");
  ASSERT_EQ(table.Count(), 3);
  // Started after the table is read, so only lines from the lookups are captured.
  LogCapture log;

  const MissionRules& first = table.Rules(0);
  EXPECT_EQ(first.scene, "Desert");
  EXPECT_EQ(first.allies, AlliesComing::First);
  EXPECT_TRUE(first.reachAllies);
  EXPECT_FALSE(first.offersCarrying);
  const MissionRules& third = table.Rules(2);
  EXPECT_EQ(third.scene, "Jungle") << "a field left out keeps its default";
  EXPECT_TRUE(third.offersCarrying && third.specialAttack);
  EXPECT_TRUE(log.Lines().empty());

  // Covers the null entry, the index just past the end and a negative one. Index 1 comes twice to
  // show that its line is logged once while the defaults are returned both times.
  for (int mission : {1, 3, -1, 1}) {
    const MissionRules& none = table.Rules(mission);
    EXPECT_EQ(none.scene, "Jungle") << mission;
    EXPECT_EQ(none.allies, AlliesComing::None) << mission;
    EXPECT_FALSE(none.reachAllies || none.offersCarrying || none.specialAttack) << mission;
  }
  EXPECT_EQ(log.Count("Mission 1 has no entry in the mission table of 3 missions"), 1) << "once per index";
  EXPECT_EQ(log.Count("Mission 3 has no entry"), 1);
  EXPECT_EQ(log.Count("Mission -1 has no entry"), 1);
}

TEST(MissionTable, ABrokenEntryNamesItsPlace) {
  // The reason is a fragment the error must contain. Places count from zero, so /missions/1/allies
  // is the second entry's field.
  struct Case {
    const char* text;
    const char* reason;
  };
  const Case cases[] = {
      {R"({"missions": [{}, {"allies": "Many"}]})", "/missions/1/allies"},
      {R"({"missions": [{"scene": 4}]})", "/missions/0/scene"},
      {R"({"rules": []})", "\"missions\" list"},
  };
  for (const Case& c : cases) {
    Json json;
    std::string error;
    // Each text is valid JSON, so the refusal has to come from reading the table and not from the
    // parser.
    ASSERT_TRUE(ParseContentJson(c.text, json, error)) << error;
    MissionTable table;
    EXPECT_FALSE(ReadMissionTable(json, table, error)) << c.text;
    // Looks for the fragment anywhere in the error, which leaves the rest of the wording free to
    // change.
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.text << " -> " << error;
  }
}

}  // namespace
}  // namespace prowl
