// The skill book, the skill tree and a quest giver played through the real
// executable: a quest taken, counted and handed in for its rewards, skills
// bought on the tree and one put into a shortcut slot.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "RunProcess.h"
#include "SceneDump.h"
#include "support/TempFolder.h"

namespace prowl::e2e {
namespace {

using Json = nlohmann::json;
namespace fs = std::filesystem;

// Plays a skill and quest timeline headless up to a chosen second and checks the state at that
// moment. Run writes the shortened timeline, starts the game and returns the parsed scene dump,
// from which Fields picks one component. LogLines reads the log of the latest run, so it must come
// after Run. Cutting the same timeline at different times lets one test see the end and another a
// passing state on the way.
class SkillQuest : public ::testing::Test {
 protected:
  void SetUp() override { fs::create_directories(folder / "data"); }

  // The run cut at `seconds`, with the timeline's lines up to then.
  Json Run(double seconds) {
    const fs::path timeline = folder / "cut.timeline";
    {
      std::ifstream in(PROWL_SKILL_QUEST_TIMELINE);
      // The inner block closes this stream, so the whole timeline is on disk before the game opens
      // it.
      std::ofstream out(timeline);
      for (std::string line; std::getline(in, line);) {
        // The order matters: the empty test guards line[0], and both tests keep blank and comment
        // lines away from std::stod, which throws on text without a leading number. With a cut at
        // 15.5, a line starting with 15.5 stays and one starting with 16 goes.
        if (line.empty() || line[0] == '#' || std::stod(line) <= seconds) out << line << "\n";
      }
    }
    const ProcessResult run =
        RunProcess(PROWL_BINARY, {"--headless", "--scene", "SkillQuestTest", "--data-dir", (folder / "data").string(),
                                  "--dt", "0.015625", "--seconds", std::to_string(seconds), "--input",
                                  timeline.string(), "--log", (folder / "run.log").string(), "--dump", "scene"});
    // EXPECT rather than ASSERT, because ASSERT can't be used in a function that returns a value.
    EXPECT_EQ(run.status, 0) << run.err;
    return run.status == 0 ? Json::parse(run.out) : Json::object();
  }
  static const Json& Fields(const Json& dump, const std::string& path, const std::string& type) {
    static const Json none = Json::object();
    const Json* object = FindObject(dump, path);
    const Json* component = object ? FindComponent(*object, type) : nullptr;
    EXPECT_TRUE(component) << path << " " << type;
    return component ? (*component)["fields"] : none;
  }
  // Compares whole lines, so "Already Clear" is not counted as a "Clear".
  int LogLines(const std::string& text) const {
    std::ifstream in(folder / "run.log");
    int count = 0;
    for (std::string line; std::getline(in, line);) count += line == text;
    return count;
  }

  TempFolder folder{"prowl-e2e-skill-quest"};
};

TEST_F(SkillQuest, TheQuestPaysItsRewardsAndTheTreeTeachesAndSlotsSkills) {
  const Json dump = Run(18.0);
  const Json& journal = Fields(dump, "Player", "QuestStatC");
  EXPECT_EQ(journal["questSlot"], Json({0, 0, 0, 0, 0}));
  EXPECT_EQ(journal["questProgress"][1], 12);
  const Json& bag = Fields(dump, "Player", "InventoryC");
  EXPECT_EQ(bag["cash"], 600);
  EXPECT_EQ(bag["itemSlot"][0], 3);
  EXPECT_EQ(bag["itemQuantity"][0], 1);
  const Json& status = Fields(dump, "Player", "StatusC");
  EXPECT_EQ(status["exp"], 100);
  EXPECT_EQ(status["skillPoint"], 0);

  const Json& book = Fields(dump, "Player", "SkillWindowC");
  EXPECT_EQ(book["skillListSlot"], Json({2, 7, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(book["skill"], Json({0, 2, 0}));
  EXPECT_EQ(book["showSkillLearned"], false);
  const Json& slots = Fields(dump, "SkillTree", "SkillTreeCanvasC")["skillSlots"];
  ASSERT_EQ(slots.size(), 4u);
  // Unlocked and learned are separate states: the third entry is open but not bought, the fourth
  // still locked.
  const bool locked[] = {false, false, false, true};
  const bool learned[] = {true, true, false, false};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(slots[i]["locked"], locked[i]) << i;
    EXPECT_EQ(slots[i]["learned"], learned[i]) << i;
  }
  const Json& attack = Fields(dump, "Player", "AttackTriggerC")["skill"][1];
  EXPECT_EQ(attack["manaCost"], 25);
  EXPECT_EQ(attack["attackButtonDelay"], 5.0) << "the slot keeps its own refill time";
  EXPECT_EQ(dump["timeScale"], 0.0) << "the last talk stops game time";

  EXPECT_EQ(LogLines("Clear"), 1);
  EXPECT_EQ(LogLines("Already Clear"), 1);
  EXPECT_EQ(LogLines("Not enough Skill Point"), 1);
}

TEST_F(SkillQuest, TheLearnedBannerIsStillUpTenSecondsAfterTheFirstPurchase) {
  // The full run to 18 s expects the banner gone, so together the two tests place its end between
  // 15.5 s and 18 s.
  const Json dump = Run(15.5);
  EXPECT_EQ(Fields(dump, "Player", "SkillWindowC")["showSkillLearned"], true);
}

}  // namespace
}  // namespace prowl::e2e
