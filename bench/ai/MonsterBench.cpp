// Monster add-ons in a level frame: the Jungle terrain, a "Player" dummy
// circling the den, 36 wandering prey (some fleeing it), 8 guards walking
// beats, 8 flyers (4 swooping down to fight beside the dummy, 4 cruising
// far off) and 8 casters near it, each with its AI, controller and motor.
// Reports the mean frame over 1,200 frames at 1/60 s with physics included,
// the 99th percentile, and the add-ons' share: how much longer the frame is
// than the same world with patrols, flight and skills switched off.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "DenCircler.h"
#include "ai/AIsetC.h"
#include "ai/FlyingEnemyC.h"
#include "ai/MonsterSkillC.h"
#include "ai/PatrollingAiC.h"
#include "ai/PatrollingAiWaypointC.h"
#include "combat/BulletStatusC.h"
#include "combat/DestroyObjectC.h"
#include "combat/StatusC.h"
#include "movement/CharacterMotorC.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/AssetRegistry.h"

namespace prowl {
namespace {

using Clock = std::chrono::steady_clock;
constexpr double kFrame = 1.0 / 60.0;
constexpr int kFrames = 1200;
constexpr float kPi = 3.14159265f;

Vec3 Around(float radius, int i, int count, float height) {
  const float angle = 2.f * kPi * static_cast<float>(i) / static_cast<float>(count);
  return Vec3(radius * std::cos(angle), height, 10.f + radius * std::sin(angle));
}

SceneObject& Creature(World& world, const char* name, const Vec3& at, const char* tag) {
  SceneObject& object = world.CreateObject(name);
  object.SetTag(tag);
  object.GetTransform().SetPosition(at);
  auto& capsule = object.AddComponent<CharacterController>();
  capsule.center = Vec3(0.f, 0.4f, 0.f);
  capsule.height = 0.8f;
  capsule.radius = 0.3f;
  object.AddComponent<CharacterMotorC>();
  StatusC& status = object.AddComponent<StatusC>();
  status.maxHealth = 1000000;
  status.health = status.maxHealth;
  return object;
}

AIsetC& Hunter(World& world, const char* name, const Vec3& at, SceneObject& bite) {
  AIsetC& ai = Creature(world, name, at, "Enemy").AddComponent<AIsetC>();
  ai.Agressive = true;
  ai.bulletPrefab = Ref<SceneObject>(&bite);
  return ai;
}

SceneObject& Carrier(World& world, const char* name) {
  SceneObject& carrier = world.CreateTemplate(name);
  carrier.AddComponent<Rigidbody>().isKinematic = true;
  auto& sphere = carrier.AddComponent<SphereCollider>();
  sphere.isTrigger = true;
  sphere.radius = 0.6f;
  carrier.AddComponent<BulletStatusC>();
  carrier.AddComponent<DestroyObjectC>().duration = 0.2f;
  return carrier;
}

// Builds the level and returns its add-on components.
std::vector<Component*> Populate(World& world, const std::shared_ptr<Mesh>& terrain) {
  SceneObject& ground = world.CreateObject("Terrain");
  ground.GetTransform().SetPosition({-100.f, 0.f, -100.f});  // as in the Jungle scene
  auto& groundCollider = ground.AddComponent<MeshCollider>();
  groundCollider.mesh = AssetRef<Mesh>(terrain);
  groundCollider.layer = "Terrain";
  SceneObject& player = Creature(world, "Player", Vec3(6.f, 4.f, 10.f), "Player");
  player.GetComponent<StatusC>()->immortal = true;
  player.AddComponent<DenCircler>();
  SceneObject& bite = Carrier(world, "Bite");
  SceneObject& skill = Carrier(world, "Skill");
  SceneObject& glow = world.CreateTemplate("Glow");
  std::vector<Component*> addOns;
  for (int i = 0; i < 36; ++i) {
    SceneObject& prey = Creature(world, "Prey", Around(12.f + static_cast<float>(i), i, 36, 6.f), "Enemy");
    prey.AddComponent<AIsetC>();
    addOns.push_back(&prey.AddComponent<PatrollingAiC>());
  }
  for (int i = 0; i < 8; ++i) {
    const Vec3 post = Around(40.f, i, 8, 6.f);
    AIsetC& guard = Hunter(world, "Guard", post, bite);
    auto& beat = guard.Object().AddComponent<PatrollingAiWaypointC>();
    beat.randomWaypoints = false;
    for (size_t k = 0; k < 3; ++k) {
      SceneObject& point = world.CreateObject("Beat");
      point.GetTransform().SetPosition(post + Vec3(k == 1 ? 5.f : 0.f, 0.f, k == 2 ? 5.f : 0.f));
      beat.waypoints[k] = Ref<Transform>(&point.GetTransform());
    }
    addOns.push_back(&beat);
  }
  for (int i = 0; i < 8; ++i) {
    const bool near = i % 2 == 0;  // these swoop down beside the dummy and fight on foot
    AIsetC& flyer = Hunter(world, "Flyer", Around(near ? 9.f : 60.f, i, 8, 4.f), bite);
    flyer.speed = near ? 4.f : 0.5f;
    if (!near) flyer.Object().GetComponent<StatusC>()->health -= 1;  // hurt: it chases from afar
    addOns.push_back(&flyer.Object().AddComponent<FlyingEnemyC>());
  }
  for (int i = 0; i < 8; ++i) {
    AIsetC& caster = Hunter(world, "Caster", Around(8.f, i, 8, 1.f), bite);
    caster.speed = 0.f;
    auto& skills = caster.Object().AddComponent<MonsterSkillC>();
    skills.skillDistance = 12.f;
    skills.skillSet[0].skillPrefab = Ref<SceneObject>(&skill);
    skills.skillSet[0].castEffect = Ref<SceneObject>(&glow);
    addOns.push_back(&skills);
  }
  return addOns;
}

// Mean and 99th-percentile frame (s) of one world, add-ons on or off.
std::pair<double, double> Measure(const std::shared_ptr<Mesh>& terrain, bool addOnsOn) {
  World world(9);
  world.System<PhysicsWorld>();
  for (Component* addOn : Populate(world, terrain)) addOn->SetEnabled(addOnsOn);
  world.StepFrames(90, kFrame);  // settled, flyers landed, casters under way
  std::vector<double> frames;
  for (int frame = 0; frame < kFrames; ++frame) {
    const Clock::time_point begin = Clock::now();
    world.Step(kFrame);
    frames.push_back(std::chrono::duration<double>(Clock::now() - begin).count());
  }
  double total = 0.0;
  for (double seconds : frames) total += seconds;
  std::sort(frames.begin(), frames.end());
  return {total / static_cast<double>(frames.size()), frames[frames.size() * 99 / 100]};
}

void BM_MonsterAddOnsFrame(benchmark::State& state) {
  LogSettings::SetQuiet(true);
  std::string error;
  AssetRegistry assets(AssetRegistry::SourceContentRoot());
  auto terrain = assets.Load<Mesh>("JungleTerrain", error);
  if (!terrain) {
    state.SkipWithError(("the level does not set up: " + error).c_str());
    return;
  }
  std::pair<double, double> full, bare;
  for (auto _ : state) {
    full = Measure(terrain, true);
    bare = Measure(terrain, false);
  }
  state.counters["mean_ms"] = 1000.0 * full.first;
  state.counters["p99_ms"] = 1000.0 * full.second;
  state.counters["without_addons_ms"] = 1000.0 * bare.first;
  state.counters["addons_share"] = std::max(0.0, 1.0 - bare.first / full.first);
}
BENCHMARK(BM_MonsterAddOnsFrame)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace prowl
