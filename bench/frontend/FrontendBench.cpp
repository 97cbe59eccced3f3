// Costs of the front end's scenes, read from the content folder: loading
// "MainMenu" (the stage, the spider and every panel) or "Loading" into a
// fresh world, and one headless frame of the open skin shop.

#include <benchmark/benchmark.h>

#include <memory>

#include "frontend/gameStartPoint.h"
#include "platform/core/World.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/AssetRegistry.h"
#include "platform/scene/SceneManager.h"

namespace prowl {
namespace {

constexpr double kFrame = 1.0 / 60.0;
const char* const kScenes[] = {"MainMenu", "Loading"};

// What a run hands its world: content (its assets stay built from one world
// to the next) and a store in memory.
struct RunServices {
  AssetRegistry assets{AssetRegistry::SourceContentRoot()};
  Prefs store;
};

std::unique_ptr<World> LoadScene(const char* scene, RunServices& services) {
  auto world = std::make_unique<World>(7);
  world->Provide(services.assets);
  world->Provide(services.store);
  ContentError error;
  if (!SceneManager::Of(*world).LoadNow(scene, error)) return nullptr;
  return world;
}

void BM_LoadFrontEndSceneIntoANewWorld(benchmark::State& state) {
  RunServices services;
  const char* scene = kScenes[state.range(0)];
  state.SetLabel(scene);
  for (auto _ : state) {
    std::unique_ptr<World> world = LoadScene(scene, services);
    if (!world) {
      state.SkipWithError("the scene did not load");
      break;
    }
    benchmark::DoNotOptimize(world.get());
  }
}
BENCHMARK(BM_LoadFrontEndSceneIntoANewWorld)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_SkinShopFrame(benchmark::State& state) {
  RunServices services;
  services.store.SetInt("Policy", 2);
  std::unique_ptr<World> world = LoadScene("MainMenu", services);
  gameStartPoint* panels = world ? world->FindFirstComponent<gameStartPoint>() : nullptr;
  if (!panels) {
    state.SkipWithError("MainMenu has no panel switch");
    return;
  }
  world->Step(kFrame);
  panels->gotoInApp();
  world->StepFrames(10, kFrame);
  for (auto _ : state) world->Step(kFrame);
}
BENCHMARK(BM_SkinShopFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace prowl
