// The arena's summon skill through the real executable, headless at 1/64 s
// frames: two summons leave one spiderling following the player and the
// first one's husk.

#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "RunProcess.h"
#include "SceneDump.h"

namespace prowl::e2e {
namespace {

using Json = nlohmann::json;

// Plays a recorded timeline with two summons for three seconds and inspects the final scene dump.
// It first counts live pets and husks, then checks that the remaining pet and the player refer to
// each other.
TEST(Arena, ASecondSummonReplacesTheSpiderlingWhichFollowsThePlayer) {
  const std::filesystem::path dataDir = std::filesystem::temp_directory_path() / "prowl-e2e-arena";
  std::filesystem::remove_all(dataDir);
  std::filesystem::create_directories(dataDir);
  const ProcessResult result =
      RunProcess(PROWL_BINARY, {"--headless", "--content", PROWL_GAME_CONTENT, "--scene", "Arena", "--data-dir",
                                dataDir.string(), "--dt", "0.015625", "--seed", "1", "--seconds", "3", "--input",
                                PROWL_ARENA_TIMELINE, "--dump", "scene"});
  // Cleaned up before the first ASSERT, which would leave the function early and skip it.
  std::filesystem::remove_all(dataDir);
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.err.find("Please Assign It's Master first"), std::string::npos) << result.err;
  const Json dump = Json::parse(result.out, nullptr, false);
  ASSERT_FALSE(dump.is_discarded()) << result.out;

  int spiderlings = 0;
  int husks = 0;
  for (const Json& object : dump["objects"]) {
    // Counting is needed because FindObject returns the first match and would not reveal a second
    // pet with the same path.
    spiderlings += object["path"] == "Spiderling";
    husks += object["path"] == "SpiderlingHusk";
  }
  EXPECT_EQ(spiderlings, 1);
  EXPECT_EQ(husks, 1);
  const Json* pet = FindObject(dump, "Spiderling");
  ASSERT_NE(pet, nullptr);
  // The link is checked from both ends: the pet names its master here, and the player's attack
  // component names its pet below.
  EXPECT_EQ((*FindComponent(*pet, "AIfriendC"))["fields"]["master"], "Player");
  EXPECT_EQ(pet->value("tag", ""), "Ally");
  EXPECT_EQ((*FindComponent(*FindObject(dump, "Player"), "AttackTriggerC"))["fields"]["pet"], "Spiderling");
  const Json* husk = FindObject(dump, "SpiderlingHusk");
  ASSERT_NE(husk, nullptr);
  EXPECT_NE(husk->value("tag", ""), "dead");  // pets are not food
}

}  // namespace
}  // namespace prowl::e2e
