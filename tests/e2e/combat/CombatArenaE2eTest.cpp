// The spider bites the combat arena's dummy with the left mouse button held
// on free screen: the real prowl executable, headless, at 1/64 s frames.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "RunProcess.h"
#include "SceneDump.h"

namespace prowl::e2e {
namespace {

using Json = nlohmann::json;

class CombatArena : public ::testing::Test {
 protected:
  void SetUp() override {
    dataDir = std::filesystem::temp_directory_path() /
              ("prowl-e2e-combat-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(dataDir);
    std::filesystem::create_directories(dataDir);
  }
  void TearDown() override { std::filesystem::remove_all(dataDir); }

  Json Run(const std::string& timeline) {
    const ProcessResult result =
        RunProcess(PROWL_BINARY, {"--headless", "--content", PROWL_GAME_CONTENT, "--scene", "CombatArena", "--data-dir",
                                  dataDir.string(), "--dt", "0.015625", "--seed", "1", "--seconds", "2.5", "--input",
                                  timeline, "--dump", "scene"});
    EXPECT_EQ(result.status, 0) << result.err;
    Json dump = Json::parse(result.out, nullptr, false);
    EXPECT_FALSE(dump.is_discarded()) << result.out;
    return dump;
  }
  // Two presses of the left button on free screen.
  std::string Presses(const std::string& secondDown, const std::string& secondUp) {
    const std::filesystem::path file = dataDir / "presses.timeline";
    std::ofstream(file) << "0.10 pointer down 640 360\n0.30 pointer up 640 360\n"
                        << secondDown << " pointer down 640 360\n"
                        << secondUp << " pointer up 640 360\n";
    return file.string();
  }
  static int DummyHealth(const Json& dump) {
    const Json* dummy = FindObject(dump, "Dummy");
    const Json* status = dummy ? FindComponent(*dummy, "StatusC") : nullptr;
    return status ? (*status)["fields"]["health"].get<int>() : -1;
  }
  static const Json& Attack(const Json& dump) {
    static const Json none;
    const Json* player = FindObject(dump, "Player");
    const Json* attack = player ? FindComponent(*player, "AttackTriggerC") : nullptr;
    return attack ? (*attack)["fields"] : none;
  }
  static int Carriers(const Json& dump) {
    int count = 0;
    for (const Json& object : dump["objects"]) count += FindComponent(object, "BulletStatusC") != nullptr;
    return count;
  }

  std::filesystem::path dataDir;
};

// Held from 0.10 to 1.80 s: three bites, the 0.6 s combo pause, two more.
TEST_F(CombatArena, HoldingTheButtonBitesThreeTimesPausesAndBitesTwiceMore) {
  const Json dump = Run(PROWL_COMBO_TIMELINE);
  EXPECT_EQ(DummyHealth(dump), 850);
  const Json& attack = Attack(dump);
  EXPECT_EQ(attack["c"], 2);
  EXPECT_EQ(attack["conCombo"], 0);
  EXPECT_EQ(attack["isCasting"], false);
  EXPECT_EQ(attack["atkDelay"], false);
  const Json* motor = FindComponent(*FindObject(dump, "Player"), "CharacterMotorC");
  ASSERT_TRUE(motor);
  EXPECT_EQ((*motor)["fields"]["canControl"], true);
  EXPECT_EQ(Carriers(dump), 0);
}

// A second press within half a second of nextFire goes on with the combo; a
// later one starts it over.
TEST_F(CombatArena, ASecondPressGoesOnWithTheComboOnlyWhileItsWindowIsOpen) {
  struct Case {
    const char* down;
    const char* up;
    int c;
  };
  for (const Case& press : {Case{"0.70", "0.75", 2}, Case{"1.00", "1.05", 1}}) {
    SCOPED_TRACE(press.down);
    const Json dump = Run(Presses(press.down, press.up));
    EXPECT_EQ(DummyHealth(dump), 940);
    EXPECT_EQ(Attack(dump)["c"], press.c);
  }
}

}  // namespace
}  // namespace prowl::e2e
