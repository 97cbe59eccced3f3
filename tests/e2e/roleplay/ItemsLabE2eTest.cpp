// The items lab played through the real executable: picking up, buying with
// a refused second purchase, drinking from the bag and weaving at the loom.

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

// Plays one 45 s timeline headless through the scene ItemsLab and checks only what is left at the
// end. The scene dump on standard output gives the inventory, the status values and the state of
// the stall and the loom. The log file gives what the final state no longer shows, the refused
// purchase. All the steps share one run, so a step that goes wrong early also shifts the later
// values.
TEST(ItemsLab, AWalkThroughTheStallTheBagAndTheLoomEndsWithTheExpectedInventory) {
  const TempFolder folder("prowl-e2e-items-lab");
  fs::create_directories(folder / "data");
  const fs::path log = folder / "run.log";
  const ProcessResult run =
      RunProcess(PROWL_BINARY, {"--headless", "--scene", "ItemsLab", "--dt", "0.015625", "--seconds", "45",
                                "--data-dir", (folder / "data").string(), "--input", PROWL_ITEMS_LAB_TIMELINE, "--log",
                                log.string(), "--dump", "scene"});
  ASSERT_EQ(run.status, 0) << run.err;
  const Json dump = Json::parse(run.out);
  const auto fields = [&dump](const std::string& path, const std::string& type) -> const Json& {
    static const Json none = Json::object();
    const Json* object = FindObject(dump, path);
    const Json* component = object ? FindComponent(*object, type) : nullptr;
    EXPECT_TRUE(component) << path << " " << type;
    return component ? (*component)["fields"] : none;
  };
  const Json& bag = fields("Player", "InventoryC");
  EXPECT_EQ(bag["cash"], 25);
  // The two arrays run in parallel: slot 0 holds item 1 five times, slot 1 holds item 7 once, and
  // id 0 with quantity 0 is a free slot.
  EXPECT_EQ(bag["itemSlot"], Json({1, 7, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(bag["itemQuantity"], Json({5, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  const Json& status = fields("Player", "StatusC");
  EXPECT_EQ(status["health"], 90);
  EXPECT_EQ(status["mana"], 100.0);  // 50 after the potion, then the run mode's refill
  EXPECT_EQ(status["atk"], 12);
  EXPECT_EQ(status["addAtk"], 12);
  EXPECT_EQ(fields("Stall", "ShopC")["menu"], false);
  EXPECT_EQ(fields("Loom", "CraftingC")["uiPage"], 0);
  EXPECT_EQ(fields("Loom", "CraftingC")["showError"], "Not enought items");
  EXPECT_EQ(dump["GlobalConditionC"]["interacting"], false);
  EXPECT_EQ(dump["timeScale"], 1.0);
  for (const Json& object : dump["objects"]) EXPECT_FALSE(FindComponent(object, "AddItemC")) << object["path"];

  std::ifstream in(log);
  std::stringstream text;
  text << in.rdbuf();
  bool refusedPrice = false;
  for (std::string line; std::getline(text, line);) {
    // The whole line must be 75, so a longer line that merely contains the number does not count
    // as the refusal.
    refusedPrice = refusedPrice || line == "75";
    EXPECT_EQ(line.find("[error]"), std::string::npos) << line;
  }
  EXPECT_TRUE(refusedPrice);
}

}  // namespace
}  // namespace prowl::e2e
