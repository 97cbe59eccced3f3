#pragma once
// A headless world at 1/64 s frames with a "Player" capsule and hunters
// built the way creature templates build them: statistics record,
// character controller, AI.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ai/AIsetC.h"
#include "combat/BulletStatusC.h"
#include "combat/StatusC.h"
#include "platform/animation/AnimationClip.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/PhysicsWorld.h"

namespace prowl::test {

class AiTest : public ::testing::Test {
 public:
  static constexpr double kFrame = 0.015625;

  World world{1};
  PhysicsWorld& physics = world.System<PhysicsWorld>();

  SceneObject& Player(const Vec3& position) {
    SceneObject& player = world.CreateObject("Player");
    player.SetTag("Player");
    player.GetTransform().SetPosition(position);
    auto& capsule = player.AddComponent<CapsuleCollider>();
    capsule.radius = 0.5f;
    capsule.height = 2.f;
    capsule.center = Vec3(0.f, 1.f, 0.f);
    return player;
  }
  // A flat floor with its top at y 0, named as the levels name their ground.
  SceneObject& Ground(const std::string& name = "Terrain") {
    SceneObject& ground = world.CreateObject(name);
    ground.GetTransform().SetPosition(Vec3(0.f, -0.5f, 0.f));
    auto& box = ground.AddComponent<BoxCollider>();
    box.size = Vec3(400.f, 1.f, 400.f);
    box.layer = "Terrain";
    return ground;
  }
  // A "Player" that takes hits: 100 health, no defence.
  StatusC& Target(const Vec3& position) {
    SceneObject& player = Player(position);
    StatusC& status = player.AddComponent<StatusC>();
    status.maxHealth = 100;
    status.health = 100;
    status.def = 0;
    return status;
  }
  // An aggressive creature facing +z with this much of 100 health.
  AIsetC& Hunter(const Vec3& position, int health = 100) {
    SceneObject& hunter = world.CreateObject("Hunter");
    hunter.GetTransform().SetPosition(position);
    StatusC& status = hunter.AddComponent<StatusC>();
    status.maxHealth = 100;
    status.health = health;
    status.atk = 5;
    status.matk = 7;
    auto& controller = hunter.AddComponent<CharacterController>();
    controller.radius = 0.5f;
    controller.center = Vec3(0.f, 1.f, 0.f);
    AIsetC& ai = hunter.AddComponent<AIsetC>();
    ai.Agressive = true;
    return ai;
  }
  // A carrier template: a carrier on the root and one on a child.
  SceneObject& CarrierTemplate(const std::string& name) {
    SceneObject& root = world.CreateTemplate(name);
    root.AddComponent<BulletStatusC>();
    world.CreateTemplate(name + " part", &root.GetTransform()).AddComponent<BulletStatusC>();
    return root;
  }
  static AssetRef<AnimationClip> Clip(const std::string& name) {
    std::string error;
    auto clip = AnimationClip::FromContent(
        Json{{"loop", true},
             {"length", 1.0},
             {"tracks", Json::array({Json{{"bone", "Body"}, {"times", {0.0}}, {"position", {{0, 0, 0}}}}})}},
        error);
    EXPECT_TRUE(clip) << error;
    clip->SetName(name);
    return AssetRef<AnimationClip>(clip);
  }
  int Live(const std::string& name) const {
    int n = 0;
    for (const SceneObject* object : world.Objects()) n += object->Name() == name && !object->IsRemovalPending();
    return n;
  }
  void Frames(int count) { world.StepFrames(count, kFrame); }
  double Now() const { return world.time.time; }
  // Steps until `done` holds (at most `limit` frames); false when it never did.
  template <class Done>
  bool StepUntil(Done done, int limit = 2000) {
    for (int i = 0; i < limit; ++i) {
      world.Step(kFrame);
      if (done()) return true;
    }
    return false;
  }
  // The game times at which new objects of this name appeared, over `seconds`.
  std::vector<double> Appearances(const std::string& name, double seconds) {
    std::vector<double> times;
    int seen = Live(name);
    const double end = Now() + seconds;
    while (Now() + 1e-9 < end) {
      world.Step(kFrame);
      const int now = Live(name);
      for (; seen < now; ++seen) times.push_back(Now());
      seen = now;
    }
    return times;
  }
};

}  // namespace prowl::test
