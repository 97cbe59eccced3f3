// Movement costs: one headless frame of a level with 60 creatures walking on
// a terrain with their motors; the player's full set (motor, input
// controller, state-machine driver, camera); and the composite creature frame
// the AI fills: creatures wandering on the Jungle terrain, each with motor and
// controller, a 20-bone animator, a carrier (a trigger that follows it), one
// 40 m ray and one 6 m sphere overlap a frame, among 200 moving triggers in
// the fixed step. Creatures turn back at the edge of the play area, and every
// benchmark fails when they did not stay on the ground.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "movement/ARPGcameraC.h"
#include "movement/CharacterMotorC.h"
#include "movement/PlayerInputControllerC.h"
#include "platform/animation/AnimationClip.h"
#include "platform/animation/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshRecipes.h"
#include "platform/scene/AssetRegistry.h"

namespace prowl {
namespace {

// Both benchmarks build a Level, add creatures to it, run 120 untimed frames and then time single
// steps. Level's constructor prepares physics, a fixed set of virtual inputs and the terrain, so
// creatures are added to a world that already has its ground. The enemies get their direction
// written straight into the motor, while the player's is left to its input controller.
constexpr double kFrame = 1.0 / 60.0;

// Walks its creature straight on, turning a little each frame, and heads
// back toward the middle of the play area once it is near the edge.
class Wander : public Component {
  PROWL_COMPONENT(Wander, Component)
 public:
  Vec3 middle{0.f};
  float reach = 80.f;   // (m) from the middle
  float heading = 0.f;  // (radians)
  float turn = 0.3f;    // (radians a second)
  bool senses = false;  // casts its ray and overlap each frame
  int rayHits = 0;
  int overlapped = 0;

