// The creature AI in a level frame: the Jungle terrain, a "Player" dummy
// circling, 40 hurt hunters (so every one searches its widest radius, 118)
// — half biting it, half still running in from afar — and 20 prey walking
// their waypoints, each with controller and motor. Reports the mean frame
// over 1,200 frames at 1/60 s with physics included, the 99th percentile and
// the physics step's share.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "DenCircler.h"
#include "ai/AIsetC.h"
#include "combat/BulletStatusC.h"
#include "combat/DestroyObjectC.h"
#include "combat/StatusC.h"
#include "missions/NPCPatrollingC.h"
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
// At 1/60 s these frames cover 20 simulated seconds, after the 60 settling frames that are stepped
// but not recorded.
constexpr int kFrames = 1200;

// Time spent in the physics step phase: one stamp just before the physics
// world's turn, one just after.
struct PhysicsClock {
  Clock::time_point started;
  double seconds = 0.0;
};
class PhysicsStart : public EngineSystem {
 public:
  explicit PhysicsStart(World&) {}
  void OnPhase(FramePhase phase, World&) override {
    if (phase == FramePhase::PhysicsStep) clock.started = Clock::now();
  }
  // Assuming lower orders run first, -1000 here and 1000 in PhysicsEnd bracket whatever else runs
  // in this phase between them, so the physics world's order has to stay inside that range.
  int Order() const override { return -1000; }
  PhysicsClock clock;
};
class PhysicsEnd : public EngineSystem {
 public:
  // Keeps a reference to the world's own PhysicsStart, the one whose clock the benchmark resets
  // and reads, so both stamps and the running total live in one place.
  explicit PhysicsEnd(World& world) : start_(world.System<PhysicsStart>()) {}
  void OnPhase(FramePhase phase, World&) override {
    if (phase != FramePhase::PhysicsStep) return;
    // Adds rather than assigns, so a frame that runs the physics phase several times counts every
    // pass.
    start_.clock.seconds += std::chrono::duration<double>(Clock::now() - start_.clock.started).count();
  }
  int Order() const override { return 1000; }

 private:
  PhysicsStart& start_;
};

// Common body of the player, hunters and prey; callers add the behaviour. All of them therefore
// start at 999999 of 1000000 health, not just the hunters.
SceneObject& Walker(World& world, const char* name, const Vec3& at, const char* tag) {
  SceneObject& object = world.CreateObject(name);
  object.SetTag(tag);
  object.GetTransform().SetPosition(at);
  auto& capsule = object.AddComponent<CharacterController>();
  // Half of the 0.8 height, so the capsule spans y 0 to 0.8 and its foot sits at the object's
  // origin.
  capsule.center = Vec3(0.f, 0.4f, 0.f);
  capsule.height = 0.8f;
  capsule.radius = 0.3f;
  object.AddComponent<CharacterMotorC>();
  StatusC& status = object.AddComponent<StatusC>();
  status.maxHealth = 1000000;
  status.health = status.maxHealth - 1;  // hurt: the widest search
  return object;
}

// Template the hunters receive as bulletPrefab: a kinematic trigger sphere. Its 0.2 s duration
// equals 12 frames at 1/60 s.
SceneObject& Bite(World& world) {
  SceneObject& bite = world.CreateTemplate("Bite");
  bite.AddComponent<Rigidbody>().isKinematic = true;
  auto& sphere = bite.AddComponent<SphereCollider>();
  sphere.isTrigger = true;
  sphere.radius = 0.6f;
  bite.AddComponent<BulletStatusC>();
  bite.AddComponent<DestroyObjectC>().duration = 0.2f;
  return bite;
}

