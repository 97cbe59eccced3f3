// The role-playing meadow "Field1": its item content holds together, the
// spider walks from the spawn point to the stall picking up loot, and the
// shop opens there, in a window as a person sees it.

#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>

#include "RunProcess.h"
#include "SceneDump.h"
#include "WindowShot.h"
#include "support/TempFolder.h"

namespace prowl::e2e {
namespace {

using Json = nlohmann::json;
namespace fs = std::filesystem;

// Starts the game executable on the scene Field1 and judges the run by the JSON scene dump on
// standard output or, in one test, by a screenshot. Args builds the common command line; a
// headless test puts --headless in front of it, while RunInWindow gets it as it is. Fields hands
// out references into the parsed dump, so the dump has to outlive them. Runs of 0.1 s without
// input check the content the scene starts with, and the longer runs replay an input timeline and
// check where it leads.
class Field1 : public ::testing::Test {
 protected:
  // A folder of its own per run, so two checkouts running the suite at once never share one.
  void SetUp() override { fs::create_directories(folder / "data"); }

  // The step of 0.015625 s is 1/64 s, which a binary float holds exactly, so 10 s come to 640
  // steps without rounding. The fixed step and seed keep the walk repeatable.
  std::vector<std::string> Args(const std::string& seconds, bool walk) const {
    std::vector<std::string> args = {"--scene",   "Field1",   "--data-dir", (folder / "data").string(),
                                     "--dt",      "0.015625", "--seed",     "1",
                                     "--seconds", seconds,    "--dump",     "scene"};
    if (walk) args.insert(args.end(), {"--input", PROWL_FIELD_TO_STALL});
    return args;
  }
  // A missing object or component is recorded as a failure naming the path and type, and the
  // result is then an empty object. That object is static because a reference to it is returned,
  // which would dangle if it were an ordinary local.
  static const Json& Fields(const Json& dump, const std::string& path, const std::string& type) {
    static const Json none = Json::object();
    const Json* object = FindObject(dump, path);
    const Json* component = object ? FindComponent(*object, type) : nullptr;
    EXPECT_TRUE(component) << path << " " << type;
    return component ? (*component)["fields"] : none;
  }
  static void NoErrorLine(const std::string& err) {
    std::istringstream lines(err);
    for (std::string line; std::getline(lines, line);) EXPECT_EQ(line.find("[error]"), std::string::npos) << line;
  }

