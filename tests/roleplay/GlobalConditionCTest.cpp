// The shared world values: fresh with their world, untouched by scene loads.

#include <gtest/gtest.h>

#include "game/SharedWorldValues.h"
#include "platform/core/World.h"
#include "platform/scene/SceneDump.h"
#include "platform/scene/SceneManager.h"
#include "roleplay/GlobalConditionC.h"

namespace prowl {
namespace {

TEST(GlobalConditionC, AFreshRunStartsWithTwentyZeroVariablesAndClearFlags) {
  World world;
  ASSERT_EQ(SharedWorldValues::Of(world).eventVar.size(), 20u);
  for (int value : SharedWorldValues::Of(world).eventVar) EXPECT_EQ(value, 0);
  EXPECT_FALSE(SharedWorldValues::Of(world).freezeAll);
  EXPECT_FALSE(SharedWorldValues::Of(world).freezePlayer);
  EXPECT_FALSE(SharedWorldValues::Of(world).interacting);
  EXPECT_EQ(SharedWorldValues::Of(world).playerId, 0);
}

// A scene that holds the component itself (every role-playing scene does)
// leaves the values as the last scene left them.
TEST(GlobalConditionC, ValuesSurviveASceneLoadAndShowInTheSceneDump) {
  World world;
  SceneManager& scenes = SceneManager::Of(world);
  ContentError error;
  const Json withTheComponent = {
      {"objects", Json::array({{{"name", "World"}, {"components", Json::array({{{"type", "GlobalConditionC"}}})}}})}};
  ASSERT_TRUE(scenes.LoadDocument("First", withTheComponent, "first", error)) << error.reason;
  world.Step(0.02);
  SharedWorldValues::Of(world).freezeAll = true;
  SharedWorldValues::Of(world).eventVar[19] = 7;
  SharedWorldValues::Of(world).playerId = 2;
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
