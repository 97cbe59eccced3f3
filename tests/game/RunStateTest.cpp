// Run state belongs to its world: two worlds stepped alternately in one test
// keep their own mission counters, shared values and physics queries.

#include <gtest/gtest.h>

#include "game/MissionProgress.h"
#include "game/SharedWorldValues.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"

namespace prowl {

// Each frame: counts a meal in its world's mission counters and probes the
// ground below it through the physics shortcut.
class GroundProbe : public Component {
  PROWL_COMPONENT(GroundProbe, Component)
 public:
  int groundSeen = 0;
  void Update() override {
    MissionProgress::Of(GetWorld()).EatCount += 1;
    if (Physics::Raycast(GetTransform().Position(), Vec3(0.f, -1.f, 0.f), 10.f)) ++groundSeen;
  }
  static void Register(TypeBuilder<GroundProbe>&) {}
};

namespace {

constexpr double kFrame = 0.02;

TEST(RunState, TwoWorldsSteppedInTurnKeepTheirOwn) {
  World withGround(1);
  withGround.System<PhysicsWorld>();
  withGround.CreateObject("Floor").AddComponent<BoxCollider>().size = Vec3(10.f, 1.f, 10.f);
  GroundProbe& overGround = withGround.CreateObject("Probe").AddComponent<GroundProbe>();
  overGround.GetTransform().SetPosition(Vec3(0.f, 2.f, 0.f));

  World bare(2);
  bare.System<PhysicsWorld>();
  GroundProbe& overNothing = bare.CreateObject("Probe").AddComponent<GroundProbe>();
  overNothing.GetTransform().SetPosition(Vec3(0.f, 2.f, 0.f));
  SharedWorldValues::Of(bare).freezeAll = true;

  for (int frame = 0; frame < 3; ++frame) {
    withGround.Step(kFrame);
    bare.Step(kFrame);
    bare.Step(kFrame);
  }

  EXPECT_EQ(MissionProgress::Of(withGround).EatCount, 3);
  EXPECT_EQ(MissionProgress::Of(bare).EatCount, 6);
  EXPECT_EQ(overGround.groundSeen, 3);
  EXPECT_EQ(overNothing.groundSeen, 0);
  EXPECT_FALSE(SharedWorldValues::Of(withGround).freezeAll);
  EXPECT_TRUE(SharedWorldValues::Of(bare).freezeAll);
}

}  // namespace
}  // namespace prowl