  TempFolder folder{"prowl-e2e-field1"};
};

// Ids are positions in the table: with 9 entries, 0 to 8 pass and -1 or 9 fail. Id 0 passes too,
// so a caller that needs a real entry must rule out 0 itself.
bool InTable(const Json& id, const Json& table) {
  return id.get<int>() >= 0 && id.get<int>() < static_cast<int>(table.size());
}

TEST_F(Field1, ItemContentStartsWithNothingAndEveryIdIsInItsTable) {
  std::vector<std::string> args = Args("0.1", false);
  args.insert(args.begin(), "--headless");
  const ProcessResult run = RunProcess(PROWL_BINARY, args);
  ASSERT_EQ(run.status, 0) << run.err;
  NoErrorLine(run.err);
  const Json dump = Json::parse(run.out);
  const Json& items = Fields(dump, "ItemDatabase", "ItemDataC");
  const Json& usable = items["usableItem"];
  const Json& equipment = items["equipment"];
  ASSERT_GE(usable.size(), 9u);
  ASSERT_GE(equipment.size(), 4u);
  // An id of 0 resolves to this entry, so it must have no price and no effect, or holding nothing
  // would be worth something.
  for (const char* field : {"price", "hpRecover", "mpRecover", "atkPlus", "defPlus", "matkPlus", "mdefPlus"}) {
    EXPECT_EQ(usable[0][field], 0) << field;
  }
  for (const char* field :
       {"price", "attack", "defense", "magicAttack", "magicDefense", "autoGuard", "drainTouch", "mpReduce"}) {
    EXPECT_EQ(equipment[0][field], 0) << field;
  }
  EXPECT_EQ(equipment[0]["canDoubleJump"], false);

  const Json& shop = Fields(dump, "Stall", "ShopC");
  for (const Json& id : shop["itemShopSlot"]) EXPECT_TRUE(InTable(id, usable)) << id;
  for (const Json& id : shop["equipmentShopSlot"]) EXPECT_TRUE(InTable(id, equipment)) << id;
  const Json& loom = Fields(dump, "Loom", "CraftingC");
  ASSERT_GE(loom["craftingData"].size(), 5u);
  for (const Json& recipe : loom["craftingData"]) {
    for (const Json& part : recipe["ingredient"]) {
      // Both tables count from 0, so one id names a different entry in each, and itemType decides
      // which table's size limits it. Any type other than "Equipment" is checked against the
      // usable items.
      EXPECT_TRUE(InTable(part["itemId"], part["itemType"] == "Equipment" ? equipment : usable)) << recipe;
    }
    EXPECT_TRUE(
        InTable(recipe["gotItem"]["itemId"], recipe["gotItem"]["itemType"] == "Equipment" ? equipment : usable));
  }
  int pickUps = 0;
  for (const Json& object : dump["objects"]) {
    if (const Json* loot = FindComponent(object, "AddItemC")) {
      ++pickUps;
      const Json& f = (*loot)["fields"];
      EXPECT_TRUE(InTable(f["itemID"], f["itemType"] == "Equipment" ? equipment : usable)) << object["path"];
    }
    // Cash has no id to check, so it only adds 1 or 0 to the count.
    pickUps += FindComponent(object, "AddCashC") != nullptr;
  }
  EXPECT_GE(pickUps, 10);
  const Json& bag = Fields(dump, "Player", "InventoryC");
  EXPECT_EQ(bag["cash"], 500);
  EXPECT_EQ(bag["useLegacyUi"], true);
  const Json* gamePlay = FindComponent(*FindObject(dump, "Player"), "GamePlay");
  ASSERT_TRUE(gamePlay);
  EXPECT_EQ((*gamePlay)["enabled"], false);  // E belongs to the stall and the loom
}

TEST_F(Field1, TheSpiderWalksToTheStallPickingUpLootAndTheShopOpensThere) {
  std::vector<std::string> args = Args("10", true);
  args.insert(args.begin(), "--headless");
  const ProcessResult run = RunProcess(PROWL_BINARY, args);
  ASSERT_EQ(run.status, 0) << run.err;
  NoErrorLine(run.err);
  const Json dump = Json::parse(run.out);
  const Json& bag = Fields(dump, "Player", "InventoryC");
  EXPECT_EQ(bag["itemSlot"][0], 1);  // the potions by the spawn point
  EXPECT_EQ(bag["itemSlot"][1], 4);  // the herbs on the way
  const Json& shop = Fields(dump, "Stall", "ShopC");
  EXPECT_EQ(shop["enter"], true);
  EXPECT_EQ(shop["menu"], true);
  EXPECT_EQ(shop["shopItem"], true);
  EXPECT_EQ(dump["GlobalConditionC"]["interacting"], true);
  EXPECT_EQ(dump["timeScale"], 0.0);
}

TEST_F(Field1, TheOpenShopShowsItsGoodsOverTheMeadow) {
  // Replays the timeline of the headless walk, but stops at 9.6 s instead of 10 and leaves out
  // --headless, since the picture needs a window.
  const WindowShot shot = RunInWindow(PROWL_BINARY, Args("9.6", true), folder / "shop.png");
  ASSERT_TRUE(shot.error.empty()) << shot.error;
  ASSERT_EQ(shot.picture.width, 1280);
  // The shop's dark box behind the goods, the red potion in the first place,
  // the meadow's green around the box.
  const auto dark = [](Rgb c) { return c.r < 60 && c.g < 60 && c.b < 70; };
  const auto red = [](Rgb c) { return c.r > 150 && c.g < 110 && c.b < 110; };
  const auto green = [](Rgb c) { return c.g > 100 && c.g > c.r + 10 && c.g > c.b + 30; };
  // The regions hold about 36,000, 3,600 and 88,000 pixels, so the dark box must fill over five
  // sixths of its region, the red potion over a sixth and the meadow more than half.
  EXPECT_GT(shot.Count(460, 320, 820, 420, dark), 30000);
  EXPECT_GT(shot.Count(480, 150, 540, 210, red), 600);
  EXPECT_GT(shot.Count(0, 500, 400, 720, green), 50000);
}

TEST_F(Field1, SkillAndQuestContentHoldsTogether) {
  std::vector<std::string> args = Args("0.1", false);
  args.insert(args.begin(), "--headless");
  const ProcessResult run = RunProcess(PROWL_BINARY, args);
  ASSERT_EQ(run.status, 0) << run.err;
  NoErrorLine(run.err);
  const Json dump = Json::parse(run.out);
  const Json& skills = Fields(dump, "Player/SkillDatabase", "SkillDataC")["skill"];
  ASSERT_GE(skills.size(), 7u);
  EXPECT_TRUE(skills[0]["skillPrefab"].is_null()) << "no skill cannot be cast";
  for (size_t id = 1; id < skills.size(); ++id) {
    const Json& skill = skills[id];
    for (const char* field : {"skillPrefab", "skillAnimation", "castEffect", "icon"}) {
      EXPECT_FALSE(skill[field].is_null()) << id << " " << field;
    }
    EXPECT_GT(skill["manaCost"], 0) << id;
    EXPECT_FALSE(skill["description"].get<std::string>().empty()) << id;
  }
  const Json& book = Fields(dump, "Player", "SkillWindowC");
  EXPECT_EQ(book["skillListSlot"].size(), 16u);
  EXPECT_EQ(book["skill"], Json({1, 2, 0}));
  const Json& slots = Fields(dump, "Player", "AttackTriggerC")["skill"];
  // The ids 1, 2, 0 in the book line up with these slots: the first two must carry the mana costs
  // of skills 1 and 2, and id 0 leaves the third without a prefab.
  EXPECT_EQ(slots[0]["manaCost"], skills[1]["manaCost"]);
  EXPECT_EQ(slots[1]["manaCost"], skills[2]["manaCost"]);
  EXPECT_TRUE(slots[2]["skillPrefab"].is_null());

  // A set drops duplicates, so the comparison after the loop fixes which unlock levels occur, not
  // how many entries share one.
  std::set<int> levels;
  for (const Json& entry : Fields(dump, "SkillTree", "SkillTreeCanvasC")["skillSlots"]) {
    EXPECT_TRUE(InTable(entry["skillId"], skills)) << entry;
    EXPECT_GE(entry["skPointUse"], 1);
    EXPECT_LE(entry["skPointUse"], 3);
    levels.insert(entry["unlockLevel"].get<int>());
  }
  EXPECT_EQ(levels, (std::set<int>{1, 3, 5}));

  const Json& quests = Fields(dump, "QuestDatabase", "QuestDataC")["questData"];
  EXPECT_GE(quests.size(), 5u);
  EXPECT_LE(quests.size(), 21u);
  // The player has a quest table of its own beside the scene's. A quest edited in one has to be
  // edited in the other, or the same questId would mean different quests.
  EXPECT_EQ(Fields(dump, "Player/QuestDatabase", "QuestDataC")["questData"], quests);
  int givers = 0;
  for (const Json& object : dump["objects"]) {
    for (const char* type : {"QuestClientC", "QuestProgressiveC", "SpawnFromQuestC"}) {
      if (const Json* quest = FindComponent(object, type)) {
        EXPECT_TRUE(InTable((*quest)["fields"]["questId"], quests)) << object["path"];
        // InTable accepts 0, so the id that means no quest is ruled out separately.
        EXPECT_NE((*quest)["fields"]["questId"], 0) << object["path"];
      }
    }
    givers += FindComponent(object, "QuestClientC") != nullptr;
  }
  EXPECT_GE(givers, 4);
  EXPECT_EQ((*FindObject(dump, "SilkTufts"))["active"], false) << "shown once the mantis's quest is taken";
}

TEST_F(Field1, TakingTheMantisQuestShowsItsTuftsAndTheLogListsIt) {
  // Written out in full because Args can add no input but the walk to the stall.
  std::vector<std::string> args = {
      "--headless", "--scene",   "Field1", "--data-dir", (folder / "data").string(), "--dt",
      "0.015625",   "--seconds", "3",      "--input",    PROWL_FIELD_QUESTS,         "--dump",
      "scene"};
  const ProcessResult run = RunProcess(PROWL_BINARY, args);
  ASSERT_EQ(run.status, 0) << run.err;
  NoErrorLine(run.err);
  const Json dump = Json::parse(run.out);
  const Json& journal = Fields(dump, "Player", "QuestStatC");
  // Quest 1 sits in the first slot, and 0 marks the four free ones.
  EXPECT_EQ(journal["questSlot"], Json({1, 0, 0, 0, 0}));
  EXPECT_EQ(journal["menu"], true);
  EXPECT_EQ((*FindObject(dump, "SilkTufts"))["active"], true);
  EXPECT_EQ(dump["timeScale"], 0.0);
}

}  // namespace
}  // namespace prowl::e2e
