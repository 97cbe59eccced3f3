// The patrol and skill lab through the real prowl executable, headless at
// 1/64 s frames: the monster 3.5 from the player casts its 7-damage skill
// every 4 s from 3.5 s on, with its glow; a hare wanders 4.5 units and
// stands; the hare 70.5 away is gone and counted off at once while the wolf
// as far away stays. Moved to 5.0 away, beyond the skill's reach, the
// monster never glows and never hurts.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "RunProcess.h"
#include "SceneDump.h"

namespace prowl::e2e {
namespace {

using Json = nlohmann::json;
namespace fs = std::filesystem;

// Plays the lab scene for a chosen time in a fresh process and judges the state dumped at the end.
// Time is probed by running again from the start for longer, not by continuing a run. Run works on
// the game's content or on the altered copy that ContentWithMonsterAt builds, and the static
// helpers read fields, glows and health out of the dump. Everything written lives under one folder
// per process and test, removed in TearDown.
class PatrolSkillLab : public ::testing::Test {
 protected:
  void SetUp() override {
    dataDir = fs::temp_directory_path() / ("prowl-e2e-patrol-" + std::to_string(getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dataDir);
    fs::create_directories(dataDir / "data");
  }
  void TearDown() override { fs::remove_all(dataDir); }

  Json Run(const std::string& seconds, const std::string& content = PROWL_GAME_CONTENT) {
    const ProcessResult result =
        RunProcess(PROWL_BINARY, {"--headless", "--content", content, "--scene", "PatrolSkillLab", "--data-dir",
                                  (dataDir / "data").string(), "--dt", "0.015625", "--seed", "1", "--seconds", seconds,
                                  "--dump", "scene"});
    EXPECT_EQ(result.status, 0) << result.err;
    Json dump = Json::parse(result.out, nullptr, false);
    EXPECT_FALSE(dump.is_discarded()) << result.out;
    return dump;
  }
  // The game's content with the monster standing `z` from the player.
  std::string ContentWithMonsterAt(const std::string& z) {
    const fs::path game = PROWL_GAME_CONTENT;
    const fs::path copy = dataDir / "content";
    // A real directory, not a link, because one file in it has to differ from the game's. The rest
    // is linked, so nothing large is copied and the game's own content stays untouched.
    fs::create_directories(copy / "scenes");
    for (const fs::directory_entry& entry : fs::directory_iterator(game)) {
      // A link stores its target as given, so the content path must be absolute to resolve from
      // the copy. Creating a link that already exists throws, so call this once per test.
      if (entry.path().filename() != "scenes") fs::create_symlink(entry.path(), copy / entry.path().filename());
    }
    for (const fs::directory_entry& entry : fs::directory_iterator(game / "scenes")) {
      if (entry.path().filename() != "PatrolSkillLab.json") {
        fs::create_symlink(entry.path(), copy / "scenes" / entry.path().filename());
      }
    }
    std::ifstream in(game / "scenes" / "PatrolSkillLab.json");
    std::stringstream text;
    text << in.rdbuf();
    std::string scene = text.str();
    // Matched character for character, so moving the monster or merely reformatting that line of
    // the scene file fails the check below.
    const std::string at = R"("name": "Monster", "position": [0, 0, 3.5])";
    const size_t where = scene.find(at);
    EXPECT_NE(where, std::string::npos);
    if (where != std::string::npos) {
      // The text of z goes into the JSON unquoted: "5.0" gives [0, 0, 5.0].
      scene.replace(where, at.size(), R"("name": "Monster", "position": [0, 0, )" + z + "]");
    }
    // The temporary stream is flushed and closed at the end of this statement, before the program
    // reads the file.
    std::ofstream(copy / "scenes" / "PatrolSkillLab.json") << scene;
    return copy.string();
  }
  static const Json& Fields(const Json& dump, const std::string& object, const std::string& type) {
    // Static, so the returned reference outlives the call. Looking up a key in this null value
    // throws, which fails the test when an object or component is absent.
    static const Json none;
    const Json* found = FindObject(dump, object);
    const Json* component = found ? FindComponent(*found, type) : nullptr;
    return component ? (*component)["fields"] : none;
  }
  static int Glows(const Json& dump) {
    int count = 0;
    // Counts matches, since several objects can have the same path and FindObject would stop at
    // the first.
    for (const Json& object : dump["objects"]) count += object["path"] == "Monster/TestGlow";
    return count;
  }
  static int PlayerHealth(const Json& dump) { return Fields(dump, "Player", "StatusC")["health"]; }

  fs::path dataDir;
};

TEST_F(PatrolSkillLab, BeforeTheFirstCastTheFarHareIsGoneAndTheNearOneStands) {
  // Just short of the first cast at 3.5 s.
  const Json dump = Run("3.4");
  EXPECT_EQ(Fields(dump, "Monster", "MonsterSkillC")["begin"], true);
  EXPECT_EQ(Fields(dump, "Monster", "MonsterSkillC")["onSkill"], false);
  EXPECT_EQ(Glows(dump), 0);
  EXPECT_EQ(FindObject(dump, "FarHare"), nullptr);
  EXPECT_NE(FindObject(dump, "Wolf"), nullptr);
  EXPECT_EQ(Fields(dump, "FoodSpawner", "FoodSpawner")["currentNumberOfItems"], 4);
  EXPECT_EQ(Fields(dump, "Hare", "PatrollingAiC")["state"], 0);
  const Json* hare = FindObject(dump, "Hare");
  ASSERT_TRUE(hare);
  const Json& at = (*hare)["position"];
  // Distance on the ground from (0, 40) in x and z; height is ignored.
  EXPECT_NEAR(std::hypot(at[0].get<double>(), at[2].get<double>() - 40.0), 4.5, 0.03);
  EXPECT_EQ(PlayerHealth(dump), 100);
}

TEST_F(PatrolSkillLab, TheFirstCastGlowsOnTheMonster) {
  const Json dump = Run("3.7");
  EXPECT_EQ(Fields(dump, "Monster", "MonsterSkillC")["onSkill"], true);
  EXPECT_EQ(Fields(dump, "Monster", "AIsetC")["castSkill"], true);
  EXPECT_EQ(Glows(dump), 1);
  // 0.2 s into the cast the glow is there but the damage has not landed yet.
  EXPECT_EQ(PlayerHealth(dump), 100);
}

TEST_F(PatrolSkillLab, EachCastTakesSevenFromThePlayer) {
  // Casts at 3.5 and 7.5 s take 2 * 7 from 100, leaving 86. The one at 11.5 s has also landed by
  // 12.5 s, leaving 79.
  EXPECT_EQ(PlayerHealth(Run("10.0")), 86);
  EXPECT_EQ(PlayerHealth(Run("12.5")), 79);
}

TEST_F(PatrolSkillLab, AMonsterBeyondItsReachNeverGlowsNorHurts) {
  const std::string content = ContentWithMonsterAt("5.0");
  const Json casting = Run("3.7", content);
  // Shows that the monster does cast, so the missing glow comes from the distance and not from an
  // idle monster.
  EXPECT_EQ(Fields(casting, "Monster", "MonsterSkillC")["onSkill"], true);
  EXPECT_EQ(Glows(casting), 0);
  const Json later = Run("12.5", content);
  EXPECT_EQ(Glows(later), 0);
  EXPECT_EQ(PlayerHealth(later), 100);
}

}  // namespace
}  // namespace prowl::e2e
