// Costs of the game's own level scenes, read from the content folder: loading
// "Jungle" or "Desert" into a fresh world with the assets cached (warm) and
// what a player waits for, the load from an empty asset registry plus the
// first frame (props scattered, mesh trees built); and one headless frame of
// mission 0 in play (the director, the creature, the interface and physics).

#include <benchmark/benchmark.h>

#include <memory>

#include "missions/QuestManager.h"
#include "missions/StoredKeys.h"
#include "platform/core/World.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/CharacterController.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/AssetRegistry.h"
#include "platform/scene/SceneManager.h"

namespace prowl {
namespace {

constexpr double kFrame = 1.0 / 60.0;
const char* const kLevels[] = {"Jungle", "Desert"};

// What a run hands its world: content (its assets stay built from one world
// to the next) and a store in memory.
struct RunServices {
  AssetRegistry assets{AssetRegistry::SourceContentRoot()};
  Prefs store;
};

std::unique_ptr<World> NewWorld(RunServices& services) {
  auto world = std::make_unique<World>(7);
  world->Provide(services.assets);
  world->Provide(services.store);
  return world;
}

std::unique_ptr<World> LoadLevel(const char* scene, RunServices& services) {
  auto world = NewWorld(services);
  ContentError error;
  if (!SceneManager::Of(*world).LoadNow(scene, error)) return nullptr;
  return world;
}

void BM_LoadLevelIntoANewWorld(benchmark::State& state) {
  RunServices services;
  const char* scene = kLevels[state.range(0)];
  state.SetLabel(scene);
  for (auto _ : state) {
    std::unique_ptr<World> world = LoadLevel(scene, services);
    if (!world) {
      state.SkipWithError("the level scene did not load");
      break;
    }
    benchmark::DoNotOptimize(world.get());
  }
}
BENCHMARK(BM_LoadLevelIntoANewWorld)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_ColdLoadLevelAndFirstFrame(benchmark::State& state) {
  const char* scene = kLevels[state.range(0)];
  state.SetLabel(scene);
  for (auto _ : state) {
    state.PauseTiming();
    auto services = std::make_unique<RunServices>();
    state.ResumeTiming();
    std::unique_ptr<World> world = LoadLevel(scene, *services);
    if (!world) {
      state.SkipWithError("the level scene did not load");
      break;
    }
    world->Step(kFrame);
    state.PauseTiming();
    world.reset();
    services.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ColdLoadLevelAndFirstFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_JungleFrameInPlay(benchmark::State& state) {
  RunServices services;
  services.store.SetInt(stored::kCurrentQuest, 0);
  std::unique_ptr<World> world = LoadLevel("Jungle", services);
  QuestManager* director = world ? world->FindFirstComponent<QuestManager>() : nullptr;
  if (!director) {
    state.SkipWithError("Jungle has no mission director");
    return;
  }
  world->Step(kFrame);
  director->StartGame();
  world->StepFrames(60, kFrame);
  for (auto _ : state) world->Step(kFrame);
}
BENCHMARK(BM_JungleFrameInPlay)->Unit(benchmark::kMicrosecond);

// The frame a player mostly sees: the spider walking and turning, the camera
// following it, the mission's interface up.
void BM_JungleFrameRunning(benchmark::State& state) {
  RunServices services;
  services.store.SetInt(stored::kCurrentQuest, 0);
  auto world = NewWorld(services);
  // The controls are there from the start, as the runner's input timeline sets them.
  InputSystem& input = world->System<InputSystem>();
  input.SetVirtualAxis(InputSystem::kTimelineSource, "Vertical", 1.f);
  input.SetVirtualAxis(InputSystem::kTimelineSource, "Horizontal", 0.3f);
  for (const char* axis : {"Mouse X", "Mouse Y", "Mouse ScrollWheel"})
    input.SetVirtualAxis(InputSystem::kTimelineSource, axis, 0.f);
  for (const char* button : {"Jump", "Fire1", "Fire2"})
    input.SetVirtualButton(InputSystem::kTimelineSource, button, false);
  ContentError error;
  QuestManager* director =
      SceneManager::Of(*world).LoadNow("Jungle", error) ? world->FindFirstComponent<QuestManager>() : nullptr;
  if (!director) {
    state.SkipWithError("Jungle has no mission director");
    return;
  }
  world->Step(kFrame);
  director->StartGame();
  world->StepFrames(60, kFrame);
  SceneObject* player = world->FindWithTag("Player");
  auto* body = player ? player->GetComponent<CharacterController>() : nullptr;
  for (auto _ : state) world->Step(kFrame);
  // Turning, it walks in circles on the level; at the end it is still walking.
  if (!body || glm::length(body->velocity) < 0.2f) state.SkipWithError("the spider did not walk");
}
BENCHMARK(BM_JungleFrameRunning)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace prowl
