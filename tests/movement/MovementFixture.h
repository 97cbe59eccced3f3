#pragma once
// A headless world with physics and an input layer, stepped at 0.02 s (one
// physics step a frame), with a floor, a creature (capsule 2 m tall standing
// on its origin, a motor) and stand-ins for the partners of other subsystems.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "game/AttackController.h"
#include "game/CreatureStatus.h"
#include "movement/CharacterMotorC.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/PhysicsWorld.h"

namespace prowl::test {

// Counts the motor's messages.
class MessageCounter : public Component {
  PROWL_COMPONENT(MessageCounter, Component)
 public:
  std::map<std::string, int> counts;
  void OnJump() { ++counts["OnJump"]; }
  void OnFall() { ++counts["OnFall"]; }
  void OnLand() { ++counts["OnLand"]; }
  void PlayLandingAnim() { ++counts["PlayLandingAnim"]; }
  void OnExternalVelocity() { ++counts["OnExternalVelocity"]; }
  // Looking up a name that was never counted inserts it with 0, so a test can ask for a message
  // that must not have come. That insertion is why the method is not const.
  int Count(const std::string& name) { return counts[name]; }
  // The registered names equal the keys the handlers count under, so Count takes the message name
  // itself. A new message needs its handler, its key and its entry here to agree.
  static void Register(TypeBuilder<MessageCounter>& t) {
    t.Method("OnJump", &MessageCounter::OnJump)
        .Method("OnFall", &MessageCounter::OnFall)
        .Method("OnLand", &MessageCounter::OnLand)
        .Method("PlayLandingAnim", &MessageCounter::PlayLandingAnim)
        .Method("OnExternalVelocity", &MessageCounter::OnExternalVelocity);
  }
};

// Stand in for the statistics record and the attack controller, through the
// interfaces this subsystem reads and writes them by.
class StatusStandIn : public Component, public CreatureStatus {
  PROWL_COMPONENT(StatusStandIn, Component)
 public:
  int maxMana = 100;
  float mana = 100.f;
  bool freeze = false;
  bool dodge = false;
  bool doubleJump = false;
  Ref<SceneObject> mainModel;

  int Health() const override { return 100; }
  int MaxHealth() const override { return 100; }
  float Mana() const override { return mana; }
  int MaxMana() const override { return maxMana; }
  void SetMana(float value) override { mana = value; }
  bool IsDead() const override { return false; }
  bool IsFrozen() const override { return freeze; }
  // Returns the amount as text and takes nothing off: health stays at 100 whatever damage or
  // healing arrives.
  std::string OnDamage(int amount, int) override { return std::to_string(amount); }
  void Heal(int, int) override {}
  void SetDodging(bool dodging) override { dodge = dodging; }
  bool CanDoubleJump() const override { return doubleJump; }
  SceneObject* MainModel() const override { return mainModel.Get(); }
  std::string spawnPointName;
  void SetSpawnPointName(const std::string& name) override { spawnPointName = name; }
  static void Register(TypeBuilder<StatusStandIn>&) {}
};

class AttackStandIn : public Component, public AttackController {
  PROWL_COMPONENT(AttackStandIn, Component)
 public:
  Ref<SceneObject> mainModel;
  bool useMecanim = false;
  bool isCasting = false;
  bool flinch = false;
  AimType aimingType = AimType::Normal;
  Ref<Transform> Maincam;  // the main camera's transform
  Ref<Transform> cameraZoomPoint;

