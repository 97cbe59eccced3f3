// The companion of the venom lab spits at a dummy in three-hit combos: the
// real prowl executable, headless, at 1/64 s frames. Each spit does 20, and
// its poison ticks 20 (2 % of 1000) five times, 0.7 s apart.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "RunProcess.h"
#include "SceneDump.h"

namespace prowl::e2e {
namespace {

using Json = nlohmann::json;

class AllyVenomLab : public ::testing::Test {
 protected:
  void SetUp() override {
    dataDir = std::filesystem::temp_directory_path() /
              ("prowl-e2e-ally-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(dataDir);
    std::filesystem::create_directories(dataDir);
  }
  void TearDown() override { std::filesystem::remove_all(dataDir); }

  Json Run(const std::string& seconds) {
    const ProcessResult result =
        RunProcess(PROWL_BINARY, {"--headless", "--content", PROWL_GAME_CONTENT, "--scene", "AllyVenomLab",
                                  "--data-dir", dataDir.string(), "--dt", "0.015625", "--seed", "1", "--input",
                                  PROWL_ALLY_TIMELINE, "--seconds", seconds, "--dump", "scene"});
    EXPECT_EQ(result.status, 0) << result.err;
    Json dump = Json::parse(result.out, nullptr, false);
    EXPECT_FALSE(dump.is_discarded()) << result.out;
    return dump;
  }
  static const Json& Fields(const Json& dump, const std::string& object, const std::string& type) {
    static const Json none;
    const Json* found = FindObject(dump, object);
    const Json* component = found ? FindComponent(*found, type) : nullptr;
    return component ? (*component)["fields"] : none;
  }
  // The ally stands where it started, facing +z: held, it ignored the E.
  static void ExpectAllyHeldInPlace(const Json& dump) {
    EXPECT_EQ(Fields(dump, "Ally", "AIfriendC")["followState"], "Pausing");
    const Json* ally = FindObject(dump, "Ally");
    ASSERT_TRUE(ally);
    const Json& position = (*ally)["position"];
    for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(position[axis].get<double>(), 0.0, 0.01) << axis;
    // Euler degrees in [0, 360): facing +z is no turn at all.
    for (int axis = 0; axis < 3; ++axis) {
      const double angle = (*ally)["rotation"][axis].get<double>();
      EXPECT_NEAR(std::remainder(angle, 360.0), 0.0, 0.05) << axis;
    }
  }
  static int Carriers(const Json& dump) {
    int count = 0;
    for (const Json& object : dump["objects"]) count += FindComponent(object, "BulletStatusC") != nullptr;
    return count;
  }

  std::filesystem::path dataDir;
};

TEST_F(AllyVenomLab, ThreeSpitsAndFourTicksByFourSeconds) {
  const Json dump = Run("4.0");
  EXPECT_EQ(Fields(dump, "Dummy", "StatusC")["health"], 860);
  EXPECT_EQ(Fields(dump, "Dummy", "StatusC")["poison"], true);
  ExpectAllyHeldInPlace(dump);
  EXPECT_EQ(Carriers(dump), 0);
}

TEST_F(AllyVenomLab, SixSpitsAndTheSecondPoisonOverByNinePointThree) {
  const Json dump = Run("9.3");
  EXPECT_EQ(Fields(dump, "Dummy", "StatusC")["health"], 680);
  EXPECT_EQ(Fields(dump, "Dummy", "StatusC")["poison"], false);
  ExpectAllyHeldInPlace(dump);
  EXPECT_EQ(Carriers(dump), 0);
}

}  // namespace
}  // namespace prowl::e2e
