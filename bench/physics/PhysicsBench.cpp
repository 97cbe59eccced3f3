// Costs of the physics world's hot paths: one character-controller move over
// terrain among scenery and one walking into rocks and trunks (each with its
// ratio to a bare Bullet sweep of the same capsule over the same geometry,
// timed between the moves), one 6 m sphere overlap among 60 creatures, and
// one fixed step with 200 moving triggers.

#include <benchmark/benchmark.h>
#include <btBulletCollisionCommon.h>

#include <cmath>
#include <ctime>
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

float HillHeight(float x, float z) { return 1.5f * std::sin(x * 0.15f) * std::cos(z * 0.12f); }

// A static collider of the scenery: a box, a sphere or an upright capsule.
struct Prop {
  enum class Kind { Box, Sphere, Capsule } kind;
  Vec3 at{0.f};
  Vec3 size{1.f};  // box: edges; sphere: x is the radius; capsule: x radius, y end to end
};

// 50 props on rings inside and outside the walk circle (the walk passes between them).
std::vector<Prop> RingScenery() {
  std::vector<Prop> props;
  for (int i = 0; i < 50; ++i) {
    const float angle = static_cast<float>(i) * 0.7f;
    const float radius = (i % 2 == 0) ? 3.f : 8.f;
    const Vec3 at{radius * std::cos(angle), 0.5f, radius * std::sin(angle)};
    switch (i % 3) {
      case 0: props.push_back({Prop::Kind::Box, at, {1.f, 2.f, 1.f}}); break;
      case 1: props.push_back({Prop::Kind::Sphere, at, {0.6f, 0.f, 0.f}}); break;
      default: props.push_back({Prop::Kind::Capsule, at, {0.5f, 2.f, 0.f}}); break;
    }
  }
  return props;
}

// Rocks (boxes turned across the path, boulders) and trunks (tall capsules)
// standing on the walk circle, where the walker runs into them and slides.
std::vector<Prop> ObstacleScenery() {
  std::vector<Prop> props;
  for (int i = 0; i < 12; ++i) {
    const float angle = static_cast<float>(i) * (2.f * 3.14159265f / 12.f) + 0.2f;
    const float radius = 5.5f + ((i % 2 == 0) ? 0.3f : -0.3f);
    const float x = radius * std::cos(angle), z = radius * std::sin(angle);
    switch (i % 3) {
      case 0: props.push_back({Prop::Kind::Box, {x, HillHeight(x, z) + 0.5f, z}, {1.2f, 1.4f, 1.2f}}); break;
      case 1: props.push_back({Prop::Kind::Sphere, {x, HillHeight(x, z) + 0.3f, z}, {0.9f, 0.f, 0.f}}); break;
      default: props.push_back({Prop::Kind::Capsule, {x, HillHeight(x, z) + 1.5f, z}, {0.45f, 4.f, 0.f}}); break;
    }
  }
  return props;
}

struct ControllerScene {
  World world;
  CharacterController* controller = nullptr;
  float angle = 0.f;
  int slides = 0;  // moves that met a wall

  explicit ControllerScene(const std::vector<Prop>& props) {
    world.CreateObject("Terrain").AddComponent<MeshCollider>().mesh = AssetRef<Mesh>(Hills());
    for (const Prop& prop : props) {
      SceneObject& object = world.CreateObject("Prop");
      object.GetTransform().SetPosition(prop.at);
      switch (prop.kind) {
        case Prop::Kind::Box: object.AddComponent<BoxCollider>().size = prop.size; break;
        case Prop::Kind::Sphere: object.AddComponent<SphereCollider>().radius = prop.size.x; break;
        case Prop::Kind::Capsule: {
          auto& capsule = object.AddComponent<CapsuleCollider>();
          capsule.radius = prop.size.x;
          capsule.height = prop.size.y;
          break;
        }
      }
    }
    SceneObject& player = world.CreateObject("Player");
    player.GetTransform().SetPosition({5.5f, 3.f, 0.f});
    controller = &player.AddComponent<CharacterController>();
    controller->center = {0.f, 1.f, 0.f};
    for (int i = 0; i < 60; ++i) MoveOnce();
    slides = 0;
  }

