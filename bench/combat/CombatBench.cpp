// One frame with one fixed step of a fight: 60 characters of both sides
// standing on a grid, 200 live penetrating carriers of both sides circling
// through them. Reports the hits delivered per step.

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "combat/BulletStatusC.h"
#include "combat/StatusC.h"
#include "platform/core/World.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace prowl {
namespace {

// hits_per_step counts calls to Step, so it means hits per fixed step only while a frame of this
// length runs exactly one.
constexpr double kStep = 0.02;
constexpr int kCharacters = 60;
constexpr int kCarriers = 200;
constexpr int kHealth = 1 << 30;

// The world owns the objects and the vectors merely point into it. Nothing here may destroy a
// character or carrier while the fight runs.
struct Fight {
  World world;
  std::vector<StatusC*> characters;
  std::vector<Transform*> carriers;
  float phase = 0.f;

  Fight() {
    world.System<PhysicsWorld>();
    for (int i = 0; i < kCharacters; ++i) {
      SceneObject& object = world.CreateObject("Character");
      object.SetTag(i % 2 == 0 ? "Enemy" : "Ally");
      // Ten columns from x = -9 to 9 and six rows from z = -5 to 5. Character 37 stands at (5, 0,
      // 1).
      object.GetTransform().SetPosition(
          {2.f * static_cast<float>(i % 10) - 9.f, 0.f, 2.f * static_cast<float>(i / 10) - 5.f});
      object.AddComponent<CapsuleCollider>().center = Vec3(0.f, 1.f, 0.f);
      object.AddComponent<Rigidbody>().isKinematic = true;
      StatusC& status = object.AddComponent<StatusC>();
      status.maxHealth = status.health = kHealth;
      characters.push_back(&status);
    }
    for (int i = 0; i < kCarriers; ++i) {
      SceneObject& object = world.CreateObject("Carrier");
      object.AddComponent<Rigidbody>().isKinematic = true;
      auto& sphere = object.AddComponent<SphereCollider>();
      sphere.radius = 0.4f;
      sphere.isTrigger = true;
      BulletStatusC& carrier = object.AddComponent<BulletStatusC>();
      carrier.shooterTag = i % 2 == 0 ? "Player" : "Enemy";
      // One point of damage per hit lets the health lost be read as a number of hits.
      carrier.totalDamage = 1;
      carrier.penetrate = true;
      carriers.push_back(&object.GetTransform());
    }
    // Spreads the carriers before the first step; otherwise all 200 would start it piled up at one
    // spot.
    Place();
    world.Step(kStep);
  }
  // Each carrier on its own circle over the grid, a little further each step.
  void Place() {
    for (size_t i = 0; i < carriers.size(); ++i) {
      const float angle = phase + 0.031f * static_cast<float>(i);
      // Radii run from 1 to about 8.53 in 17 sizes. Carrier 20 has remainder 3, so its radius is 1
      // + 24 / 17, about 2.41.
      const float radius = 1.f + 8.f * static_cast<float>(i % 17) / 17.f;
      carriers[i]->SetPosition({radius * std::cos(angle), 1.f, radius * std::sin(angle)});
    }
    // 0.05 rad a step brings a carrier round in about 126 steps.
    phase += 0.05f;
  }
  long HealthLost() const {
    long lost = 0;
    for (const StatusC* status : characters) lost += kHealth - status->health;
    return lost;
  }
};

void BM_FightStepWith200Carriers(benchmark::State& state) {
  Fight fight;
  // Taken after the constructor's own step, so hits from that step are not counted.
  const long before = fight.HealthLost();
  int64_t steps = 0;
  for (auto _ : state) {
    fight.Place();
    fight.world.Step(kStep);
    ++steps;
  }
  // The lower bound of 1 avoids dividing by zero when the loop ran no steps.
  state.counters["hits_per_step"] =
      static_cast<double>(fight.HealthLost() - before) / static_cast<double>(std::max<int64_t>(steps, 1));
}
BENCHMARK(BM_FightStepWith200Carriers)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace prowl
