// Costs of the game's own level scenes, read from the content folder: loading
// "Jungle" or "Desert" into a fresh world, and one headless frame of mission 0
// in play (the director, the creature, the interface and physics).

#include <benchmark/benchmark.h>

#include <memory>

#include "missions/QuestManager.h"
#include "missions/StoredKeys.h"
#include "platform/core/World.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/SceneManager.h"

namespace prowl {
namespace {

constexpr double kFrame = 1.0 / 60.0;
const char* const kLevels[] = {"Jungle", "Desert"};

std::unique_ptr<World> LoadLevel(const char* scene) {
  auto world = std::make_unique<World>(7);
  ContentError error;
  if (!SceneManager::Of(*world).LoadNow(scene, error)) return nullptr;
  return world;
}

void BM_LoadLevelIntoANewWorld(benchmark::State& state) {
  Prefs::OpenInMemory();
  const char* scene = kLevels[state.range(0)];
  state.SetLabel(scene);
  for (auto _ : state) {
    std::unique_ptr<World> world = LoadLevel(scene);
    if (!world) {
      state.SkipWithError("the level scene did not load");
      break;
    }
    benchmark::DoNotOptimize(world.get());
  }
  Prefs::CloseInstance();
}
BENCHMARK(BM_LoadLevelIntoANewWorld)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_JungleFrameInPlay(benchmark::State& state) {
  Prefs::OpenInMemory().SetInt(stored::kCurrentQuest, 0);
  std::unique_ptr<World> world = LoadLevel("Jungle");
  QuestManager* director = world ? world->FindFirstComponent<QuestManager>() : nullptr;
  if (!director) {
    state.SkipWithError("Jungle has no mission director");
    Prefs::CloseInstance();
    return;
  }
  world->Step(kFrame);
  director->StartGame();
  world->StepFrames(60, kFrame);
  for (auto _ : state) world->Step(kFrame);
  Prefs::CloseInstance();
}
BENCHMARK(BM_JungleFrameInPlay)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace prowl
