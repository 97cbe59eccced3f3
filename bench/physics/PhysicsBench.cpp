// Costs of the physics world's hot paths: one character-controller move over
// terrain among scenery (with its ratio to one bare Bullet capsule sweep over
// the same geometry), one 6 m sphere overlap among 60 creatures, and one
// fixed step with 200 moving triggers.

#include <benchmark/benchmark.h>
#include <btBulletCollisionCommon.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace prowl {
namespace {

constexpr float kStep = 0.02f;

// 100 m x 100 m of gentle hills, 64 x 64 quads (8192 triangles).
std::shared_ptr<Mesh> Hills() {
  auto mesh = std::make_shared<Mesh>();
  const int cells = 64;
  const float half = 50.f;
  const float size = 2.f * half / cells;
  for (int z = 0; z <= cells; ++z) {
    for (int x = 0; x <= cells; ++x) {
      const float px = -half + size * static_cast<float>(x);
      const float pz = -half + size * static_cast<float>(z);
      mesh->positions.push_back({px, 1.5f * std::sin(px * 0.15f) * std::cos(pz * 0.12f), pz});
    }
  }
  auto at = [](int x, int z) { return static_cast<uint32_t>(z * (cells + 1) + x); };
  for (int z = 0; z < cells; ++z) {
    for (int x = 0; x < cells; ++x) {
      mesh->indices.insert(mesh->indices.end(), {at(x, z), at(x, z + 1), at(x + 1, z)});
      mesh->indices.insert(mesh->indices.end(), {at(x + 1, z), at(x, z + 1), at(x + 1, z + 1)});
    }
  }
  return mesh;
}

// Where the 50 static colliders stand: rings inside and outside the walk circle.
Vec3 SceneryPlace(int i) {
  const float angle = static_cast<float>(i) * 0.7f;
  const float radius = (i % 2 == 0) ? 3.f : 8.f;
  return {radius * std::cos(angle), 0.5f, radius * std::sin(angle)};
}

struct ControllerScene {
  World world;
  CharacterController* controller = nullptr;
  float angle = 0.f;

  ControllerScene() {
    world.CreateObject("Terrain").AddComponent<MeshCollider>().mesh = AssetRef<Mesh>(Hills());
    for (int i = 0; i < 50; ++i) {
      SceneObject& prop = world.CreateObject("Prop");
      prop.GetTransform().SetPosition(SceneryPlace(i));
      switch (i % 3) {
        case 0: prop.AddComponent<BoxCollider>().size = {1.f, 2.f, 1.f}; break;
        case 1: prop.AddComponent<SphereCollider>().radius = 0.6f; break;
        default: prop.AddComponent<CapsuleCollider>(); break;
      }
    }
    SceneObject& player = world.CreateObject("Player");
    player.GetTransform().SetPosition({5.5f, 3.f, 0.f});
    controller = &player.AddComponent<CharacterController>();
    controller->center = {0.f, 1.f, 0.f};
    for (int i = 0; i < 60; ++i) MoveOnce();
  }

  // A motor-like move: 6 m/s around a circle of 5.5 m, following the ground.
  void MoveOnce() {
    angle += 6.f * kStep / 5.5f;
    Vec3 move(-std::sin(angle) * 6.f * kStep, 0.f, std::cos(angle) * 6.f * kStep);
    move.y = controller->isGrounded ? -std::max(controller->stepOffset, glm::length(move)) : -0.2f;
    controller->Move(move);
  }
};

// The same terrain and scenery in a plain Bullet collision world.
struct BareScene {
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btCollisionWorld world{&dispatcher, &broadphase, &configuration};
  std::shared_ptr<Mesh> mesh = Hills();
  btTriangleIndexVertexArray triangles;
  std::unique_ptr<btBvhTriangleMeshShape> terrain;
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<std::unique_ptr<btCollisionObject>> objects;
  btCapsuleShape capsule{0.58f, 1.f};  // the controller's capsule grown by its skin

