// Run state belongs to its world: two worlds stepped alternately in one test
// keep their own mission counters, shared values, stores, configuration,
// physics queries and content-gap lines, and stepping one never re-points
// the other's shortcuts.

#include <gtest/gtest.h>

#include "game/MissionProgress.h"
#include "game/OnceLog.h"
#include "game/SharedWorldValues.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/Config.h"

namespace prowl {

// Each frame: counts a meal in its world's mission counters and in its
// world's store, by the step its world's configuration names, and probes the
// ground below it through the physics shortcut.
class GroundProbe : public Component {
  PROWL_COMPONENT(GroundProbe, Component)
 public:
  int groundSeen = 0;
  void Update() override {
    MissionProgress::Of(GetWorld()).EatCount += 1;
    Prefs& store = Prefs::Of(GetWorld());
    store.SetInt("meals", store.GetInt("meals") + Config::Of(GetWorld()).GetInt("probe.step", 1));
    if (Physics::Raycast(GetTransform().Position(), Vec3(0.f, -1.f, 0.f), 10.f)) ++groundSeen;
  }
  static void Register(TypeBuilder<GroundProbe>&) {}
};

namespace {

constexpr double kFrame = 0.02;

TEST(RunState, TwoWorldsSteppedInTurnKeepTheirOwn) {
  Prefs groundStore;
  World withGround(1);
  withGround.Provide(groundStore);
  withGround.System<PhysicsWorld>();
  withGround.CreateObject("Floor").AddComponent<BoxCollider>().size = Vec3(10.f, 1.f, 10.f);
  GroundProbe& overGround = withGround.CreateObject("Probe").AddComponent<GroundProbe>();
  overGround.GetTransform().SetPosition(Vec3(0.f, 2.f, 0.f));

  World bare(2);
  bare.System<PhysicsWorld>();
  GroundProbe& overNothing = bare.CreateObject("Probe").AddComponent<GroundProbe>();
  overNothing.GetTransform().SetPosition(Vec3(0.f, 2.f, 0.f));
  SharedWorldValues::Of(bare).freezeAll = true;
  std::string error;
  ASSERT_TRUE(Config::Of(bare).Set("probe.step", 10, error)) << error;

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
  EXPECT_EQ(groundStore.GetInt("meals"), 3);
  EXPECT_EQ(Prefs::Of(bare).GetInt("meals"), 60);
  EXPECT_NE(&Prefs::Of(bare), &groundStore);
}

// A content gap is reported once per world: a second world (the next test,
// the next run in one process) reports it again.
TEST(RunState, EachWorldReportsAContentGapOnce) {
  LogCapture log;
  World first(1);
  World second(2);
  for (int repeat = 0; repeat < 2; ++repeat) {
    LogOnce(first, "Bolt: no pop-up template");
    LogOnce(second, "Bolt: no pop-up template");
    LogOnce(second, "Spark: no pop-up template");
  }
  EXPECT_EQ(log.Count("Bolt: no pop-up template"), 2);
  EXPECT_EQ(log.Count("Spark: no pop-up template"), 1);
}

// Outside any step the shortcuts speak for the newest live world, whichever
// world was stepped last; inside a step, for the world being stepped.
TEST(RunState, SteppingAWorldDoesNotRePointTheShortcutsAfterItsFrame) {
  World withGround(1);
  withGround.System<PhysicsWorld>();
  withGround.CreateObject("Floor").AddComponent<BoxCollider>().size = Vec3(10.f, 1.f, 10.f);
  GroundProbe& probe = withGround.CreateObject("Probe").AddComponent<GroundProbe>();
  probe.GetTransform().SetPosition(Vec3(0.f, 2.f, 0.f));
  {
    World bare(2);
    bare.System<PhysicsWorld>();
    withGround.Step(kFrame);
    EXPECT_EQ(probe.groundSeen, 1);
    EXPECT_EQ(World::Current(), &bare);
    EXPECT_FALSE(Physics::Raycast(Vec3(0.f, 2.f, 0.f), Vec3(0.f, -1.f, 0.f), 10.f));
  }
  EXPECT_EQ(World::Current(), &withGround);
  EXPECT_TRUE(Physics::Raycast(Vec3(0.f, 2.f, 0.f), Vec3(0.f, -1.f, 0.f), 10.f));
}

}  // namespace
}  // namespace prowl