  void Update() override {
    const Vec3 position = GetTransform().Position();
    const Vec3 out = Vec3(position.x - middle.x, 0.f, position.z - middle.z);
    heading += turn * GetWorld().time.DeltaTime();
    if (glm::length(out) > reach) heading = std::atan2(-out.x, -out.z);
    const Vec3 direction(std::sin(heading), 0.f, std::cos(heading));
    GetComponent<CharacterMotorC>()->inputMoveDirection = direction;
    if (!senses) return;
    PhysicsWorld& physics = GetWorld().System<PhysicsWorld>();
    RaycastHit hit;
    rayHits += physics.Raycast(position + Vec3(0.f, 0.5f, 0.f), direction, hit, 40.f, QueryTriggerInteraction::Ignore,
                               &Object());
    // Who is in reach: creatures and carriers, not the ground.
    static const uint32_t notTerrain = ~PhysicsWorld::LayerBit("Terrain");
    overlapped += static_cast<int>(
        physics.OverlapSphere(position, 6.f, QueryTriggerInteraction::Collide, &Object(), notTerrain).size());
  }
};
PROWL_REGISTER_COMPONENT(Wander);

// Circles in the fixed step, like a thrown or swung damage carrier.
class Orbit : public Component {
  PROWL_COMPONENT(Orbit, Component)
 public:
  Vec3 middle{0.f};
  float radius = 5.f, speed = 1.f, angle = 0.f;
  void FixedUpdate() override {
    angle += speed * static_cast<float>(GetWorld().time.fixedDeltaTime);
    GetTransform().SetPosition(middle + Vec3(radius * std::cos(angle), 0.f, radius * std::sin(angle)));
  }
};
PROWL_REGISTER_COMPONENT(Orbit);

void StillInput(World& world) {
  InputSystem& input = world.System<InputSystem>();
  for (const char* axis : {"Horizontal", "Mouse X", "Mouse Y", "Mouse ScrollWheel"}) {
    input.SetVirtualAxis(InputSystem::kTimelineSource, axis, 0.f);
  }
  input.SetVirtualAxis(InputSystem::kTimelineSource, "Vertical", 1.f);
  for (const char* button : {"Jump", "Fire1", "Fire2"})
    input.SetVirtualButton(InputSystem::kTimelineSource, button, false);
}

SceneObject& Creature(World& world, const Vec3& at, const char* tag) {
  SceneObject& object = world.CreateObject("Creature");
  object.SetTag(tag);
  object.GetTransform().SetPosition(at);
  auto& capsule = object.AddComponent<CharacterController>();
  capsule.center = Vec3(0.f, 0.5f, 0.f);
  capsule.height = 1.f;
  capsule.radius = 0.4f;
  object.AddComponent<CharacterMotorC>();
  return object;
}

// Fails the benchmark unless every wandering creature is inside its play
// area and all but a few (stepping over a bump this frame) are grounded.
void CheckOnTheGround(benchmark::State& state, const std::vector<Wander*>& creatures) {
  int grounded = 0, inside = 0;
  for (const Wander* creature : creatures) {
    grounded += creature->GetComponent<CharacterMotorC>()->IsGrounded();
    const Vec3 p = creature->GetTransform().Position();
    inside +=
        glm::length(Vec2(p.x - creature->middle.x, p.z - creature->middle.z)) < creature->reach + 5.f && p.y > -20.f;
  }
  state.counters["grounded"] = grounded;
  state.counters["creatures"] = static_cast<double>(creatures.size());
  if (inside < static_cast<int>(creatures.size()) || grounded * 10 < static_cast<int>(creatures.size()) * 9) {
    state.SkipWithError("creatures left the ground or the play area");
  }
}

// 200 m x 200 m from (0, 0) to (200, 200).
void AddGeneratedTerrain(World& world) {
  TerrainRecipe recipe;
  recipe.size = {200.f, 200.f};
  recipe.resolution = 64;
  recipe.height = 8.f;
  auto mesh = std::make_shared<Mesh>(MakeTerrain(recipe));
  mesh->SetName("terrain");
  world.CreateObject("Terrain").AddComponent<MeshCollider>().mesh = AssetRef<Mesh>(mesh);
}

void BM_LevelFrameWith60Motors(benchmark::State& state) {
  World world;
  world.System<PhysicsWorld>();
  StillInput(world);
  AddGeneratedTerrain(world);
  std::vector<Wander*> creatures;
  for (int i = 0; i < 60; ++i) {
    const float x = 40.f + 12.f * static_cast<float>(i % 10);
    const float z = 40.f + 12.f * static_cast<float>(i / 10);
    auto& wander = Creature(world, Vec3(x, 12.f, z), "Enemy").AddComponent<Wander>();
    wander.middle = Vec3(100.f, 0.f, 100.f);
    wander.reach = 80.f;
    wander.heading = static_cast<float>(i);
    creatures.push_back(&wander);
  }
  world.StepFrames(120, kFrame);  // all of them on the ground and walking
  for (auto _ : state) world.Step(kFrame);
  CheckOnTheGround(state, creatures);
}
BENCHMARK(BM_LevelFrameWith60Motors)->Unit(benchmark::kMicrosecond);

void BM_PlayerFrame(benchmark::State& state) {
  World world;
  world.System<PhysicsWorld>();
  StillInput(world);
  AddGeneratedTerrain(world);
  Creature(world, Vec3(100.f, 12.f, 100.f), "Player").AddComponent<PlayerInputControllerC>();
  world.CreateObject("Camera").AddComponent<ARPGcameraC>();
  world.StepFrames(120, kFrame);
  for (auto _ : state) world.Step(kFrame);
}
BENCHMARK(BM_PlayerFrame)->Unit(benchmark::kMicrosecond);

// ---- the composite creature frame ----

// A walk: the eight legs' gait, keyed knees, head and tail swaying.
std::shared_ptr<AnimatorController> WalkController(AssetRegistry& registry, std::string& error) {
  Json knees = Json::array();
  for (int leg = 0; leg < 8; ++leg) {
    knees.push_back(
        {{"bone", "Knee" + std::to_string(leg)},
         {"times", Json::array({0.0, 0.5, 1.0})},
         {"rotation", Json::array({Json::array({0, 0, 10}), Json::array({0, 0, 40}), Json::array({0, 0, 10})})}});
  }
  const Json clip = {
      {"length", 1.0},
      {"loop", true},
      {"tracks", knees},
      {"motions",
       Json::array({{{"type", "gait"},
                     {"legs", Json::array({"Leg0", "Leg1", "Leg2", "Leg3", "Leg4", "Leg5", "Leg6", "Leg7"})},
                     {"angle", 20},
                     {"body", "Body"},
                     {"bob", 0.02}},
                    {{"type", "sway"}, {"bone", "Head"}, {"angle", 5}},
                    {{"type", "sway"}, {"bone", "Tail"}, {"axis", Json::array({0, 1, 0})}, {"angle", 15}}})}};
  auto walk = AnimationClip::FromContent(clip, error);
  if (!walk) return nullptr;
  walk->SetName("bench-walk");
  registry.Add(AnimationClip::kKind, "bench-walk", walk);
  return AnimatorController::FromContent(
      Json::parse(R"({"layers": [{"name": "Base Layer", "states": [{"name": "Walk", "clip": "bench-walk"}]}]})"),
      registry, error);
}

// Root, body, head, tail, eight legs with a knee each: 20 bones.
void AddBones(World& world, SceneObject& root) {
  SceneObject& body = world.CreateObject("Body", &root.GetTransform());
  world.CreateObject("Head", &body.GetTransform());
  world.CreateObject("Tail", &body.GetTransform());
  for (int leg = 0; leg < 8; ++leg) {
    SceneObject& upper = world.CreateObject("Leg" + std::to_string(leg), &body.GetTransform());
    world.CreateObject("Knee" + std::to_string(leg), &upper.GetTransform());
  }
}

void AddCarrier(World& world, SceneObject& owner) {
  SceneObject& carrier = world.CreateObject("Carrier", &owner.GetTransform());
  carrier.GetTransform().SetLocalPosition({0.f, 0.5f, 0.8f});
  auto& sphere = carrier.AddComponent<SphereCollider>();
  sphere.radius = 0.5f;
  sphere.isTrigger = true;
  carrier.AddComponent<Rigidbody>().isKinematic = true;
}

void BM_CompositeCreatureFrame(benchmark::State& state) {
  LogSettings::SetQuiet(true);
  const int count = static_cast<int>(state.range(0));
  std::string error;
  AssetRegistry assets(AssetRegistry::SourceContentRoot());
  auto terrain = assets.Load<Mesh>("JungleTerrain", error);
  auto controller = terrain ? WalkController(assets, error) : nullptr;
  if (!controller) {
    state.SkipWithError(("the creature frame does not set up: " + error).c_str());
    return;
  }
  World world(3);
  world.System<PhysicsWorld>();
  StillInput(world);
  SceneObject& ground = world.CreateObject("Terrain");
  ground.GetTransform().SetPosition({-100.f, 0.f, -100.f});  // as in the Jungle scene
  auto& groundCollider = ground.AddComponent<MeshCollider>();
  groundCollider.mesh = AssetRef<Mesh>(terrain);
  groundCollider.layer = "Terrain";
  std::vector<Wander*> creatures;
  for (int i = 0; i < count; ++i) {
    const float angle = static_cast<float>(i) * 2.39996f;  // a sunflower spread over the play area
    const float distance = 75.f * std::sqrt((static_cast<float>(i) + 0.5f) / static_cast<float>(count));
    SceneObject& creature =
        Creature(world, Vec3(distance * std::cos(angle), 8.f, 10.f + distance * std::sin(angle)), "Enemy");
    AddBones(world, creature);
    creature.AddComponent<Animator>().runtimeAnimatorController = AssetRef<AnimatorController>(controller);
    AddCarrier(world, creature);
    auto& wander = creature.AddComponent<Wander>();
    wander.middle = Vec3(0.f, 0.f, 10.f);
    wander.reach = 80.f;
    wander.heading = angle;
    wander.senses = true;
    creatures.push_back(&wander);
  }
  for (int i = 0; i < 200; ++i) {
    SceneObject& flying = world.CreateObject("Trigger");
    auto& sphere = flying.AddComponent<SphereCollider>();
    sphere.radius = 0.4f;
    sphere.isTrigger = true;
    flying.AddComponent<Rigidbody>().isKinematic = true;
    auto& orbit = flying.AddComponent<Orbit>();
    orbit.middle = Vec3(0.f, 1.5f, 10.f);
    orbit.radius = 3.f + 0.35f * static_cast<float>(i);
    orbit.speed = 8.f / orbit.radius;
    orbit.angle = static_cast<float>(i);
  }
  world.StepFrames(120, kFrame);
  for (auto _ : state) world.Step(kFrame);
  CheckOnTheGround(state, creatures);
  LogSettings::SetQuiet(false);
}
BENCHMARK(BM_CompositeCreatureFrame)->Arg(30)->Arg(60)->Arg(120)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace prowl
