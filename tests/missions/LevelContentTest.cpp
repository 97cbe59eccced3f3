// The two level scenes of the game's content: the same mission table in
// both, each mission's own content in the scene the loading screen picks for
// it, and every objective typed out on the briefing.

#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "combat/StatusC.h"
#include "game/MissionTable.h"
#include "missions/GamePlay.h"
#include "missions/QuestManager.h"
#include "missions/StoredKeys.h"
#include "platform/core/World.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Text.h"
#include "platform/ui/Utf8.h"

namespace prowl {
namespace {

constexpr int kMissions = 22;

class LevelContent : public ::testing::Test {
 protected:
  QuestManager& Load(const char* scene, int mission) {
    Prefs::Of(world).SetInt(stored::kCurrentQuest, mission);
    ContentError error;
    EXPECT_TRUE(SceneManager::Of(world).LoadNow(scene, error)) << error.reason << " at " << error.pointer;
    QuestManager* director = world.FindFirstComponent<QuestManager>();
    EXPECT_NE(director, nullptr);
    return *director;
  }

  // The level scene the mission table names for a mission index, as the loading screen reads it.
  std::string SceneOf(int mission) { return MissionTable::Of(world).Rules(mission).scene; }

  World world{5};
};

TEST_F(LevelContent, BothLevelsHoldTheSameTableOfTwentyTwoMissions) {
  QuestManager& jungle = Load("Jungle", 0);
  const std::vector<std::string> objectives = jungle.QuestObjective;
  const std::vector<int> kills = jungle.KillsInLevel;
  QuestManager& desert = Load("Desert", 0);
  ASSERT_EQ(desert.MissionCount(), kMissions);
  EXPECT_EQ(MissionTable::Of(world).Count(), kMissions);
  EXPECT_EQ(desert.QuestObjective, objectives);
  EXPECT_EQ(desert.KillsInLevel, kills);
  for (const auto* list : {&desert.EatsInLevel, &desert.CheckPointsInLevel, &desert.KillsInLevel}) {
    EXPECT_EQ(list->size(), static_cast<size_t>(kMissions));
  }
  EXPECT_EQ(desert.activePlayerAt.size(), static_cast<size_t>(kMissions));
}

// What a mission's content root offers towards its targets.
struct Offered {
  int meals = 0;         // carcasses, and bodies the enemies leave
  int allies = 0;        // allies to reach
  int markedStones = 0;  // check points to web
  int enemies = 0;       // kills
};

Offered OfferedBy(const SceneObject& root) {
  Offered offered;
  std::function<void(const SceneObject&)> visit = [&](const SceneObject& object) {
    const StatusC* status = object.GetComponent<StatusC>();
    if (object.CompareTag("dead")) ++offered.meals;
    if (object.CompareTag("Ally")) ++offered.allies;
    if (object.CompareTag("CheckPoint")) ++offered.markedStones;
    if (object.CompareTag("Enemy") && status) {
      ++offered.enemies;
      if (status->deathBody) ++offered.meals;
    }
    for (const Transform* child : object.GetTransform().Children()) visit(child->Object());
  };
  visit(root);
  return offered;
}

// The check points a mission can count, as its entry of the mission table
// says: reached allies, webbed marked stones.
int CheckPointsOffered(const MissionRules& rules, const Offered& offered) {
  return (rules.reachAllies ? offered.allies : 0) + (rules.webbedCheckPoints ? offered.markedStones : 0);
}

// Missions whose content roots do not yet hold what their targets ask for
// (enemies, spawners, more allies): the campaign's content fills them in and
// takes each off this table. 20 and 21 bring theirs in waves, which this
// count of the root's own objects does not see.
const std::set<int> kKnownEmpty = {20, 21};

TEST_F(LevelContent, EveryMissionLoadsInItsSceneWithItsObjectiveTypedOut) {
  std::vector<int> unmeetable;
  for (int mission = 0; mission < kMissions; ++mission) {
    SCOPED_TRACE("mission " + std::to_string(mission));
    QuestManager& director = Load(SceneOf(mission).c_str(), mission);
    ASSERT_EQ(director.currentQuest, mission);
    const std::string objective = director.QuestObjective[static_cast<size_t>(mission)];
    EXPECT_FALSE(objective.empty());
    ASSERT_TRUE(director.Quest[static_cast<size_t>(mission)]) << "no content root";
    // At 1/64 s frames each 0.1 s wait ends in its 7th frame.
    world.StepFrames(7 * static_cast<int>(CodePointCount(objective)) + 1, 1.0 / 64.0);
    EXPECT_EQ(director.InstructionalDiscription->text, objective);
    EXPECT_EQ(director.Level->text, std::to_string(mission + 1));
    director.StartGame();
    SceneObject& root = *director.Quest[static_cast<size_t>(mission)];
    EXPECT_TRUE(root.ActiveSelf());
    EXPECT_EQ(director.QuestPnlInfo->text, objective);

    const size_t m = static_cast<size_t>(mission);
    const Offered offered = OfferedBy(root);
    const int checkPoints = director.CheckPointsInLevel[m];
    const bool meetable = offered.meals >= director.EatsInLevel[m] && offered.enemies >= director.KillsInLevel[m] &&
                          CheckPointsOffered(MissionTable::Of(world).Rules(mission), offered) >= checkPoints;
    if (!meetable) unmeetable.push_back(mission);
    if (!kKnownEmpty.count(mission)) {
      EXPECT_TRUE(meetable) << "its root offers " << offered.meals << " meals, " << offered.allies << " allies, "
                            << offered.markedStones << " marked stones, " << offered.enemies
                            << " enemies for targets of " << director.EatsInLevel[m] << " meals, " << checkPoints
                            << " check points, " << director.KillsInLevel[m] << " kills";
    }
  }
  // A mission whose content is there now comes off the known-empty table.
  EXPECT_EQ(std::set<int>(unmeetable.begin(), unmeetable.end()), kKnownEmpty);
}

// The spider's death body is skinned like the spider: it wears the skin the
// player chose in the shop, in both levels.
TEST_F(LevelContent, ThePlayersDeathBodyWearsTheChosenSkin) {
  for (const char* scene : {"Jungle", "Desert"}) {
    SCOPED_TRACE(scene);
    Prefs::Of(world).SetInt(stored::kSetTexture, 3);
    QuestManager& director = Load(scene, 0);
    world.StepFrames(2, 1.0 / 64.0);
    StatusC* spider = director.Player ? director.Player->GetComponent<StatusC>() : nullptr;
    ASSERT_NE(spider, nullptr);
    spider->OnDamage(1 << 30, 0);
    ASSERT_TRUE(spider->dead);
    ASSERT_TRUE(spider->PlayerBodyrend) << "the death body has a skinned renderer";
    EXPECT_EQ(spider->PlayerBodyrend->SharedMaterial().Get(), director.PlayerMat[3].Get());
    EXPECT_EQ(spider->PlayerBodyrend->GetTransform().Root().Object().Name(), "Carcass");
  }
}

TEST_F(LevelContent, OneSceneLeavesTheOtherScenesContentRootsEmpty) {
  QuestManager& jungle = Load("Jungle", 0);
  for (int mission = 0; mission < kMissions; ++mission) {
    EXPECT_EQ(static_cast<bool>(jungle.Quest[static_cast<size_t>(mission)]), SceneOf(mission) == "Jungle") << mission;
  }
}

}  // namespace
}  // namespace prowl
