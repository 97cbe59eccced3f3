// The desktop conventions of the game window under Xvfb: F3 shows the
// frame times, F12 saves a screenshot in the data folder; and `make install`
// (cmake --install) lays the game out as a desktop application that runs
// from its installed content. A window run played in real time and
// recorded with --record replays headless to the same end.

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "WindowShot.h"
#include "support/TempFolder.h"

namespace prowl::e2e {
namespace {

namespace fs = std::filesystem;

bool Light(Rgb c) { return c.r > 200 && c.g > 200 && c.b > 180; }

TEST(DesktopWindow, F3ShowsFrameTimesAndF12SavesAScreenshotInTheDataFolder) {
  TempFolder folder("prowl-desk");
  const fs::path data = folder.Path() / "data";
  const fs::path timeline = folder.Path() / "desk.timeline";
  std::ofstream(timeline) << "0.1 key F3 tap\n0.5 key F12 tap\n";
  const WindowShot shot = RunInWindow(
      PROWL_BINARY, {"--data-dir", data.string(), "--input", timeline.string(), "--dt", "0.05", "--seconds", "1"},
      folder.Path() / "shot.png");
  ASSERT_TRUE(shot.error.empty()) << shot.error << "\n" << shot.process.err;
  // The overlay's figures, light text on a dark strip in the top-right corner.
  EXPECT_GT(shot.Count(880, 10, 1270, 36, Light), 150) << "frame-time figures";
  std::vector<fs::path> saved;
  for (const auto& entry : fs::directory_iterator(data / "screenshots")) saved.push_back(entry.path());
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_EQ(saved[0].filename().string().rfind("prowl-20", 0), 0u) << saved[0];
  EXPECT_EQ(saved[0].extension(), ".png");
  EXPECT_GT(fs::file_size(saved[0]), 10000u) << "a whole frame";
}

TEST(DesktopInstall, InstallsTheGameItsContentADesktopEntryAndTheIcon) {
  TempFolder folder("prowl-install");
  const fs::path prefix = folder.Path() / "usr";
  const ProcessResult install = RunProcess(PROWL_CMAKE, {"--install", PROWL_BUILD_DIR, "--prefix", prefix.string()});
  ASSERT_EQ(install.status, 0) << install.out << install.err;
  EXPECT_TRUE(fs::exists(prefix / "share/prowl/content/scenes.json"));
  std::ifstream desktop(prefix / "share/applications/prowl.desktop");
  const std::string entry((std::istreambuf_iterator<char>(desktop)), {});
  EXPECT_NE(entry.find("Exec=prowl\n"), std::string::npos) << entry;
  EXPECT_NE(entry.find("Icon=prowl\n"), std::string::npos) << entry;
  const fs::path icon = prefix / "share/icons/hicolor/64x64/apps/prowl.png";
  ASSERT_TRUE(fs::exists(icon));
  std::ifstream png(icon, std::ios::binary);
  char signature[4] = {};
  png.read(signature, 4);
  EXPECT_EQ(std::string(signature + 1, 3), "PNG");

  // The installed game plays from its own content: a scene only the copy
  // has is found.
  std::ofstream(prefix / "share/prowl/content/scenes.json") << R"({"scenes": ["OnlyInstalled"]})";
  std::ofstream(prefix / "share/prowl/content/scenes/OnlyInstalled.json") << R"({"objects": []})";
  const ProcessResult run =
      RunProcess((prefix / "bin/prowl").string(),
                 {"--headless", "--scene", "OnlyInstalled", "--data-dir", (folder.Path() / "data").string()});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("Ran scene \"OnlyInstalled\""), std::string::npos) << run.out << run.err;
}

TEST(Recording, AWindowRunInRealTimeReplaysHeadlessToTheSameSceneAndStore) {
  TempFolder folder("prowl-record");
  const fs::path script = folder.Path() / "play.timeline";
  const fs::path recording = folder.Path() / "bug-report.timeline";
  // The player starts the mission, walks and swings right, runs, attacks,
  // steers with the gamepad's stick and jumps.
  std::ofstream(script) << "0.3 call QuestManager/QuestManager.StartGame\n0.5 axis Vertical 1\n"
                           "0.5 axis Horizontal 0.8\n1.0 axis Horizontal 0\n1.2 key R tap\n"
                           "1.5 pointer down 640 360\n1.9 pointer up 640 360\n2.0 pad leftx 0.7\n"
                           "2.4 pad leftx 0\n2.6 key Space tap\n";
  const ProcessResult window =
      RunUnderXvfb(PROWL_BINARY, {"--scene", "Jungle", "--data-dir", (folder.Path() / "player").string(), "--set-pref",
                                  "Score=50", "--input", script.string(), "--record", recording.string(), "--seconds",
                                  "3", "--dump", "scene", "--dump", "prefs"});
  ASSERT_EQ(window.status, 0) << window.err;
  // The developer's replay: another, empty data folder and no other option.
  const ProcessResult replay =
      RunProcess(PROWL_BINARY, {"--headless", "--scene", "Jungle", "--data-dir", (folder.Path() / "developer").string(),
                                "--input", recording.string(), "--dump", "scene", "--dump", "prefs"});
  ASSERT_EQ(replay.status, 0) << replay.err;
  const nlohmann::json played = nlohmann::json::parse(window.out);
  const nlohmann::json replayed = nlohmann::json::parse(replay.out);
  // A loaded machine draws few frames in the three seconds; a handful shows real-time frames.
  EXPECT_GT(played["scene"]["time"]["frameCount"].get<int>(), 5) << "real-time frames, each of its own length";
  EXPECT_EQ(played["prefs"]["Score"]["value"], 50) << "the player's store went into the recording";
  EXPECT_TRUE(played["prefs"] == replayed["prefs"]);
  EXPECT_TRUE(played["scene"] == replayed["scene"]) << "the scene dumps differ";
  if (played["scene"] != replayed["scene"]) {
    std::ofstream(fs::path(testing::TempDir()) / "prowl-record-played.json") << played["scene"].dump(1);
    std::ofstream(fs::path(testing::TempDir()) / "prowl-record-replayed.json") << replayed["scene"].dump(1);
  }
}

}  // namespace
}  // namespace prowl::e2e
