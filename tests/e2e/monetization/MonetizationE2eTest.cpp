// Ads played through the real prowl executable on the game's content. Offline
// on a fresh device, with only the AdMob rewarded unit remembered, the shop's
// video offer pays 1000 per video watched and the watch button stays lit
// while the next video is ready; under Xvfb a paused level shows its banner.

#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "RunProcess.h"
#include "SceneDump.h"
#include "WindowShot.h"

namespace prowl::e2e {
namespace {

using Json = nlohmann::json;
namespace fs = std::filesystem;

// Both tests run the game binary as a child process on a timeline file and judge only what it
// leaves behind. The headless test parses the JSON dump printed on standard output, and the window
// test counts coloured pixels in a picture of the last state. The simulated ad network is steered
// through --set overrides and the remembered ad unit through --set-pref, so neither test depends
// on a real network. The fixture must have emptied the folder before the run starts, because the
// game's data folder lies inside it.
std::string Timeline(const std::string& name) { return std::string(PROWL_MONETIZATION_TIMELINES) + "/" + name; }

class Ads : public ::testing::Test {
 protected:
  void SetUp() override {
    // The running test's name is part of the folder name, so the two tests never share saved data.
    folder = fs::temp_directory_path() /
             ("prowl-e2e-ads-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // An interrupted run leaves its folder behind, and an old Score or ad unit in it would spoil
    // the fresh device. Removing a path that does not exist is not an error.
    fs::remove_all(folder);
    fs::create_directories(folder);
  }
  void TearDown() override { fs::remove_all(folder); }

  fs::path folder;
};

// The run lasts 16 s at 1/64 s a frame, 1024 frames. That leaves room for a 0.5 s load and a 2 s
// show, twice over, and for the load that follows the second video.
TEST_F(Ads, TwoRewardedVideosWatchedInTheShopPayTwoThousandAndTheNextVideoIsReady) {
  const ProcessResult result = RunProcess(PROWL_BINARY, {"--headless",
                                                         "--content",
                                                         PROWL_GAME_CONTENT,
                                                         "--scene",
                                                         "MainMenu",
                                                         "--dt",
                                                         "0.015625",
                                                         "--seconds",
                                                         "16",
                                                         "--data-dir",
                                                         (folder / "data").string(),
                                                         "--set-pref",
                                                         "ID_1=u-rew",
                                                         "--set",
                                                         "net.reachability=unreachable",
                                                         "--set",
                                                         "adnetworks.networks.admob.fillRate=1",
                                                         "--set",
                                                         "adnetworks.networks.admob.loadLatency=0.5",
                                                         "--set",
                                                         "adnetworks.networks.admob.showSeconds=2",
                                                         "--input",
                                                         Timeline("rewarded.timeline"),
                                                         "--dump",
                                                         "prefs",
                                                         "--dump",
                                                         "sdk",
                                                         "--dump",
                                                         "scene"});
  ASSERT_EQ(result.status, 0) << result.err;
  // With exceptions turned off, bad output becomes a discarded value, so the next check can print
  // the text instead of the test ending in a throw.
  const Json dump = Json::parse(result.out, nullptr, false);
  ASSERT_FALSE(dump.is_discarded()) << result.out;

  // Two videos at 1000 each give 2000; a handler subscribed twice would give 4000.
  EXPECT_EQ(dump["prefs"]["Score"]["value"], 2000) << "one grant per video, the reward handler subscribed once";

  const Json& sdk = dump["sdk"];
  // One load at the start plus one for each of the two videos opened. The check is fatal because
  // entries 0 to 2 are read below.
  ASSERT_EQ(sdk["adLoads"].size(), 3u) << sdk["adLoads"].dump(1);
  for (const Json& load : sdk["adLoads"]) {
    EXPECT_EQ(load["network"], "admob");
    EXPECT_EQ(load["format"], "rewardedVideo");
    EXPECT_EQ(load["unit"], "u-rew");
  }
  // The tolerance is just over one frame of 0.015625 s, so a request one frame early or late still
  // passes.
  EXPECT_NEAR(sdk["adLoads"][0]["requestedAt"].get<double>(), 1.0, 0.016)
      << "at 1 s; the second set-up loads nothing more";
  ASSERT_EQ(sdk["adShows"].size(), 2u) << sdk["adShows"].dump(1);
  for (const Json& show : sdk["adShows"]) EXPECT_EQ(show["outcome"], "watched");
  // Each opening video loads the next.
  EXPECT_GE(sdk["adLoads"][1]["requestedAt"].get<double>(), sdk["adShows"][0]["shownAt"].get<double>());
  EXPECT_GE(sdk["adLoads"][2]["requestedAt"].get<double>(), sdk["adShows"][1]["shownAt"].get<double>());
  EXPECT_TRUE(sdk["banners"].empty());

  const Json& scene = dump["scene"];
  const Json* root = FindObject(scene, "Monetization");
  ASSERT_NE(root, nullptr);
  EXPECT_TRUE((*root)["kept"].get<bool>());
  const Json* sequencer = FindComponent(*root, "AdsSequence");
  ASSERT_NE(sequencer, nullptr);
  EXPECT_TRUE((*sequencer)["fields"]["runRewarded"].get<bool>());
  EXPECT_EQ(scene["AdsSequence"]["markers"]["AdmobRewardLoaded"], "Loaded");
  EXPECT_EQ(scene["AdsSequence"]["Internet_Available"], false);
  const Json* panel = FindObject(scene, "Canvas/Shop/VideoPanel");
  ASSERT_NE(panel, nullptr);
  // The panel is closed by the end of the run, yet its button is still in the dump, so the check
  // below reads the button's field and not whether it can be seen.
  EXPECT_FALSE((*panel)["active"].get<bool>());
  const Json* watch = FindObject(scene, "Canvas/Shop/VideoPanel/Box/Watch");
  ASSERT_NE(watch, nullptr);
  const Json* button = FindComponent(*watch, "Button");
  ASSERT_NE(button, nullptr);
  EXPECT_TRUE((*button)["fields"]["interactable"].get<bool>());
}

// ---- the window, under Xvfb ----

bool BannerDark(Rgb c) { return c.r < 45 && c.g < 45 && c.b < 50 && c.b >= c.r; }
bool LabelWhite(Rgb c) { return c.r > 200 && c.g > 200 && c.b > 200; }

TEST_F(Ads, APausedLevelShowsItsBannerBesideThePausePanel) {
  const WindowShot shot = RunInWindow(
      PROWL_BINARY,
      {"--content", PROWL_GAME_CONTENT, "--scene", "MainMenu", "--dt", "0.015625", "--seconds", "17", "--data-dir",
       (folder / "data").string(), "--set-pref", "ID_2=ca-app-pub-1111111111111111/2222222222", "--set",
       "adnetworks.networks.admob.fillRate=1", "--input", Timeline("paused-banner.timeline")},
      folder / "paused.png");
  ASSERT_TRUE(shot.error.empty()) << shot.error << shot.process.err;
  // The boxes below are fixed pixel positions, which mean nothing in a window of another size.
  ASSERT_EQ(shot.picture.width, 1280);
  // The fixed banner: 250 x 50 at (30, 250), a dark strip with its white label.
  const int area = 250 * 50;
  // The box runs from x 30 to 280 and y 250 to 300, 12500 pixels, so more than 6250 must be dark.
  // The other half leaves room for the label.
  EXPECT_GT(shot.Count(30, 250, 280, 300, BannerDark), area / 2);
  EXPECT_GT(shot.Count(30, 250, 280, 300, LabelWhite), 40);
  // A box of the same size directly underneath shows that the white counted above belongs to the
  // banner and not to something spread over that part of the screen.
  EXPECT_LT(shot.Count(30, 300, 280, 350, LabelWhite), 10) << "below it, the dimmed mission panel has no white";
}

}  // namespace
}  // namespace prowl::e2e
