// The two level scenes of the game's content: the same mission table in
// both, each mission's own content in the scene the loading screen picks for
// it, and every objective typed out on the briefing.

#include <gtest/gtest.h>

#include "missions/GamePlay.h"
#include "missions/QuestManager.h"
#include "missions/StoredKeys.h"
#include "platform/core/World.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Text.h"

namespace prowl {
namespace {

constexpr int kMissions = 22;

// The loading screen's choice of level scene for a mission index.
const char* SceneOf(int mission) {
  return (mission <= 5 || (mission >= 16 && mission <= 20)) ? "Jungle" : "Desert";
}

class LevelContent : public ::testing::Test {
 protected:
  LevelContent() { Prefs::OpenInMemory(); }
  ~LevelContent() override { Prefs::CloseInstance(); }

  QuestManager& Load(const char* scene, int mission) {
    Prefs::Instance().SetInt(stored::kCurrentQuest, mission);
    ContentError error;
    EXPECT_TRUE(SceneManager::Of(world).LoadNow(scene, error)) << error.reason << " at " << error.pointer;
    QuestManager* director = world.FindFirstComponent<QuestManager>();
    EXPECT_NE(director, nullptr);
    return *director;
  }

  World world{5};
};

TEST_F(LevelContent, BothLevelsHoldTheSameTableOfTwentyTwoMissions) {
  QuestManager& jungle = Load("Jungle", 0);
  const std::vector<std::string> objectives = jungle.QuestObjective;
  const std::vector<int> kills = jungle.KillsInLevel;
  QuestManager& desert = Load("Desert", 0);
  ASSERT_EQ(desert.MissionCount(), kMissions);
  EXPECT_EQ(desert.QuestObjective, objectives);
  EXPECT_EQ(desert.KillsInLevel, kills);
  for (const auto* list : {&desert.EatsInLevel, &desert.CheckPointsInLevel, &desert.KillsInLevel}) {
    EXPECT_EQ(list->size(), static_cast<size_t>(kMissions));
  }
  EXPECT_EQ(desert.activePlayerAt.size(), static_cast<size_t>(kMissions));
}

TEST_F(LevelContent, EveryMissionLoadsInItsSceneWithItsObjectiveTypedOut) {
  for (int mission = 0; mission < kMissions; ++mission) {
    QuestManager& director = Load(SceneOf(mission), mission);
    ASSERT_EQ(director.currentQuest, mission);
    const std::string objective = director.QuestObjective[static_cast<size_t>(mission)];
    EXPECT_FALSE(objective.empty()) << mission;
    ASSERT_TRUE(director.Quest[static_cast<size_t>(mission)]) << "mission " << mission << " has no content root";
    // At 1/64 s frames each 0.1 s wait ends in its 7th frame.
    world.StepFrames(7 * static_cast<int>(objective.size()) + 1, 1.0 / 64.0);
    EXPECT_EQ(director.InstructionalDiscription->text, objective) << mission;
    EXPECT_EQ(director.Level->text, std::to_string(mission + 1));
    director.StartGame();
    EXPECT_TRUE(director.Quest[static_cast<size_t>(mission)]->ActiveSelf());
    EXPECT_EQ(director.QuestPnlInfo->text, objective);
  }
}

TEST_F(LevelContent, OneSceneLeavesTheOtherScenesContentRootsEmpty) {
  QuestManager& jungle = Load("Jungle", 0);
  for (int mission = 0; mission < kMissions; ++mission) {
    EXPECT_EQ(static_cast<bool>(jungle.Quest[static_cast<size_t>(mission)]), std::string(SceneOf(mission)) == "Jungle")
        << mission;
  }
}

}  // namespace
}  // namespace prowl