  BareScene() {
    btIndexedMesh part;
    part.m_numTriangles = static_cast<int>(mesh->TriangleCount());
    part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(mesh->indices.data());
    part.m_triangleIndexStride = 3 * sizeof(uint32_t);
    part.m_numVertices = static_cast<int>(mesh->positions.size());
    part.m_vertexBase = reinterpret_cast<const unsigned char*>(mesh->positions.data());
    part.m_vertexStride = sizeof(Vec3);
    triangles.addIndexedMesh(part, PHY_INTEGER);
    terrain = std::make_unique<btBvhTriangleMeshShape>(&triangles, true);
    Add(terrain.get(), Vec3(0.f));
    for (int i = 0; i < 50; ++i) {
      if (i % 3 == 0) shapes.push_back(std::make_unique<btBoxShape>(btVector3(0.5f, 1.f, 0.5f)));
      else if (i % 3 == 1) shapes.push_back(std::make_unique<btSphereShape>(0.6f));
      else shapes.push_back(std::make_unique<btCapsuleShape>(0.5f, 1.f));
      Add(shapes.back().get(), SceneryPlace(i));
    }
    world.updateAabbs();
  }
  void Add(btCollisionShape* shape, const Vec3& at) {
    objects.push_back(std::make_unique<btCollisionObject>());
    objects.back()->setCollisionShape(shape);
    objects.back()->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(at.x, at.y, at.z)));
    world.addCollisionObject(objects.back().get());
  }
  // One sideways sweep of the capsule just above the ground on the walk circle.
  bool Sweep(float angle) {
    const float ground = 1.5f * std::sin(5.5f * std::cos(angle) * 0.15f) * std::cos(5.5f * std::sin(angle) * 0.12f);
    const btVector3 from(5.5f * std::cos(angle), ground + 1.1f, 5.5f * std::sin(angle));
    const btVector3 to = from + btVector3(-std::sin(angle), 0.f, std::cos(angle)) * (6.f * kStep);
    btCollisionWorld::ClosestConvexResultCallback callback(from, to);
    world.convexSweepTest(&capsule, btTransform(btQuaternion::getIdentity(), from),
                          btTransform(btQuaternion::getIdentity(), to), callback);
    return callback.hasHit();
  }
};

double BareSweepMicroseconds(BareScene& bare, int count) {
  const auto start = std::chrono::steady_clock::now();
  int hits = 0;
  for (int i = 0; i < count; ++i) hits += bare.Sweep(static_cast<float>(i) * 0.0218f);
  benchmark::DoNotOptimize(hits);
  return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count() / count;
}

// Budget: one move <= 10 us. Also reports how many bare sweeps a move costs.
void BM_ControllerMoveOnTerrain(benchmark::State& state) {
  ControllerScene scene;
  BareScene bare;
  int64_t moves = 0;
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    scene.MoveOnce();
    ++moves;
  }
  const double moveMicroseconds =
      std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count() /
      static_cast<double>(std::max<int64_t>(moves, 1));
  const double sweepMicroseconds = BareSweepMicroseconds(bare, 20000);
  state.counters["bare_sweep_us"] = sweepMicroseconds;
  state.counters["moves_per_bare_sweep"] = moveMicroseconds / sweepMicroseconds;
  state.counters["grounded"] = scene.controller->isGrounded ? 1 : 0;
}
BENCHMARK(BM_ControllerMoveOnTerrain)->Unit(benchmark::kMicrosecond);

void BM_BareCapsuleSweep(benchmark::State& state) {
  BareScene bare;
  float angle = 0.f;
  for (auto _ : state) {
    angle += 0.0218f;
    benchmark::DoNotOptimize(bare.Sweep(angle));
  }
}
BENCHMARK(BM_BareCapsuleSweep)->Unit(benchmark::kMicrosecond);

