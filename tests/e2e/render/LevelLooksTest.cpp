// Both levels in the game window (Xvfb, Mesa llvmpipe) at every graphics
// quality level, a few seconds into the first mission as a player sees it:
// no GL error, the dump naming the level in use, and the pictures checked by
// region against the plain ("low") picture of the same frame: at the levels
// with sun shadows the ground beside the spider is shaded while open ground
// stays sunlit.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>

#include "../WindowShot.h"
#include "support/TempFolder.h"

namespace prowl {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

struct LevelShot {
  e2e::WindowShot shot;
  Json dump;
};

float Luma(e2e::Rgb c) {
  return 0.299f * static_cast<float>(c.r) + 0.587f * static_cast<float>(c.g) + 0.114f * static_cast<float>(c.b);
}

class LevelLooks : public ::testing::TestWithParam<const char*> {
 protected:
  // The scene four seconds into the walk of tests/e2e/jungle-walk.timeline.
  const LevelShot& At(const std::string& quality) {
    auto& slot = shots[quality];
    if (slot) return *slot;
    const fs::path folder = temp.Path() / quality;
    fs::create_directories(folder);
    slot = std::make_unique<LevelShot>();
    slot->shot = e2e::RunInWindow(
        PROWL_EXECUTABLE,
        {"--scene", GetParam(), "--seconds", "4", "--dt", "0.015625", "--input",
         std::string(PROWL_SOURCE_DIR) + "/tests/e2e/jungle-walk.timeline", "--data-dir", (folder / "data").string(),
         "--set-pref", "settings.graphicsQuality=" + quality, "--dump", "scene"},
        folder / "shot.png");
    slot->dump = Json::parse(slot->shot.process.out, nullptr, false);
    return *slot;
  }

  TempFolder temp{"prowl-level-looks"};
  std::map<std::string, std::unique_ptr<LevelShot>> shots;
};

// The ground around the spider, clear of the on-screen controls.
constexpr int kLeft = 300, kTop = 400, kRight = 770, kBottom = 720;

// One run per level (each a few tens of seconds under llvmpipe), so one test.
TEST_P(LevelLooks, EveryLevelDrawsCleanlyAndSunShadowsShadeTheGroundBesideTheSpiderLeavingOpenGroundLit) {
  for (const char* quality : {"low", "medium", "high"}) {
    const LevelShot& run = At(quality);
    ASSERT_TRUE(run.shot.error.empty()) << quality << ": " << run.shot.error;
    EXPECT_EQ(run.shot.process.err.find("GL error"), std::string::npos) << run.shot.process.err;
    ASSERT_FALSE(run.dump.is_discarded()) << run.shot.process.out;
    EXPECT_EQ(run.dump["render"]["quality"], quality);
    EXPECT_LE(run.dump["render"]["lastFrame"]["drawCalls"].get<int>(), 300) << quality;
    EXPECT_GT(run.shot.DistinctColours(7), 200) << quality;
  }
  // The same frame without and with the sun's shadow maps.
  const LevelShot& plain = At("low");
  const LevelShot& shaded = At("medium");
  const auto isGround = [&](e2e::Rgb c) {
    return std::string(GetParam()) == "Jungle" ? c.g > c.r + 10 && c.g > c.b + 10 : c.r > c.b + 40;
  };
  int ground = 0, darkened = 0, sunlit = 0;
  for (int y = kTop; y < kBottom; y += 2) {
    for (int x = kLeft; x < kRight; x += 2) {
      const e2e::Rgb before = plain.shot.At(x, y), after = shaded.shot.At(x, y);
      if (!isGround(before)) continue;
      ++ground;
      const float ratio = Luma(after) / std::max(Luma(before), 1.f);
      darkened += ratio < 0.72f;
      sunlit += ratio > 0.85f && ratio < 1.35f;
    }
  }
  ASSERT_GT(ground, 10000);
  EXPECT_GT(darkened, 250) << "of " << ground << " ground samples, in the shadow";
  EXPECT_GT(sunlit, ground / 2) << "of " << ground << " ground samples, sunlit as before";
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelLooks, ::testing::Values("Jungle", "Desert"));

}  // namespace
}  // namespace prowl
