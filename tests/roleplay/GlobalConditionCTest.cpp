// The shared world values: fresh at program start, untouched by scene loads.

#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "platform/scene/SceneDump.h"
#include "platform/scene/SceneManager.h"
#include "roleplay/GlobalConditionC.h"

namespace prowl {
namespace {

TEST(GlobalConditionC, AFreshRunStartsWithTwentyZeroVariablesAndClearFlags) {
  ASSERT_EQ(GlobalConditionC::eventVar.size(), 20u);
  for (int value : GlobalConditionC::eventVar) EXPECT_EQ(value, 0);
  EXPECT_FALSE(GlobalConditionC::freezeAll);
  EXPECT_FALSE(GlobalConditionC::freezePlayer);
  EXPECT_FALSE(GlobalConditionC::interacting);
  EXPECT_EQ(GlobalConditionC::playerId, 0);
}

// Puts the shared values back as a fresh run has them, so no later test
// starts with this one's.
struct FreshSharedValues {
  ~FreshSharedValues() {
    GlobalConditionC::eventVar = {};
    GlobalConditionC::freezeAll = GlobalConditionC::freezePlayer = GlobalConditionC::interacting = false;
    GlobalConditionC::playerId = 0;
  }
};

// A scene that holds the component itself (every role-playing scene does)
// leaves the values as the last scene left them.
TEST(GlobalConditionC, ValuesSurviveASceneLoadAndShowInTheSceneDump) {
  FreshSharedValues restore;
  World world;
  SceneManager& scenes = SceneManager::Of(world);
  ContentError error;
  const Json withTheComponent = {
      {"objects", Json::array({{{"name", "World"}, {"components", Json::array({{{"type", "GlobalConditionC"}}})}}})}};
  ASSERT_TRUE(scenes.LoadDocument("First", withTheComponent, "first", error)) << error.reason;
  world.Step(0.02);
  GlobalConditionC::freezeAll = true;
  GlobalConditionC::eventVar[19] = 7;
  GlobalConditionC::playerId = 2;
  ASSERT_TRUE(scenes.LoadDocument("Second", withTheComponent, "second", error)) << error.reason;
  world.Step(0.02);
  ASSERT_NE(world.FindFirstComponent<GlobalConditionC>(), nullptr);
  const Json dump = SceneDump::Build(world);
  EXPECT_EQ(dump["GlobalConditionC"]["freezeAll"], true);
  EXPECT_EQ(dump["GlobalConditionC"]["eventVar"][19], 7);
  EXPECT_EQ(dump["GlobalConditionC"]["eventVar"][18], 0);
  EXPECT_EQ(dump["GlobalConditionC"]["playerId"], 2);
}

}  // namespace
}  // namespace prowl