  // A motor-like move at 6 m/s toward a point running round a circle of
  // 5.5 m, following the ground: pushed off the circle by a rock or a trunk,
  // the walker heads back to it.
  Vec3 NextMove() {
    angle += 6.f * kStep / 5.5f;
    const Vec3 target(5.5f * std::cos(angle), 0.f, 5.5f * std::sin(angle));
    const Vec3 at = controller->GetTransform().Position();
    Vec3 heading(target.x - at.x, 0.f, target.z - at.z);
    heading = glm::length(heading) > 1e-4f ? glm::normalize(heading) : Vec3(0.f, 0.f, 1.f);
    Vec3 move = heading * (6.f * kStep);
    move.y = controller->isGrounded ? -std::max(controller->stepOffset, glm::length(move)) : -0.2f;
    return move;
  }
  void Move(const Vec3& move) {
    if (controller->Move(move) & CollisionFlags::Sides) ++slides;
  }
  void MoveOnce() { Move(NextMove()); }
  // Where the controller's own sideways sweep starts: its capsule's centre raised by the step.
  Vec3 SweepStart() const {
    return controller->GetTransform().Position() + controller->center + Vec3(0.f, controller->stepOffset, 0.f);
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

  explicit BareScene(const std::vector<Prop>& props) {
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
    for (const Prop& prop : props) {
      switch (prop.kind) {
        case Prop::Kind::Box: shapes.push_back(std::make_unique<btBoxShape>(ToBt(prop.size * 0.5f))); break;
        case Prop::Kind::Sphere: shapes.push_back(std::make_unique<btSphereShape>(prop.size.x)); break;
        case Prop::Kind::Capsule:
          shapes.push_back(std::make_unique<btCapsuleShape>(prop.size.x, prop.size.y - 2.f * prop.size.x));
          break;
      }
      Add(shapes.back().get(), prop.at);
    }
    world.updateAabbs();
  }
  static btVector3 ToBt(const Vec3& v) { return {v.x, v.y, v.z}; }
  void Add(btCollisionShape* shape, const Vec3& at) {
    objects.push_back(std::make_unique<btCollisionObject>());
    objects.back()->setCollisionShape(shape);
    objects.back()->setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(at)));
    world.addCollisionObject(objects.back().get());
  }
  // One sweep of the capsule from `from` by `by`.
  bool Sweep(const Vec3& from, const Vec3& by) {
    const btVector3 a = ToBt(from), b = ToBt(from + by);
    btCollisionWorld::ClosestConvexResultCallback callback(a, b);
    world.convexSweepTest(&capsule, btTransform(btQuaternion::getIdentity(), a),
                          btTransform(btQuaternion::getIdentity(), b), callback);
    return callback.hasHit();
  }
  // One sideways sweep just above the ground on the walk circle.
  bool Sweep(float angle) {
    const float x = 5.5f * std::cos(angle), z = 5.5f * std::sin(angle);
    const Vec3 from(x, HillHeight(x, z) + 1.1f, z);
    return Sweep(from, Vec3(-std::sin(angle), 0.f, std::cos(angle)) * (6.f * kStep));
  }
};

double ThreadSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
}

// Times the controller's moves and, after each, one bare Bullet sweep of the
// same capsule from the same place along the move's sideways part: the
// baseline of the same run, against the same shapes. Each is timed on the
// thread's CPU clock; the benchmark's time (manual) is the moves' alone.
void TimeMovesAgainstBareSweeps(benchmark::State& state, const std::vector<Prop>& props) {
  ControllerScene scene(props);
  BareScene bare(props);
  double moveSeconds = 0.0, sweepSeconds = 0.0;
  int hits = 0;
  for (auto _ : state) {
    const Vec3 move = scene.NextMove();
    const Vec3 from = scene.SweepStart();
    const double moveStart = ThreadSeconds();
    scene.Move(move);
    const double moveEnd = ThreadSeconds();
    hits += bare.Sweep(from, Vec3(move.x, 0.f, move.z));
    sweepSeconds += ThreadSeconds() - moveEnd;
    moveSeconds += moveEnd - moveStart;
    state.SetIterationTime(moveEnd - moveStart);
  }
  benchmark::DoNotOptimize(hits);
  const double moves = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
  state.counters["bare_sweep_us"] = 1e6 * sweepSeconds / moves;
  state.counters["moves_per_bare_sweep"] = sweepSeconds > 0.0 ? moveSeconds / sweepSeconds : 0.0;
  state.counters["sliding_moves"] = scene.slides / moves;
  state.counters["grounded"] = scene.controller->isGrounded ? 1 : 0;
}

// Budget: one move <= 10 us, on the hills between props it passes by.
void BM_ControllerMoveOnTerrain(benchmark::State& state) { TimeMovesAgainstBareSweeps(state, RingScenery()); }
BENCHMARK(BM_ControllerMoveOnTerrain)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Budget: one move <= 10 us, walking into rocks and trunks and sliding along them.
void BM_ControllerMoveIntoScenery(benchmark::State& state) {
  TimeMovesAgainstBareSweeps(state, ObstacleScenery());
  if (state.counters["sliding_moves"] < 0.05) state.SkipWithError("the walk did not run into the scenery");
}
BENCHMARK(BM_ControllerMoveIntoScenery)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_BareCapsuleSweep(benchmark::State& state) {
  BareScene bare(RingScenery());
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
  const std::vector<Prop> ring = RingScenery();
  for (int i = 0; i < 50; ++i) {
    SceneObject& prop = world.CreateObject("Prop");
    prop.GetTransform().SetPosition(ring[static_cast<size_t>(i)].at * 3.f);
    prop.AddComponent<BoxCollider>().size = {1.f, 2.f, 1.f};
  }
  std::vector<SceneObject*> creatures;
  for (int i = 0; i < 60; ++i) {
    SceneObject& creature = world.CreateObject("Creature");
    creature.GetTransform().SetPosition(
        {-20.f + 5.f * static_cast<float>(i % 8), 2.f, -20.f + 5.f * static_cast<float>(i / 8)});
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
  const std::vector<Prop> ring = RingScenery();
  for (int i = 0; i < 50; ++i) {
    SceneObject& zone = world.CreateObject("Zone");
    zone.GetTransform().SetPosition(ring[static_cast<size_t>(i)].at * 2.f + Vec3(0.f, height - 0.5f, 0.f));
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
  state.counters["contacts_per_step"] = static_cast<double>(contacts) / static_cast<double>(std::max<int64_t>(step, 1));
}
BENCHMARK(BM_FixedStepWith200MovingTriggers)->Arg(3)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace prowl