// Budget: one 6 m sphere overlap (triggers included, the terrain's layer
// left out, as an attack's reach query) <= 2 us, among 60 creatures
// (controllers with a trigger carrier each) on the hills with 50 props, from
// each creature in turn.
void BM_OverlapSphere6mAmong60Creatures(benchmark::State& state) {
  World world;
  auto& terrain = world.CreateObject("Terrain").AddComponent<MeshCollider>();
  terrain.mesh = AssetRef<Mesh>(Hills());
  terrain.layer = "Terrain";
  const uint32_t notTerrain = ~PhysicsWorld::LayerBit("Terrain");
  for (int i = 0; i < 50; ++i) {
    SceneObject& prop = world.CreateObject("Prop");
    prop.GetTransform().SetPosition(SceneryPlace(i) * 3.f);
    prop.AddComponent<BoxCollider>().size = {1.f, 2.f, 1.f};
  }
  std::vector<SceneObject*> creatures;
  for (int i = 0; i < 60; ++i) {
    SceneObject& creature = world.CreateObject("Creature");
    creature.GetTransform().SetPosition({-20.f + 5.f * static_cast<float>(i % 8), 2.f, -20.f + 5.f * static_cast<float>(i / 8)});
    creature.AddComponent<CharacterController>().center = {0.f, 1.f, 0.f};
    SceneObject& carrier = world.CreateObject("Carrier", &creature.GetTransform());
    carrier.GetTransform().SetLocalPosition({0.f, 1.f, 0.8f});
    carrier.AddComponent<SphereCollider>().isTrigger = true;
    carrier.AddComponent<Rigidbody>().isKinematic = true;
    creatures.push_back(&creature);
  }
  world.Step(kStep);
  PhysicsWorld& physics = world.System<PhysicsWorld>();
  size_t next = 0;
  int64_t found = 0;
  for (auto _ : state) {
    SceneObject& self = *creatures[next++ % creatures.size()];
    found += static_cast<int64_t>(
        physics.OverlapSphere(self.GetTransform().Position(), 6.f, QueryTriggerInteraction::Collide, &self, notTerrain)
            .size());
  }
  state.counters["found_per_query"] =
      static_cast<double>(found) / static_cast<double>(std::max<int64_t>(state.iterations(), 1));
  if (found == 0) state.SkipWithError("the overlaps found nothing: the creatures are not where they should be");
}
BENCHMARK(BM_OverlapSphere6mAmong60Creatures)->Unit(benchmark::kMicrosecond);

// Counts what a moving trigger hears.
class Counter : public Component {
  PROWL_COMPONENT(Counter, Component)
 public:
  int contacts = 0;
  void OnTriggerEnter(Collider&) override { ++contacts; }
  void OnTriggerStay(Collider&) override { ++contacts; }
  void OnTriggerExit(Collider&) override { ++contacts; }
};

// Budget: one fixed step with 200 moving triggers <= 0.5 ms. The triggers
// (kinematic bodies, like damage carriers) circle over terrain through 50
// static trigger zones and past each other; the argument is their height
// above the terrain's mean: 3 m flies clear of the hills (the budget case),
// 1 m drags half of them through the ground every step.
void BM_FixedStepWith200MovingTriggers(benchmark::State& state) {
  const float height = static_cast<float>(state.range(0));
  World world;
  world.CreateObject("Terrain").AddComponent<MeshCollider>().mesh = AssetRef<Mesh>(Hills());
  for (int i = 0; i < 50; ++i) {
    SceneObject& zone = world.CreateObject("Zone");
    zone.GetTransform().SetPosition(SceneryPlace(i) * 2.f + Vec3(0.f, height - 0.5f, 0.f));
    auto& box = zone.AddComponent<BoxCollider>();
    box.size = Vec3(2.f);
    box.isTrigger = true;
  }
  std::vector<Transform*> movers;
  for (int i = 0; i < 200; ++i) {
    SceneObject& carrier = world.CreateObject("Carrier");
    auto& sphere = carrier.AddComponent<SphereCollider>();
    sphere.isTrigger = true;
    carrier.AddComponent<Rigidbody>().isKinematic = true;
    carrier.AddComponent<Counter>();
    movers.push_back(&carrier.GetTransform());
  }
  int64_t step = 0;
  auto place = [&] {
    for (size_t i = 0; i < movers.size(); ++i) {
      const float a = static_cast<float>(i) * 0.5f + static_cast<float>(step) * 0.05f;
      const float r = 2.f + static_cast<float>(i % 10) * 1.5f;
      movers[i]->SetPosition({r * std::cos(a), height, r * std::sin(a)});
    }
    ++step;
  };
  place();
  world.Step(kStep);
  for (auto _ : state) {
    place();
    world.Step(kStep);  // one frame of one fixed step
  }
  int contacts = 0;
  for (Transform* t : movers) contacts += t->Object().GetComponent<Counter>()->contacts;
  state.counters["contacts_per_step"] =
      static_cast<double>(contacts) / static_cast<double>(std::max<int64_t>(step, 1));
}
BENCHMARK(BM_FixedStepWith200MovingTriggers)->Arg(3)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace prowl
