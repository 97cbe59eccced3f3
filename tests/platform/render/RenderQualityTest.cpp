/*
 * Checks how the render system picks its quality level from the configured list, a stored
 * preference and calls to SetQuality. The config and the prefs are provided to a world first, and
 * the render system is asked for afterwards. Small hand-written lists cover the choice, the limits
 * and the fallback; the last test loads the real config directory instead.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/core/World.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/Config.h"

namespace prowl {
namespace {

// The high level asks for values outside the limits on purpose: 9 cascades and a 10 pixel map.
const Json kLevels = Json::parse(R"({"default": "medium", "levels": [
  {"name": "low"}, {"name": "medium", "shadowCascades": 1, "blobShadows": false},
  {"name": "high", "shadowCascades": 9, "shadowMapSize": 10}]})");

class Quality : public ::testing::Test {
 protected:
  // Call it before Render(), so that the config and the prefs are there when the system looks for
  // its levels.
  void Use(const Json& quality) {
    std::string error;
    ASSERT_TRUE(config.Set("render.quality", quality, error)) << error;
    world.Provide(config);
    world.Provide(prefs);
  }
  RenderSystem& Render() { return world.System<RenderSystem>(); }

  // Declared before the world, and so destroyed after it: the world is given both by reference to
  // use.
  Config config;
  Prefs prefs;  // in memory
  World world;
};

// A stored name has to match a level exactly. "ultra" is not in the list and "LOW" differs in
// case, so both fall back to the configured default, medium.
TEST_F(Quality, TheStoredChoiceWinsOverTheDefaultWhenItNamesALevel) {
  struct Case {
    const char* stored;
    const char* used;
  } cases[] = {{"", "medium"}, {"high", "high"}, {"ultra", "medium"}, {"LOW", "medium"}};
  std::string error;
  ASSERT_TRUE(config.Set("render.quality", kLevels, error)) << error;
  for (const Case& c : cases) {
    // A new world for each case, so no level chosen earlier carries over.
    World fresh;
    Prefs store;
    if (*c.stored) store.SetString(RenderSystem::kQualityPref, c.stored);
    fresh.Provide(config);
    fresh.Provide(store);
    EXPECT_EQ(fresh.System<RenderSystem>().Quality(), c.used) << "stored " << c.stored;
  }
}

TEST_F(Quality, SettingALevelUsesAndStoresIt_AnUnknownOneChangesNothing) {
  Use(kLevels);
  EXPECT_EQ(Render().QualityLevels(), (std::vector<std::string>{"low", "medium", "high"}));
  Render().SetQuality("high");
  EXPECT_EQ(Render().Quality(), "high");
  EXPECT_EQ(prefs.GetString(RenderSystem::kQualityPref), "high");
  Render().SetQuality("ultra");
  EXPECT_EQ(Render().Quality(), "high");
  // The refused name must not reach the prefs either, or the next start would look for a level
  // that does not exist.
  EXPECT_EQ(prefs.GetString(RenderSystem::kQualityPref), "high");
  // Out-of-range values are pulled into range.
  EXPECT_EQ(Render().CurrentQuality().shadowCascades, 2);
  // The 9 cascades come down to 2 and the map size goes up from 10 to 256.
  EXPECT_EQ(Render().CurrentQuality().shadowMapSize, 256);
}

// Three ways to fail: a field of the wrong type, an empty list and no list at all. Each leaves a
// single level named low, without shadow cascades.
TEST_F(Quality, BrokenOrMissingLevelsGiveThePlainLookOnly) {
  for (const Json& broken : {Json::parse(R"({"levels": [{"name": "low", "sway": "yes"}]})"),
                             Json::parse(R"({"levels": []})"), Json::parse(R"({"default": "x"})")}) {
    Config own;
    std::string error;
    ASSERT_TRUE(own.Set("render.quality", broken, error));
    World fresh;
    fresh.Provide(own);
    EXPECT_EQ(fresh.System<RenderSystem>().QualityLevels(), std::vector<std::string>{"low"}) << broken.dump();
    EXPECT_EQ(fresh.System<RenderSystem>().CurrentQuality().shadowCascades, 0);
  }
}

TEST(QualityContent, LowIsThePlainLookAndTheLevelsGoUpFromIt) {
  Config config;
  std::string error;
  ASSERT_TRUE(config.Load(std::filesystem::path(PROWL_SOURCE_DIR) / "content" / "config", error)) << error;
  World world;
  world.Provide(config);
  RenderSystem& render = world.System<RenderSystem>();
  EXPECT_EQ(render.QualityLevels(), (std::vector<std::string>{"low", "medium", "high"}));
  EXPECT_EQ(render.Quality(), "low");
  // A default-built level is the plain look. Comparing the written fields covers the whole record,
  // so a field added later is compared too.
  const QualityLevel plain;
  EXPECT_EQ(WriteFields(RecordTypeOf<QualityLevel>(), &render.CurrentQuality()),
            WriteFields(RecordTypeOf<QualityLevel>(), &plain));
  render.SetQuality("medium");
  EXPECT_EQ(render.CurrentQuality().shadowCascades, 1);
  render.SetQuality("high");
  EXPECT_EQ(render.CurrentQuality().shadowCascades, 2);
}

}  // namespace
}  // namespace prowl
