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

void BM_ColdLoadLevelAndFirstFrame(benchmark::State& state) {
  Prefs::OpenInMemory();
  const char* scene = kLevels[state.range(0)];
  state.SetLabel(scene);
  const std::filesystem::path content = AssetRegistry::Instance().ContentRoot();
  for (auto _ : state) {
    state.PauseTiming();
    auto registry = std::make_unique<AssetRegistry>(content);
    AssetRegistry::SetInstance(registry.get());
    state.ResumeTiming();
    std::unique_ptr<World> world = LoadLevel(scene);
    if (!world) {
      state.SkipWithError("the level scene did not load");
      break;
    }
    world->Step(kFrame);
    state.PauseTiming();
    world.reset();
    AssetRegistry::SetInstance(nullptr);
    registry.reset();
    state.ResumeTiming();
  }
  AssetRegistry::SetInstance(nullptr);
  Prefs::CloseInstance();
}
BENCHMARK(BM_ColdLoadLevelAndFirstFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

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

// The frame a player mostly sees: the spider walking and turning, the camera
// following it, the mission's interface up.
void BM_JungleFrameRunning(benchmark::State& state) {
  Prefs::OpenInMemory().SetInt(stored::kCurrentQuest, 0);
  auto world = std::make_unique<World>(7);
  // The controls are there from the start, as the runner's input timeline sets them.
  InputSystem& input = world->System<InputSystem>();
  input.SetVirtualAxis(InputSystem::kTimelineSource, "Vertical", 1.f);
  input.SetVirtualAxis(InputSystem::kTimelineSource, "Horizontal", 0.3f);
  for (const char* axis : {"Mouse X", "Mouse Y", "Mouse ScrollWheel"}) input.SetVirtualAxis(InputSystem::kTimelineSource, axis, 0.f);
  for (const char* button : {"Jump", "Fire1", "Fire2"}) input.SetVirtualButton(InputSystem::kTimelineSource, button, false);
  ContentError error;
  QuestManager* director = SceneManager::Of(*world).LoadNow("Jungle", error) ? world->FindFirstComponent<QuestManager>() : nullptr;
  if (!director) {
    state.SkipWithError("Jungle has no mission director");
    Prefs::CloseInstance();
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
  Prefs::CloseInstance();
}
BENCHMARK(BM_JungleFrameRunning)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace prowl
