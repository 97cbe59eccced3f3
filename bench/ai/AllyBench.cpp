// One frame of 20 companions among 60 enemies: each ally picks the nearest
// enemy of the scene, trails its master point (a ring around the origin) and
// fights in combos; the enemies stand still, too hardy to die.

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "ai/AIfriendC.h"
#include "combat/BulletStatusC.h"
#include "combat/StatusC.h"
#include "platform/core/World.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/PhysicsWorld.h"

namespace prowl {
namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kAllies = 20;
constexpr int kEnemies = 60;

void BM_FrameWith20AlliesAmong60Enemies(benchmark::State& state) {
  World world;
  world.System<PhysicsWorld>();
  SceneObject& bite = world.CreateTemplate("Bite");
  bite.AddComponent<BulletStatusC>();
  for (int i = 0; i < kEnemies; ++i) {
    SceneObject& enemy = world.CreateObject("Enemy");
    enemy.SetTag("Enemy");
    // 60 steps of 0.1047 rad close a full ring of radius 12, with neighbours about 1.26 apart.
    const float angle = 0.1047f * static_cast<float>(i);
    enemy.GetTransform().SetPosition({12.f * std::cos(angle), 0.f, 12.f * std::sin(angle)});
    enemy.AddComponent<CapsuleCollider>().center = Vec3(0.f, 1.f, 0.f);
    StatusC& status = enemy.AddComponent<StatusC>();
    // 1 << 30 is 1073741824, which still fits a 32-bit int.
    status.maxHealth = status.health = 1 << 30;
  }
  for (int i = 0; i < kAllies; ++i) {
    // 20 steps of 0.314 rad close the inner ring of radius 4. Ally and master point share a
    // position, so each ally starts on its mark.
    const float angle = 0.314f * static_cast<float>(i);
    const Vec3 at{4.f * std::cos(angle), 0.f, 4.f * std::sin(angle)};
    SceneObject& point = world.CreateObject("Master");
    point.GetTransform().SetPosition(at);
    SceneObject& ally = world.CreateObject("Ally");
    ally.GetTransform().SetPosition(at);
    StatusC& status = ally.AddComponent<StatusC>();
    status.maxHealth = status.health = 1 << 30;
    ally.AddComponent<CharacterController>().center = Vec3(0.f, 1.f, 0.f);
    AIfriendC& ai = ally.AddComponent<AIfriendC>();
    ai.master = Ref<Transform>(point.GetTransform());
    // The enemy ring lies 12 - 4 = 8 beyond the master ring, so a distance of 9 just spans the
    // gap.
    ai.approachDistance = 9.f;
    ai.attackAnimation.resize(3);
    ai.attackPrefab = Ref<SceneObject>(bite);
  }
  // Two simulated seconds outside the timing, so the measured frames show fights in progress
  // rather than the start-up.
  for (int i = 0; i < 120; ++i) world.Step(kFrame);
  for (auto _ : state) world.Step(kFrame);
  int fighting = 0;
  for (SceneObject* object : world.Objects()) {
    const AIfriendC* ai = object->GetComponent<AIfriendC>();
    // Enemies and master points have no AIfriendC, hence the null test before freeze. The count is
    // a snapshot after the last frame, at most 20.
    fighting += ai && ai->freeze;
  }
  state.counters["allies_in_combo"] = fighting;
}
BENCHMARK(BM_FrameWith20AlliesAmong60Enemies)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace prowl
