/*
 * Sets up the world in which the motor and input tests run, and gives them helpers to fill it and
 * move it forward. A test places boxes and a creature, sets virtual input that holds until it is
 * set again, and calls Step or Settle to let the components act. The references handed out belong
 * to the world and end with its scene objects. The component classes publish their methods and
 * fields by name through Register, and those names have to match what the movement code asks for.
 */
#pragma once
// A headless world with physics and an input layer, stepped at 0.02 s (one
// physics step a frame), with a floor, a creature (capsule 2 m tall standing
// on its origin, a motor) and stand-ins for the partners of other subsystems.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "movement/AimType.h"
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
  // A name that never arrived is inserted with a count of 0, so asking for it is no error.
  int Count(const std::string& name) { return counts[name]; }
  // The motor's messages arrive by these strings. A message without a matching entry finds no
  // receiver, and its count stays at zero.
  static void Register(TypeBuilder<MessageCounter>& t) {
    t.Method("OnJump", &MessageCounter::OnJump)
        .Method("OnFall", &MessageCounter::OnFall)
        .Method("OnLand", &MessageCounter::OnLand)
        .Method("PlayLandingAnim", &MessageCounter::PlayLandingAnim)
        .Method("OnExternalVelocity", &MessageCounter::OnExternalVelocity);
  }
};

// The statistics record's fields this subsystem reads and writes.
struct HiddenStat {
  PROWL_RECORD(HiddenStat)
  bool doubleJump = false;
  static void Register(TypeBuilder<HiddenStat>& t) { t.Field("doubleJump", &HiddenStat::doubleJump); }
};

// The motor's run mode spends and restores mana here, and the input controller obeys freeze and
// raises dodge during a roll.
class StatusC : public Component {
  PROWL_COMPONENT(StatusC, Component)
 public:
  int maxMana = 100;
  float mana = 100.f;
  bool freeze = false;
  bool dodge = false;
  Ref<SceneObject> mainModel;
  HiddenStat hiddenStatus;
  static void Register(TypeBuilder<StatusC>& t) {
    t.Field("maxMana", &StatusC::maxMana)
        .Field("mana", &StatusC::mana)
        .Field("freeze", &StatusC::freeze)
        .Field("dodge", &StatusC::dodge)
        .Field("mainModel", &StatusC::mainModel)
        .Field("hiddenStatus", &StatusC::hiddenStatus);
  }
};

// The attack controller's fields this subsystem reads and writes.
class AttackTriggerC : public Component {
  PROWL_COMPONENT(AttackTriggerC, Component)
 public:
  Ref<SceneObject> mainModel;
  bool useMecanim = false;
  bool isCasting = false;
  bool flinch = false;
  AimType aimingType = AimType::Normal;
  Ref<SceneObject> Maincam;
  Ref<Transform> cameraZoomPoint;
  static void Register(TypeBuilder<AttackTriggerC>& t) {
    t.Field("mainModel", &AttackTriggerC::mainModel)
        .Field("useMecanim", &AttackTriggerC::useMecanim)
        .Field("isCasting", &AttackTriggerC::isCasting)
        .Field("flinch", &AttackTriggerC::flinch)
        .Field("aimingType", &AttackTriggerC::aimingType)
        .Field("Maincam", &AttackTriggerC::Maincam)
        .Field("cameraZoomPoint", &AttackTriggerC::cameraZoomPoint);
  }
};

// LevelFixture.h defines the same name with another value, so a source file can include only one
// of the two headers.
inline constexpr double kFrame = 0.02;

class MovementTest : public ::testing::Test {
 protected:
  // Declared before the two references, because members are initialised in this order and both are
  // fetched from the world.
  World world;
  PhysicsWorld& physics = world.System<PhysicsWorld>();
  InputSystem& inputLayer = world.System<InputSystem>();

  MovementTest() {
    // Puts every axis and button used by the tests at rest before the first step, so each test
    // only sets what it needs.
    for (const char* axisName : {"Horizontal", "Vertical", "Mouse X", "Mouse Y", "Mouse ScrollWheel"}) {
      SetAxis(axisName, 0.f);
    }
    for (const char* button : {"Jump", "Fire1", "Fire2"}) SetButton(button, false);
  }

  // The position is the box's centre and size its full extent: centred at y = 4.5 and 1 m high, it
  // reaches from 4 to 5 m.
  BoxCollider& Box(const std::string& name, const Vec3& position, const Vec3& size) {
    SceneObject& object = world.CreateObject(name);
    object.GetTransform().SetPosition(position);
    auto& box = object.AddComponent<BoxCollider>();
    box.size = size;
    return box;
  }
  // A floor whose top is at y = 0.
  BoxCollider& Floor(float half = 50.f) { return Box("Floor", Vec3(0.f, -0.5f, 0.f), Vec3(2.f * half, 1.f, 2.f * half)); }

  // With its centre 1 m up and a height of 2 m, the capsule spans 0 to 2 m above the origin, so
  // the object's position is where its feet are. The tag is set before the components are added;
  // the default keeps the creature out of the player's run mode.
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

  void SetAxis(const std::string& name, float value) { inputLayer.SetVirtualAxis(InputSystem::kTimelineSource, name, value); }
  void SetButton(const std::string& name, bool held) {
    inputLayer.SetVirtualButton(InputSystem::kTimelineSource, name, held);
  }
  void SetKey(KeyCode key, bool held) { inputLayer.SetVirtualKey(InputSystem::kTimelineSource, key, held); }

  void Step(int frames = 1) { world.StepFrames(frames, kFrame); }
  // Steps until the motor stands on the ground (at most `limit` frames),
  // then a few frames more so the touch-down's push has left its velocity.
  void Settle(CharacterMotorC& motor, int limit = 200) {
    for (int i = 0; i < limit; ++i) {
      Step();
      // The grounded flag alone isn't enough: an upward normal shows that the motor has really
      // found ground beneath it.
      if (motor.grounded && motor.groundNormal.y > 0.f) {
        Step(3);
        return;
      }
    }
    // FAIL leaves only this helper, so the calling test is marked as failed but runs on.
    FAIL() << "the creature never reached the ground";
  }
};

// The tolerance applies to each coordinate by itself, not to the distance between the points.
inline void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace prowl::test
