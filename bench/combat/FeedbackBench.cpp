// What the combat feedback adds to a frame: 60 characters in front of the
// camera, first bare, then each with a floating health bar (a world-space
// canvas eased by HealthBar1, turned to the camera) and 50 live pop-up
// numbers over them. The difference of the two is the feedback's cost.

#include <benchmark/benchmark.h>

#include <string>

#include "combat/DamagePopupC.h"
#include "combat/StatusC.h"
#include "missions/CameraLookAt.h"
#include "missions/HealthBar1.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace prowl {
namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kCharacters = 60;
constexpr int kPopUps = 50;
constexpr float kLong = 1.0e6f;  // (s) outlasts any run of the benchmark

// Characters on a 10 x 6 grid 10 to 25 m ahead of the camera.
std::vector<StatusC*> Characters(World& world) {
  SceneObject& eye = world.CreateObject("Main Camera");
  eye.SetTag("MainCamera");
  eye.AddComponent<Camera>();
  world.System<UiSystem>();
  std::vector<StatusC*> characters;
  for (int i = 0; i < kCharacters; ++i) {
    SceneObject& body = world.CreateObject("Wolf");
    body.GetTransform().SetPosition(
        {static_cast<float>(i % 10) * 2.f - 9.f, 0.f, 10.f + static_cast<float>(i / 10) * 3.f});
    StatusC& status = body.AddComponent<StatusC>();
    status.maxHealth = 100;
    status.health = 50;
    characters.push_back(&status);
  }
  return characters;
}

void AddFloatingBar(World& world, StatusC& character) {
  SceneObject& bar = world.CreateObject("HealthBar", &character.GetTransform());
  bar.GetTransform().SetLocalPosition({0.f, 1.f, 0.f});
  Canvas& canvas = bar.AddComponent<Canvas>();
  canvas.renderMode = CanvasMode::WorldSpace;
  canvas.worldSize = {0.9f, 0.11f};
  bar.AddComponent<RectTransform>().size = {90.f, 11.f};
  bar.AddComponent<Image>();
  SceneObject& fill = world.CreateObject("Fill", &bar.GetTransform());
  auto& stretch = fill.AddComponent<RectTransform>();
  stretch.anchorMin = {0.f, 0.f};
  stretch.anchorMax = {1.f, 1.f};
  Image& image = fill.AddComponent<Image>();
  image.type = ImageType::Filled;
  bar.AddComponent<HealthBar1>()._healthSlider = Ref<Image>(image);
  bar.AddComponent<CameraLookAt>();
}

void BM_FrameWith60CharactersBare(benchmark::State& state) {
  World world;
  Characters(world);
  world.Step(kFrame);
  for (auto _ : state) world.Step(kFrame);
}
BENCHMARK(BM_FrameWith60CharactersBare)->Unit(benchmark::kMicrosecond);

void BM_FrameWith60FloatingBarsAnd50PopUps(benchmark::State& state) {
  World world;
  const std::vector<StatusC*> characters = Characters(world);
  for (StatusC* character : characters) AddFloatingBar(world, *character);
  for (int i = 0; i < kPopUps; ++i) {
    SceneObject& pop = world.CreateObject("Pop");
    pop.GetTransform().SetPosition(characters[static_cast<size_t>(i)]->GetTransform().Position());
    DamagePopupC& popup = pop.AddComponent<DamagePopupC>();
    popup.duration = kLong;
    popup.SetDamage(std::to_string(10 + i));
  }
  world.Step(kFrame);
  for (auto _ : state) world.Step(kFrame);
  state.counters["texts_drawn"] = static_cast<double>(world.System<UiSystem>().DrawList().Commands().size());
}
BENCHMARK(BM_FrameWith60FloatingBarsAnd50PopUps)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace prowl
