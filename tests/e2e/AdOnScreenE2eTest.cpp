// A shown ad as a person sees it: the test runner's AdShow scene in a window
// under Xvfb loads an AdMob ad and shows it; the screenshot must hold the
// labelled house ad over the whole scene, its countdown and its close and
// click-through buttons. Once a real-time run (no --dt: the SDK stand-ins
// count real seconds), once a --dt run on the frames' clock.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "WindowShot.h"
#include "support/TempFolder.h"

namespace prowl::e2e {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

struct AdCase {
  const char* name;
  const char* object;              // the AdShowcase switched on
  std::vector<std::string> clock;  // extra arguments: the run's length and frame length
  const char* timing;              // of the SDK stand-ins, in --dump sdk
  const char* format;
};

const AdCase kCases[] = {
    {"InterstitialInRealTime", "Interstitial", {"--seconds", "1.5"}, "realtime", "interstitial"},
    {"RewardedOnTheFrameClock", "Rewarded", {"--dt", "0.015625", "--seconds", "1"}, "simulated", "rewardedVideo"},
};

void PrintTo(const AdCase& c, std::ostream* os) { *os << c.name; }

class AdOnScreen : public ::testing::TestWithParam<AdCase> {
 protected:
  void SetUp() override { folder = tempFolder.Path(); }

  TempFolder tempFolder{"prowl-ad"};
  fs::path folder;
};

const auto kHouseAd = [](Rgb c) { return std::abs(c.r - 41) < 8 && std::abs(c.g - 31) < 8 && std::abs(c.b - 56) < 8; };
const auto kSceneGreen = [](Rgb c) {
  return std::abs(c.r - 32) < 8 && std::abs(c.g - 64) < 8 && std::abs(c.b - 32) < 8;
};
const auto kYellowText = [](Rgb c) { return c.r > 180 && c.g > 150 && c.b < 90; };
const auto kWhiteText = [](Rgb c) { return c.r > 200 && c.g > 200 && c.b > 200; };
const auto kButtonDark = [](Rgb c) { return c.r < 30 && c.g < 30 && c.b < 40; };

TEST_P(AdOnScreen, CoversTheSceneWithTheLabelledHouseAdItsCountdownAndCloseButton) {
  const AdCase& c = GetParam();
  std::vector<std::string> args = {"--content",  PROWL_E2E_CONTENT,
                                   "--data-dir", (folder / "data").string(),
                                   "--scene",    "AdShow",
                                   "--call",     std::string(c.object) + "/SceneObject.SetActive=true",
                                   "--set",      "adnetworks.networks.admob.fillRate=1",
                                   "--set",      "adnetworks.networks.admob.loadLatency=0.25",
                                   "--dump",     "sdk"};
  args.insert(args.end(), c.clock.begin(), c.clock.end());
  const WindowShot shot = RunInWindow(PROWL_E2E_BINARY, args, folder / "shot.png");
  ASSERT_TRUE(shot.error.empty()) << shot.error;
  EXPECT_EQ(shot.process.err.find("GL error"), std::string::npos) << shot.process.err;

  const Json sdk = Json::parse(shot.process.out, nullptr, false);
  ASSERT_FALSE(sdk.is_discarded()) << shot.process.out;
  EXPECT_EQ(sdk["timing"], c.timing);
  EXPECT_EQ(sdk["adOnScreen"], true);
  ASSERT_EQ(sdk["adShows"].size(), 1u) << sdk.dump(2);
  EXPECT_EQ(sdk["adShows"][0]["format"], c.format);
  EXPECT_EQ(sdk["adShows"][0]["outcome"], "showing");

  ASSERT_EQ(shot.picture.width, 1280);
  ASSERT_EQ(shot.picture.height, 720);
  // The ad covers the whole screen: house-ad colour everywhere between its
  // texts and buttons, and nothing of the scene's green left.
  EXPECT_EQ(shot.Count(0, 0, 1280, 720, kSceneGreen), 0);
  EXPECT_GT(shot.Count(0, 100, 1280, 220, kHouseAd), 1280 * 120 * 9 / 10);
  EXPECT_GT(shot.Count(0, 650, 1280, 720, kHouseAd), 1280 * 70 * 9 / 10);
  // The "AD · AdMob · ..." badge at the top left.
  EXPECT_GT(shot.Count(24, 24, 400, 64, kYellowText), 150);
  // Title and line of the house ad in the middle.
  EXPECT_GT(shot.Count(440, 220, 840, 300, kWhiteText), 400);
  // The countdown under them.
  EXPECT_GT(shot.Count(440, 385, 840, 425, kYellowText), 150);
  // The close button at the top right: a dark box with its label.
  EXPECT_GT(shot.Count(1016, 24, 1256, 88, kButtonDark), 240 * 64 / 2);
  EXPECT_GT(shot.Count(1016, 24, 1256, 88, kWhiteText), 60);
  // "Learn more", the click-through, at the bottom.
  EXPECT_GT(shot.Count(480, 550, 800, 630, kButtonDark), 320 * 80 / 2);
  EXPECT_GT(shot.Count(480, 550, 800, 630, kWhiteText), 60);
}

INSTANTIATE_TEST_SUITE_P(Runs, AdOnScreen, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<AdCase>& run) { return std::string(run.param.name); });

}  // namespace
}  // namespace prowl::e2e
