// Mission 0 played headless on a fresh data folder, from the briefing to the
// success panel, with the stored keys checked afterwards; then the game is
// started again on the same folder. And a game whose store can only be read,
// or is held by another copy.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "RunProcess.h"
#include "SceneDump.h"
#include "platform/prefs/Prefs.h"

namespace prowl::e2e {
namespace {

using Json = nlohmann::json;

Json Dumps(const ProcessResult& run) {
  Json dumps = Json::parse(run.out, nullptr, false);
  EXPECT_FALSE(dumps.is_discarded()) << run.out;
  return dumps;
}

class MissionE2e : public ::testing::Test {
 protected:
  MissionE2e() { std::filesystem::create_directories(data); }
  ~MissionE2e() override { std::filesystem::remove_all(data); }

  const std::filesystem::path data =
      std::filesystem::temp_directory_path() / ("prowl-e2e-mission0-" + std::to_string(::getpid()));
};

// Return finishes the briefing's typing, Return again starts the mission;
// the window losing focus then pauses it through the pause panel.
TEST_F(MissionE2e, TheBriefingSkipsWithOnePressAndLosingFocusPausesTheMission) {
  const std::filesystem::path timeline = data / "focus.timeline";
  std::ofstream(timeline) << "0.3 key Return tap\n0.6 key Return tap\n0.8 axis Vertical 1\n1.5 focus lost\n";
  const ProcessResult run =
      RunProcess(PROWL_BINARY, {"--headless", "--scene", "Jungle", "--data-dir", data.string(), "--dt", "0.015625",
                                "--seconds", "2.5", "--input", timeline.string(), "--dump", "scene"});
  ASSERT_EQ(run.status, 0) << run.err;
  const Json scene = Dumps(run);  // one dump: the scene itself
  EXPECT_EQ(FindObject(scene, "Canvas/InstructionPanel")->at("active"), false) << "the mission started";
  EXPECT_EQ(FindObject(scene, "Canvas/PausePanel")->at("active"), true);
  EXPECT_EQ(FindObject(scene, "Canvas/GameButtons")->at("active"), false);
  EXPECT_EQ(scene["timeScale"], 0);
}

// Closing the game on the success panel keeps the win: the next start plays
// mission 1, and the level score was added once.
TEST_F(MissionE2e, MissionZeroPlaysToSuccessAndAGameClosedThereResumesAtTheNextMission) {
  const ProcessResult run = RunProcess(
      PROWL_BINARY, {"--headless", "--scene", "Jungle", "--data-dir", data.string(), "--dt", "0.015625", "--seconds",
                     "18", "--input", PROWL_MISSION_INPUT, "--dump", "scene", "--dump", "prefs"});
  ASSERT_EQ(run.status, 0) << run.err;
  const Json dumps = Dumps(run);
  const Json& scene = dumps["scene"];
  const Json& prefs = dumps["prefs"];
  const Json* success = FindObject(scene, "Canvas/SuccessPanel");
  ASSERT_NE(success, nullptr);
  EXPECT_EQ((*success)["active"], true);
  EXPECT_EQ(FindObject(scene, "Canvas/FailurePanel")->at("active"), false);
  EXPECT_EQ(scene["timeScale"], 0);
  EXPECT_EQ(FindObject(scene, "Missions/Mission 0/Carcass"), nullptr) << "the carcass was eaten";

  EXPECT_EQ(prefs["currentQuest"]["value"], 1);
  EXPECT_EQ(prefs["HP"]["value"], 210);
  EXPECT_EQ(prefs["MP"]["value"], 105);
  const int score = prefs["Score"]["value"];
  EXPECT_GE(score, 100);
  EXPECT_LE(score, 249);

  const ProcessResult again = RunProcess(PROWL_BINARY, {"--headless", "--scene", "Jungle", "--data-dir", data.string(),
                                                        "--frames", "2", "--dump", "scene", "--dump", "prefs"});
  ASSERT_EQ(again.status, 0) << again.err;
  const Json later = Dumps(again);
  const Json* director = FindObject(later["scene"], "QuestManager");
  ASSERT_NE(director, nullptr);
  EXPECT_EQ(FindComponent(*director, "QuestManager")->at("fields").at("currentQuest"), 1);
  EXPECT_EQ(later["prefs"]["currentQuest"]["value"], 1);
  EXPECT_EQ(later["prefs"]["Score"]["value"], score);
  EXPECT_EQ(later["prefs"]["HP"]["value"], 210);
}

int Count(const std::string& text, const std::string& part) {
  int count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
  return count;
}

const std::vector<std::string> kQuickLevelRun = {"--headless", "--scene", "Jungle", "--frames", "2",    "--set-pref",
                                                 "demo=int:1", "--dump",  "scene",  "--dump",   "prefs"};

std::vector<std::string> WithDataDir(const std::filesystem::path& data) {
  std::vector<std::string> args = kQuickLevelRun;
  args.insert(args.end(), {"--data-dir", data.string()});
  return args;
}

void ExpectTheNotice(const Json& scene) {
  const Json* notice = FindObject(scene, "StoreNotice");
  ASSERT_NE(notice, nullptr) << "the window says progress cannot be saved";
  const std::string text = FindComponent(*notice, "StoreNotice")->at("fields").at("text");
  EXPECT_NE(text.find("cannot be saved"), std::string::npos) << text;
}

// A data folder that can only be read (a read-only mount in a namespace of its
// own): the game plays with what the store holds, says once that progress
// cannot be saved and logs each change it cannot keep; the store is untouched.
TEST_F(MissionE2e, AStoreThatCanOnlyBeReadIsPlayedReadOnlyWithOneNotice) {
  const ProcessResult seed = RunProcess(
      PROWL_BINARY, {"--headless", "--scene", "MainMenu", "--frames", "1", "--data-dir", data.string(), "--set-pref",
                     "Score=int:149", "--set-pref", "currentQuest=int:1", "--set-pref", "Policy=int:2"});
  ASSERT_EQ(seed.status, 0) << seed.err;
  std::string command = "mount --bind \"$0\" \"$0\" && mount -o remount,bind,ro \"$0\" && exec \"$@\"";
  std::vector<std::string> args = {"-rm", "/bin/sh", "-c", command, data.string(), PROWL_BINARY};
  for (const std::string& arg : WithDataDir(data)) args.push_back(arg);
  const ProcessResult run = RunProcess("/usr/bin/unshare", args);
  if (run.status != 0 && run.err.find("mount") != std::string::npos && run.out.empty()) {
    GTEST_SKIP() << "no read-only mount here: " << run.err;
  }
  ASSERT_EQ(run.status, 0) << run.err;
  const Json dumps = Dumps(run);
  EXPECT_EQ(dumps["prefs"]["Score"]["value"], 149);
  EXPECT_EQ(dumps["prefs"]["Policy"]["value"], 2);
  const Json* director = FindObject(dumps["scene"], "QuestManager");
  ASSERT_NE(director, nullptr);
  EXPECT_EQ(FindComponent(*director, "QuestManager")->at("fields").at("currentQuest"), 1);
  ExpectTheNotice(dumps["scene"]);
  EXPECT_EQ(Count(run.err, "is not saved"), 1) << run.err;
  EXPECT_EQ(Count(run.err, "moved it to"), 0) << "a store that can be read is not broken";

  const ProcessResult after = RunProcess(PROWL_BINARY, {"--headless", "--scene", "MainMenu", "--frames", "1",
                                                        "--data-dir", data.string(), "--dump", "prefs"});
  ASSERT_EQ(after.status, 0) << after.err;
  const Json stored = Dumps(after);
  EXPECT_EQ(stored["Score"]["value"], 149);
  EXPECT_EQ(stored["demo"]["value"], 0)
      << "the menu of the first run stored 0; the 1 of the read-only run stayed in memory";
}

// A second copy of the game finds the store held and plays on a store in
// memory: it shows the same notice.
TEST_F(MissionE2e, ASecondCopyOnAStoreInMemoryShowsTheSameNotice) {
  Prefs first(data);
  ASSERT_FALSE(first.CannotSave());
  const ProcessResult run = RunProcess(PROWL_BINARY, WithDataDir(data));
  ASSERT_EQ(run.status, 0) << run.err;
  ExpectTheNotice(Dumps(run)["scene"]);
  EXPECT_EQ(Count(run.err, "is not saved"), 1) << run.err;
}

// A stored text that is not UTF-8 (a store written by something else) is
// dumped with a replacement character, not the end of the run.
TEST_F(MissionE2e, TheDumpWritesAnyStoredText) {
  const ProcessResult run =
      RunProcess(PROWL_BINARY, {"--headless", "--scene", "MainMenu", "--frames", "1", "--data-dir", data.string(),
                                "--set-pref", "PlayerName=string:Zo\xc3", "--dump", "prefs"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(Dumps(run)["PlayerName"]["value"], "Zo\xef\xbf\xbd");
}

}  // namespace
}  // namespace prowl::e2e
