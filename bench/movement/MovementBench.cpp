// Movement costs: one headless frame of a level with 60 creatures walking on
// a terrain with their motors, and the player's full set (motor, input
// controller, state-machine driver, camera).

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "movement/ARPGcameraC.h"
#include "movement/CharacterMotorC.h"
#include "movement/PlayerInputControllerC.h"
#include "platform/core/World.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/MeshRecipes.h"

namespace prowl {
namespace {

// Both benchmarks build a Level, add creatures to it, run 120 untimed frames and then time single
// steps. Level's constructor prepares physics, a fixed set of virtual inputs and the terrain, so
// creatures are added to a world that already has its ground. The enemies get their direction
// written straight into the motor, while the player's is left to its input controller.
constexpr double kFrame = 1.0 / 60.0;

struct Level {
  World world;
  Level() {
    world.System<PhysicsWorld>();
    InputSystem& input = world.System<InputSystem>();
    for (const char* axis : {"Horizontal", "Mouse X", "Mouse Y", "Mouse ScrollWheel"}) {
      input.SetVirtualAxis(InputSystem::kTimelineSource, axis, 0.f);
    }
    // Vertical is held at 1 and the other axes at 0 with the buttons up, which gives the player a
    // steady input on one axis.
    input.SetVirtualAxis(InputSystem::kTimelineSource, "Vertical", 1.f);
    for (const char* button : {"Jump", "Fire1", "Fire2"}) input.SetVirtualButton(InputSystem::kTimelineSource, button, false);
    TerrainRecipe recipe;
    recipe.size = {200.f, 200.f};
    recipe.resolution = 64;
    recipe.height = 8.f;
    auto& ground = world.CreateObject("Terrain").AddComponent<MeshCollider>();
    auto mesh = std::make_shared<Mesh>(MakeTerrain(recipe));
    mesh->SetName("terrain");
    ground.mesh = AssetRef<Mesh>(mesh);
  }
  CharacterMotorC& Creature(const Vec3& at, const char* tag) {
    SceneObject& object = world.CreateObject("Creature");
    object.SetTag(tag);
    object.GetTransform().SetPosition(at);
    auto& capsule = object.AddComponent<CharacterController>();
    // A centre at half the height puts the capsule's bottom at the object's own position.
    capsule.center = Vec3(0.f, 0.5f, 0.f);
    capsule.height = 1.f;
    capsule.radius = 0.4f;
    return object.AddComponent<CharacterMotorC>();
  }
};

void BM_LevelFrameWith60Motors(benchmark::State& state) {
  Level level;
  for (int i = 0; i < 60; ++i) {
    // A grid of ten columns and six rows, 12 apart: creature 37 stands at x 124, z 76.
    const float x = 40.f + 12.f * static_cast<float>(i % 10);
    const float z = 40.f + 12.f * static_cast<float>(i / 10);
    CharacterMotorC& motor = level.Creature(Vec3(x, 12.f, z), "Enemy");
    // The index serves as an angle in radians, which spreads the headings around the circle.
    motor.inputMoveDirection = SafeNormalize(Vec3(std::sin(static_cast<float>(i)), 0.f, std::cos(static_cast<float>(i))));
  }
  level.world.StepFrames(120, kFrame);  // all of them on the ground and walking
  for (auto _ : state) level.world.Step(kFrame);
}
BENCHMARK(BM_LevelFrameWith60Motors)->Unit(benchmark::kMicrosecond);

void BM_PlayerFrame(benchmark::State& state) {
  Level level;
  CharacterMotorC& motor = level.Creature(Vec3(100.f, 12.f, 100.f), "Player");
  motor.Object().AddComponent<PlayerInputControllerC>();
  level.world.CreateObject("Camera").AddComponent<ARPGcameraC>();
  // Two simulated seconds for the drop from y 12.
  level.world.StepFrames(120, kFrame);
  for (auto _ : state) level.world.Step(kFrame);
}
BENCHMARK(BM_PlayerFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace prowl