  bool IsCasting() const override { return isCasting; }
  bool IsFlinching() const override { return flinch; }
  bool frozen = false;
  bool IsFrozen() const override { return frozen; }
  void SetFrozen(bool value) override { frozen = value; }
  bool UsesMecanim() const override { return useMecanim; }
  void SetUseMecanim(bool value) override { useMecanim = value; }
  SceneObject* MainModel() const override { return mainModel.Get(); }
  // The camera object is reached through its transform, so an unset Maincam has to give null
  // before it is dereferenced.
  SceneObject* MainCamera() const override { return Maincam ? &Maincam->Object() : nullptr; }
  Transform* CameraZoomPoint() const override { return cameraZoomPoint.Get(); }
  AimType Aiming() const override { return aimingType; }
  void SetAiming(AimType aiming) override { aimingType = aiming; }
  SceneObject* SpecialAttackButton() const override { return nullptr; }
  static void Register(TypeBuilder<AttackStandIn>&) {}
};

// Fifty of these frames make one second, which is how the tests turn frame counts into times.
inline constexpr double kFrame = 0.02;

class MovementTest : public ::testing::Test {
 protected:
  // Must stay declared before the two references below, because members are initialised in
  // declaration order and both are fetched from it.
  World world;
  PhysicsWorld& physics = world.System<PhysicsWorld>();
  InputSystem& inputLayer = world.System<InputSystem>();

  // Runs before the constructors of derived fixtures, so those already find the input at rest.
  MovementTest() {
    for (const char* axisName : {"Horizontal", "Vertical", "Mouse X", "Mouse Y", "Mouse ScrollWheel"}) {
      SetAxis(axisName, 0.f);
    }
    for (const char* button : {"Jump", "Fire1", "Fire2"}) SetButton(button, false);
  }

  BoxCollider& Box(const std::string& name, const Vec3& position, const Vec3& size) {
    SceneObject& object = world.CreateObject(name);
    object.GetTransform().SetPosition(position);
    auto& box = object.AddComponent<BoxCollider>();
    box.size = size;
    return box;
  }
  // A floor whose top is at y = 0.
  BoxCollider& Floor(float half = 50.f) {
    // The box is 1 m thick around y = -0.5, which puts its top at 0. The parameter is half the
    // side: 50 gives a floor of 100 by 100 m.
    return Box("Floor", Vec3(0.f, -0.5f, 0.f), Vec3(2.f * half, 1.f, 2.f * half));
  }

  CharacterMotorC& Creature(const Vec3& feet, const std::string& tag = "Untagged") {
    SceneObject& object = world.CreateObject("Creature");
    object.SetTag(tag);
    object.GetTransform().SetPosition(feet);
    auto& capsule = object.AddComponent<CharacterController>();
    capsule.center = Vec3(0.f, 1.f, 0.f);
    capsule.height = 2.f;
    capsule.radius = 0.5f;
    object.AddComponent<MessageCounter>();
    return object.AddComponent<CharacterMotorC>();
  }

  void SetAxis(const std::string& name, float value) {
    // The value holds over later steps until it is written again, so a test has to let go of what
    // it pressed.
    inputLayer.SetVirtualAxis(InputSystem::kTimelineSource, name, value);
  }
  void SetButton(const std::string& name, bool held) {
    inputLayer.SetVirtualButton(InputSystem::kTimelineSource, name, held);
  }
  void SetKey(KeyCode key, bool held) { inputLayer.SetVirtualKey(InputSystem::kTimelineSource, key, held); }

  void Step(int frames = 1) { world.StepFrames(frames, kFrame); }
  // Steps until the motor stands on the ground (at most `limit` frames),
  // then a few frames more so the touch-down's push has left its velocity.
  void Settle(CharacterMotorC& motor, int limit = 200) {
    // The default limit of 200 frames is 4 s of falling. The normal must point upward as well, so
    // the grounded flag alone does not end the wait.
    for (int i = 0; i < limit; ++i) {
      Step();
      if (motor.grounded && motor.groundNormal.y > 0.f) {
        Step(3);
        return;
      }
    }
    // FAIL returns from this helper only; the calling test records the failure and runs on.
    FAIL() << "the creature never reached the ground";
  }
};

// Compares each component by itself without stopping at the first mismatch, so one failure shows
// every axis that is off.
inline void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace prowl::test
