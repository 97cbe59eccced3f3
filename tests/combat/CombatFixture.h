#pragma once
// A headless combat world at 1/64 s frames: characters with a statistics
// record and a body collider, carriers built the way templates build them,
// and a stand-in mission director for the webs.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/BulletStatusC.h"
#include "combat/StatusC.h"
#include "game/WebMissionLink.h"
#include "platform/core/World.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace prowl::test {

// The mission side a web carrier asks: the mission index and the counter.
class FakeWebMission : public Component, public WebMissionLink {
  PROWL_COMPONENT(FakeWebMission, Component)
 public:
  int mission = 0;
  int checkPoints = 0;
  int MissionIndex() const override { return mission; }
  void CountCheckPoint() override { ++checkPoints; }
  static void Register(TypeBuilder<FakeWebMission>&) {}
};

// Notes each "Flinch" an object receives.
class FlinchLog : public Component {
  PROWL_COMPONENT(FlinchLog, Component)
 public:
  std::vector<Vec3> directions;
  void Flinch(Vec3 direction) { directions.push_back(direction); }
  static void Register(TypeBuilder<FlinchLog>& t) { t.Method("Flinch", &FlinchLog::Flinch); }
};

class CombatTest : public ::testing::Test {
 public:
  static constexpr double kFrame = 0.015625;

  World world{1};
  PhysicsWorld& physics = world.System<PhysicsWorld>();

  SceneObject& Place(const std::string& name, const Vec3& position, const std::string& tag = "Untagged") {
    SceneObject& object = world.CreateObject(name);
    object.GetTransform().SetPosition(position);
    if (tag != "Untagged") object.SetTag(tag);
    return object;
  }
  // A standing character: tag, StatusC with this health, a capsule on the root.
  StatusC& Character(const std::string& name, const std::string& tag, const Vec3& position, int health = 1000) {
    SceneObject& object = Place(name, position, tag);
    object.AddComponent<CapsuleCollider>().center = Vec3(0.f, 1.f, 0.f);
    StatusC& status = object.AddComponent<StatusC>();
    status.maxHealth = health;
    status.health = health;
    return status;
  }
  // A kinematic trigger sphere with a carrier of this side and rolled damage.
  BulletStatusC& Carrier(const Vec3& position, const std::string& shooterTag, int totalDamage,
                         SceneObject* shooter = nullptr, float radius = 0.5f) {
    SceneObject& object = Place("Carrier", position);
    object.AddComponent<Rigidbody>().isKinematic = true;
    auto& sphere = object.AddComponent<SphereCollider>();
    sphere.radius = radius;
    sphere.isTrigger = true;
    BulletStatusC& carrier = object.AddComponent<BulletStatusC>();
    carrier.shooterTag = shooterTag;
    carrier.shooter = Ref<SceneObject>(shooter);
    carrier.totalDamage = totalDamage;
    return carrier;
  }
  SceneObject& Template(const std::string& name) { return world.CreateTemplate(name); }
  int Live(const std::string& name) const {
    int n = 0;
    for (const SceneObject* object : world.Objects()) n += object->Name() == name && !object->IsRemovalPending();
    return n;
  }
  std::vector<const SceneObject*> LiveObjects(const std::string& name) const {
    std::vector<const SceneObject*> found;
    for (const SceneObject* object : world.Objects()) {
      if (object->Name() == name && !object->IsRemovalPending()) found.push_back(object);
    }
    return found;
  }
  // Removed, or due for removal at the end of this frame.
  static bool Gone(const Ref<SceneObject>& object) { return !object || object->IsRemovalPending(); }
  static Ref<SceneObject> Handle(const Component& component) { return Ref<SceneObject>(component.Object()); }
  void Frames(int count) { world.StepFrames(count, kFrame); }
  // Steps until game time reaches `seconds` (within the frame tolerance).
  void Until(double seconds) {
    while (world.time.time + 1e-9 < seconds) world.Step(kFrame);
  }
};

}  // namespace prowl::test
