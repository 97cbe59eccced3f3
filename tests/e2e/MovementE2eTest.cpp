// The player spider walks across the movement lab's terrain under a scripted
// input, run by the real prowl executable on the game's content.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "RunProcess.h"
#include "SceneDump.h"
#include "support/TempFolder.h"

namespace prowl::e2e {
namespace {

using Json = nlohmann::json;

class MovementRun : public ::testing::Test {
 protected:
  void SetUp() override {
    // A folder per test: ctest runs these in parallel.
    dataDir = tempFolder.Path();
  }

  Json Dump(const std::string& scene, const std::string& seconds) {
    const ProcessResult result = RunProcess(
        PROWL_BINARY, {"--headless", "--content", PROWL_GAME_CONTENT, "--data-dir", dataDir.string(), "--scene", scene,
                       "--dt", "0.015625", "--seconds", seconds, "--input",
                       TimelineBefore(PROWL_MOVEMENT_TIMELINE, std::stod(seconds), dataDir / "walk.timeline").string(),
                       "--dump", "scene"});
    EXPECT_EQ(result.status, 0) << result.err;
    Json dump = Json::parse(result.out, nullptr, false);
    EXPECT_FALSE(dump.is_discarded()) << result.out;
    return dump;
  }
  static std::array<float, 3> Position(const Json& object) {
    const Json& p = object["position"];
    return {p[0].get<float>(), p[1].get<float>(), p[2].get<float>()};
  }

  TempFolder tempFolder{"prowl-e2e-movement"};
  std::filesystem::path dataDir;
};

TEST_F(MovementRun, TheSpiderWalksForwardAndTheCameraFollowsFromBehind) {
  const Json dump = Dump("MovementLab", "2.4");
  const Json* player = FindObject(dump, "Player");
  const Json* camera = FindObject(dump, "Main Camera");
  ASSERT_TRUE(player && camera);
  const auto p = Position(*player);
  const auto c = Position(*camera);
  EXPECT_NEAR(p[0], 60.f, 0.05f);
  EXPECT_NEAR(p[2], 60.f + 1.9f * 0.5f, 0.15f);  // walking at the run mode's 0.5 m/s from 0.5 s
  EXPECT_LT(c[2], p[2] - 1.5f);                  // behind
  EXPECT_GT(c[1], p[1]);                         // and above
  const Json* motor = FindComponent(*player, "CharacterMotorC");
  ASSERT_TRUE(motor);
  EXPECT_EQ((*motor)["fields"]["grounded"], true);
}

TEST_F(MovementRun, TurningRunningJumpingAndSprintingCarryItAcrossTheTerrain) {
  const Json dump = Dump("MovementLab", "7.5");
  const Json* player = FindObject(dump, "Player");
  ASSERT_TRUE(player);
  const auto p = Position(*player);
  // Turned right by the stick (3 degrees a frame for half a second), then run and sprint.
  EXPECT_GT(p[0], 61.f);
  EXPECT_GT(std::hypot(p[0] - 60.f, p[2] - 60.f), 6.f);
  const Json* input = FindComponent(*player, "PlayerInputControllerC");
  ASSERT_TRUE(input);
  EXPECT_EQ((*input)["fields"]["sprint"], false);
  EXPECT_LT((*input)["fields"]["stamina"].get<float>(), 100.f);  // spent on the sprint, recovering
}

TEST_F(MovementRun, TheLegacyVariantWalksToo) {
  const Json dump = Dump("MovementLabLegacy", "2.4");
  const Json* player = FindObject(dump, "Player");
  ASSERT_TRUE(player);
  EXPECT_GT(Position(*player)[2], 60.7f);
  const Json* model = FindObject(dump, "Player/Model");
  ASSERT_TRUE(model);
  const Json* clips = FindComponent(*model, "Animation");
  ASSERT_TRUE(clips);
  EXPECT_NE(clips->dump().find("player-spider-walk"), std::string::npos);
}

}  // namespace
}  // namespace prowl::e2e
