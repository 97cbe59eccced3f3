// The hunt-and-eat yard played headless: one wave hunter arrives, stops at
// its melee range and bites four times while the EAT ring is held for 5 s;
// the first spawner's limit stops the second.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "RunProcess.h"
#include "SceneDump.h"

namespace prowl::e2e {
namespace {

using Json = nlohmann::json;

const Json& Fields(const Json& scene, const std::string& path, const std::string& type) {
  const Json* object = FindObject(scene, path);
  EXPECT_NE(object, nullptr) << path;
  static const Json kNone = Json::object();
  if (!object) return kNone;
  const Json* component = FindComponent(*object, type);
  EXPECT_NE(component, nullptr) << path << " " << type;
  return component ? (*component)["fields"] : kNone;
}

TEST(HuntAndEatE2e, AWaveHunterBitesWhileTheRingIsHeldAndTheCarcassKeepsItsFill) {
  const std::filesystem::path data =
      std::filesystem::temp_directory_path() / ("prowl-e2e-hunt-" + std::to_string(::getpid()));
  std::filesystem::create_directories(data);
  const ProcessResult run =
      RunProcess(PROWL_BINARY, {"--headless", "--scene", "HuntAndEat", "--data-dir", data.string(), "--dt", "0.015625",
                                "--seed", "1", "--seconds", "7", "--input", PROWL_HUNT_INPUT, "--dump", "scene"});
  std::filesystem::remove_all(data);
  ASSERT_EQ(run.status, 0) << run.err;
  const Json dumps = Json::parse(run.out, nullptr, false);
  ASSERT_FALSE(dumps.is_discarded()) << run.out;
  const Json& scene = dumps;  // a single dump is printed on its own

  EXPECT_EQ(Fields(scene, "A", "spawnEnemy")["count"], 1);
  EXPECT_EQ(Fields(scene, "B", "spawnEnemy")["count"], 0);
  EXPECT_EQ(scene["spawnEnemy"]["stopEnemy"], true);

  const Json* biter = FindObject(scene, "A/Biter");
  ASSERT_NE(biter, nullptr);
  EXPECT_EQ(Fields(scene, "A/Biter", "AIsetC")["followState"], "Pausing");
  const double x = (*biter)["position"][0];
  EXPECT_GE(x, 1.9);
  EXPECT_LE(x, 2.0);

  EXPECT_EQ(Fields(scene, "Player", "StatusC")["health"], 940);  // four bites of 15
  EXPECT_NEAR(Fields(scene, "Meat", "Eatable")["eatDone"].get<double>(), 0.5, 0.002);
  EXPECT_NEAR(Fields(scene, "Canvas/EatRing/Ring", "Image")["fillAmount"].get<double>(), 0.5, 0.002);
}

}  // namespace
}  // namespace prowl::e2e