void BM_HuntersAndPreyFrame(benchmark::State& state) {
  LogSettings::SetQuiet(true);
  std::string error;
  AssetRegistry assets(AssetRegistry::SourceContentRoot());
  auto terrain = assets.Load<Mesh>("JungleTerrain", error);
  // Has to leave before the counters: with no frames recorded, the mean would divide by zero and
  // the percentile would index an empty vector.
  if (!terrain) {
    state.SkipWithError(("the level does not set up: " + error).c_str());
    return;
  }
  std::vector<double> frames;
  double physicsSeconds = 0.0;
  int hurt = 0;
  for (auto _ : state) {
    World world(5);
    world.System<PhysicsWorld>();
    PhysicsStart& physicsClock = world.System<PhysicsStart>();
    world.System<PhysicsEnd>();
    SceneObject& ground = world.CreateObject("Terrain");
    ground.GetTransform().SetPosition({-100.f, 0.f, -100.f});  // as in the Jungle scene
    auto& groundCollider = ground.AddComponent<MeshCollider>();
    groundCollider.mesh = AssetRef<Mesh>(terrain);
    groundCollider.layer = "Terrain";
    SceneObject& player = Walker(world, "Player", Vec3(6.f, 4.f, 10.f), "Player");
    player.AddComponent<DenCircler>();
    SceneObject& bite = Bite(world);
    std::vector<AIsetC*> hunters;
    for (int i = 0; i < 40; ++i) {
      const bool biting = i < 20;
      // 40 steps of 0.157 rad make 6.28, one full turn about (0, 10), the centre DenCircler uses.
      // The 20 biters fill one half at radius 7 and the far ones the other half at 90.
      const float angle = static_cast<float>(i) * 0.157f;
      const float reach = biting ? 7.f : 90.f;  // the far ones chase for the whole run
      SceneObject& hunter =
          Walker(world, "Hunter", Vec3(reach * std::cos(angle), 6.f, 10.f + reach * std::sin(angle)), "Enemy");
      AIsetC& ai = hunter.AddComponent<AIsetC>();
      ai.Agressive = true;
      ai.speed = biting ? 4.f : 1.f;
      ai.bulletPrefab = Ref<SceneObject>(&bite);
      hunters.push_back(&ai);
    }
    for (int i = 0; i < 20; ++i) {
      // Homes run from x = -60 to 54, 6 apart. Each route reaches only 4 along x, which leaves 2
      // between neighbouring routes.
      const Vec3 home(-60.f + 6.f * static_cast<float>(i), 6.f, -40.f);
      SceneObject& prey = Walker(world, "Prey", home, "Enemy");
      prey.AddComponent<AIsetC>();
      auto& walk = prey.AddComponent<NPCPatrollingC>();
      walk.randomWaypoints = false;
      walk.idleDuration = 0.5f;
      // Drops whatever the list held, so the route is exactly the three points added below, taken
      // in a fixed order.
      walk.waypoints.clear();
      for (const Vec3& offset : {Vec3(4, 0, 0), Vec3(4, 0, 4), Vec3(0, 0, 4)}) {
        SceneObject& point = world.CreateObject("Waypoint");
        point.GetTransform().SetPosition(home + offset);
        walk.waypoints.emplace_back(&point.GetTransform());
      }
    }
    world.StepFrames(60, kFrame);  // settled on the ground, hunters under way
    // Forgets the settling frames, so the physics total covers the same frames as the recorded
    // times and the share stays a true fraction.
    physicsClock.clock.seconds = 0.0;
    for (int frame = 0; frame < kFrames; ++frame) {
      const Clock::time_point begin = Clock::now();
      world.Step(kFrame);
      frames.push_back(std::chrono::duration<double>(Clock::now() - begin).count());
    }
    physicsSeconds += physicsClock.clock.seconds;
    hurt = 0;
    // Each comparison adds 0 or 1, giving at most 40. It must be read here, while the world that
    // owns the hunters still exists.
    for (const AIsetC* ai : hunters) hurt += ai->followState != AIState::Idle;
  }
  double total = 0.0;
  for (double seconds : frames) total += seconds;
  std::sort(frames.begin(), frames.end());
  state.counters["mean_ms"] = 1000.0 * total / static_cast<double>(frames.size());
  // Relies on the sort above. With 1200 frames the index is 1188, which leaves 11 slower frames
  // behind it.
  state.counters["p99_ms"] = 1000.0 * frames[frames.size() * 99 / 100];
  state.counters["physics_share"] = physicsSeconds / total;
  state.counters["hunters_engaged"] = hurt;
}
// One iteration already holds all the recorded frames. The library's own time also includes
// building the world and settling it, so the per-frame cost is in the counters.
BENCHMARK(BM_HuntersAndPreyFrame)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace prowl
