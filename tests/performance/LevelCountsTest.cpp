// The counts behind the frame-time and load budgets, on the game's own level
// scenes: draw calls per frame, no frame that searches every component, no
// heap allocation in a steady frame, and a scene loaded over itself leaving
// only its own objects.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "missions/QuestManager.h"
#include "missions/StoredKeys.h"
#include "performance/AllocationCounter.h"
#include "platform/core/World.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/AssetRegistry.h"
#include "platform/scene/SceneManager.h"

namespace prowl::test {
namespace {

constexpr double kFrame = 1.0 / 64.0;

class LevelCounts : public ::testing::TestWithParam<std::string> {
 protected:
  LevelCounts() { Prefs::Of(world).SetInt(stored::kCurrentQuest, 0); }
  ~LevelCounts() override { world.RemoveSceneObjects(); }
  void Load() {
    ContentError error;
    ASSERT_TRUE(SceneManager::Of(world).LoadNow(GetParam(), error)) << error.Message();
  }
  // Loaded, first frame run, the mission started and under way, its opening
  // over (the start banner flies in, holds, flies off and goes: 3.6 s).
  void Play() {
    Load();
    world.Step(kFrame);
    QuestManager* director = world.FindFirstComponent<QuestManager>();
    ASSERT_NE(director, nullptr);
    director->StartGame();
    world.StepFrames(256, kFrame);
  }

  World world{7};
};

TEST_P(LevelCounts, AFrameInPlayStaysUnderItsDrawCallsAndSearchesNoComponents) {
  Play();
  const uint64_t scans = world.ComponentScans();
  world.StepFrames(30, kFrame);
  EXPECT_EQ(world.ComponentScans(), scans) << "a frame searched every component of the world";
  const FrameStats& stats = world.FindSystem<RenderSystem>()->LastFrameStats();
  EXPECT_GT(stats.drawCalls, 0);
  EXPECT_LE(stats.drawCalls, 300);
}

// Two seconds of play once the level runs (the briefing typing out, the HUD
// and minimap drawn, physics, animation and rendering stepped) without one
// heap allocation.
TEST_P(LevelCounts, SteadyFramesInPlayAllocateNothing) {
  Play();
  int allocating = 0;
  uint64_t total = 0;
  for (int frame = 0; frame < 120; ++frame) {
    const uint64_t before = HeapAllocations();
    world.Step(kFrame);
    const uint64_t made = HeapAllocations() - before;
    allocating += made > 0;
    total += made;
  }
  EXPECT_EQ(total, 0u) << "in " << allocating << " of 120 frames";
}

TEST_P(LevelCounts, LoadingTheLevelOverItselfLeavesItsOwnObjectCount) {
  Load();
  world.Step(kFrame);
  const size_t count = world.Objects().size();
  Load();
  world.Step(kFrame);
  EXPECT_EQ(world.Objects().size(), count);
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelCounts, ::testing::Values("Jungle", "Desert"),
                         [](const auto& test) { return test.param; });

}  // namespace
}  // namespace prowl::test
