// Costs of the front end's scenes, read from the content folder: loading
// "MainMenu" (the stage, the spider and every panel) or "Loading" into a
// fresh world, and one headless frame of the open skin shop.

#include <benchmark/benchmark.h>

#include <memory>

#include "frontend/gameStartPoint.h"
#include "platform/core/World.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/SceneManager.h"

namespace prowl {
namespace {

constexpr double kFrame = 1.0 / 60.0;
const char* const kScenes[] = {"MainMenu", "Loading"};

std::unique_ptr<World> LoadScene(const char* scene) {
  auto world = std::make_unique<World>(7);
  ContentError error;
  if (!SceneManager::Of(*world).LoadNow(scene, error)) return nullptr;
  return world;
}

void BM_LoadFrontEndSceneIntoANewWorld(benchmark::State& state) {
  Prefs::OpenInMemory();
  const char* scene = kScenes[state.range(0)];
  state.SetLabel(scene);
  for (auto _ : state) {
    std::unique_ptr<World> world = LoadScene(scene);
    if (!world) {
      state.SkipWithError("the scene did not load");
      break;
    }
    benchmark::DoNotOptimize(world.get());
  }
  Prefs::CloseInstance();
}
BENCHMARK(BM_LoadFrontEndSceneIntoANewWorld)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_SkinShopFrame(benchmark::State& state) {
  Prefs::OpenInMemory().SetInt("Policy", 2);
  std::unique_ptr<World> world = LoadScene("MainMenu");
  gameStartPoint* panels = world ? world->FindFirstComponent<gameStartPoint>() : nullptr;
  if (!panels) {
    state.SkipWithError("MainMenu has no panel switch");
    Prefs::CloseInstance();
    return;
  }
  world->Step(kFrame);
  panels->gotoInApp();
  world->StepFrames(10, kFrame);
  for (auto _ : state) world->Step(kFrame);
  Prefs::CloseInstance();
}
BENCHMARK(BM_SkinShopFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace prowl
