// The shared world values: fresh at program start, untouched by scene loads.

#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "platform/scene/SceneDump.h"
#include "platform/scene/SceneManager.h"
#include "roleplay/GlobalConditionC.h"

namespace prowl {
namespace {

// The values are static and read just as the process holds them, so this has to run before any
// test that writes to them.
TEST(GlobalConditionC, AFreshRunStartsWithTwentyZeroVariablesAndClearFlags) {
  ASSERT_EQ(GlobalConditionC::eventVar.size(), 20u);
  for (int value : GlobalConditionC::eventVar) EXPECT_EQ(value, 0);
  EXPECT_FALSE(GlobalConditionC::freezeAll);
  EXPECT_FALSE(GlobalConditionC::freezePlayer);
  EXPECT_FALSE(GlobalConditionC::interacting);
  EXPECT_EQ(GlobalConditionC::playerId, 0);
}

TEST(GlobalConditionC, ValuesSurviveASceneLoadAndShowInTheSceneDump) {
  World world;
  SceneManager& scenes = SceneManager::Of(world);
  ContentError error;
  ASSERT_TRUE(scenes.LoadDocument("First", Json{{"objects", Json::array({{{"name", "A"}}})}}, "first", error));
  // Set between the two loads, so a load that reset the statics would be caught.
  GlobalConditionC::freezeAll = true;
  // Index 19 is the last of the twenty slots.
  GlobalConditionC::eventVar[19] = 7;
  ASSERT_TRUE(scenes.LoadDocument("Second", Json{{"objects", Json::array({{{"name", "B"}}})}}, "second", error));
  // Runs a frame of the second scene, so the values have to outlast that as well as the load.
  world.Step(0.02);
  EXPECT_TRUE(GlobalConditionC::freezeAll);
  EXPECT_EQ(GlobalConditionC::eventVar[19], 7);
  const Json dump = SceneDump::Build(world);
  // The dump files the statics under the class name, not under a scene object.
  EXPECT_EQ(dump["GlobalConditionC"]["freezeAll"], true);
  EXPECT_EQ(dump["GlobalConditionC"]["eventVar"][19], 7);
}

}  // namespace
}  // namespace prowl
