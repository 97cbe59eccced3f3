/*
 * Runs the coroutines of one component on a real World and reads back the strings they leave in a
 * trace. StartRoutine runs a body up to its first wait, and world steps then resume it, so the
 * tests count frames and compare the trace. They also cover what ends a routine: a stop,
 * deactivation, destruction or an exception.
 */
#include <gtest/gtest.h>

#include "TestComponents.h"

namespace prowl::test {
namespace {

// A power of two is exact in binary, so summed frames carry no rounding error: 16 frames are
// exactly 0.25 s.
constexpr double kFrame = 1.0 / 64.0;

class Runner : public Component {
  PROWL_COMPONENT(Runner, Component)
 public:
  std::vector<std::string> trace;

  Routine GameWait(double seconds) {
    trace.push_back("begin");
    co_await Wait(seconds);
    trace.push_back("game");
  }
  Routine RealWait(double seconds) {
    co_await WaitRealtime(seconds);
    trace.push_back("real");
  }
  Routine Inner() {
    trace.push_back("inner");
    co_await NextFrame();
    trace.push_back("inner-done");
  }
  // Awaiting another Routine runs it as part of this one; the line after the wait is reached in
  // the same frame in which Inner finishes.
  Routine Outer() {
    co_await Inner();
    trace.push_back("outer-done");
  }
  Routine Forever() {
    for (;;) {
      trace.push_back("tick");
      co_await NextFrame();
    }
  }
  Routine Fixed() {
    co_await NextFixedStep();
    trace.push_back("fixed");
  }
  Routine Throws() {
    co_await NextFrame();
    throw std::runtime_error("boom");
  }
  Routine Named() {
    co_await Wait(10.0);
    trace.push_back("named");
  }

  // Only Named is registered, since it is the one routine the tests start and stop by its name.
  static void Register(TypeBuilder<Runner>& t) { t.Routine("Named", &Runner::Named); }
};

class Routines : public ::testing::Test {
 protected:
  World world;
  // Members are built in declaration order, so world must stay above this reference, which is made
  // from it.
  Runner& runner = world.CreateObject("R").AddComponent<Runner>();
};

TEST_F(Routines, FirstStepRunsInsideStart) {
  runner.StartRoutine(runner.GameWait(1.0));
  EXPECT_EQ(runner.trace, (std::vector<std::string>{"begin"}));
}

TEST_F(Routines, GameTimeWaitEndsOnTheExpectedFrame) {
  // 0.1 + 0.15 in binary is not 0.25; the tolerance makes it end at frame 16.
  runner.StartRoutine(runner.GameWait(0.1 + 0.15));
  // 15 frames make 0.234375 s, still short of the wait; the 16th brings 0.25 s.
  world.StepFrames(15, kFrame);
  EXPECT_EQ(runner.trace.size(), 1u);
  world.Step(kFrame);
  EXPECT_EQ(runner.trace.back(), "game");
}

TEST_F(Routines, PausedGameTimeHaltsGameWaitsButNotRealtimeWaits) {
  world.time.timeScale = 0.0;
  runner.StartRoutine(runner.GameWait(0.5));
  runner.StartRoutine(runner.RealWait(0.5));
  // 64 frames are 1 s of real time, enough for the 0.5 s realtime wait, while game time stands
  // still. The 32 frames after the scale returns to 1 are the full 0.5 s, so the pause counted for
  // nothing.
  world.StepFrames(64, kFrame);
  EXPECT_EQ(runner.trace, (std::vector<std::string>{"begin", "real"}));
  world.time.timeScale = 1.0;
  world.StepFrames(32, kFrame);
  EXPECT_EQ(runner.trace.back(), "game");
}

TEST_F(Routines, ZeroWaitEndsAtTheNextFrame) {
  runner.StartRoutine(runner.GameWait(0.0));
  EXPECT_EQ(runner.trace.size(), 1u);
  world.Step(kFrame);
  EXPECT_EQ(runner.trace.back(), "game");
}

TEST_F(Routines, NestedRoutineRunsInPlace) {
  runner.StartRoutine(runner.Outer());
  EXPECT_EQ(runner.trace, (std::vector<std::string>{"inner"}));
  world.Step(kFrame);
  EXPECT_EQ(runner.trace, (std::vector<std::string>{"inner", "inner-done", "outer-done"}));
}

TEST_F(Routines, DeactivationAndRemovalEndRoutines) {
  runner.StartRoutine(runner.Forever());
  world.Step(kFrame);
  EXPECT_EQ(runner.trace.size(), 2u);
  // Both calls come before the next step, so the routine must end at the deactivation itself and
  // not at a later frame that finds the object inactive.
  runner.Object().SetActive(false);
  runner.Object().SetActive(true);
  world.StepFrames(3, kFrame);
  EXPECT_EQ(runner.trace.size(), 2u) << "reactivation does not revive a routine";
  EXPECT_EQ(world.Routines().Count(), 0u);

  runner.StartRoutine(runner.Forever());
  world.Destroy(runner.Object());
  world.Step(kFrame);
  EXPECT_EQ(world.Routines().Count(), 0u);
}

TEST_F(Routines, DisablingTheComponentKeepsItsRoutines) {
  runner.StartRoutine(runner.Forever());
  // Disabling the component differs from deactivating its object: the second "tick" shows that the
  // routine went on.
  runner.SetEnabled(false);
  world.Step(kFrame);
  EXPECT_EQ(runner.trace.size(), 2u);
}

TEST_F(Routines, InactiveObjectCannotStartRoutines) {
  LogCapture log;
  runner.Object().SetActive(false);
  EXPECT_FALSE(runner.StartRoutine(runner.Forever()));
  // An empty trace means that calling Forever() runs none of its body; the coroutine waits for
  // StartRoutine, which refuses here.
  EXPECT_TRUE(runner.trace.empty());
  EXPECT_TRUE(log.Contains("was not started"));
}

TEST_F(Routines, StopByHandleAndByName) {
  RoutineHandle handle = runner.StartRoutine(runner.Forever());
  EXPECT_TRUE(world.Routines().IsRunning(handle));
  runner.StopRoutine(handle);
  EXPECT_FALSE(world.Routines().IsRunning(handle));

  runner.StartRoutine("Named");
  runner.StopRoutine("Named");
  world.time.timeScale = 1.0;
  // 11 s is past the 10 s wait, so a routine that had survived the stop would have left its mark.
  // The second start then shows that the name still works after a stop.
  world.StepSeconds(11.0, kFrame);
  EXPECT_TRUE(std::find(runner.trace.begin(), runner.trace.end(), "named") == runner.trace.end());
  runner.StartRoutine("Named");
  world.StepSeconds(11.0, kFrame);
  EXPECT_EQ(runner.trace.back(), "named");
}

TEST_F(Routines, FixedStepWaitResumesInsideTheNextFixedStep) {
  runner.StartRoutine(runner.Fixed());
  // Fixed steps are 0.02 s long, so two frames of 0.01 s are needed to reach the first one.
  world.Step(0.01);  // no fixed step yet
  EXPECT_TRUE(runner.trace.empty());
  world.Step(0.01);
  EXPECT_EQ(runner.trace, (std::vector<std::string>{"fixed"}));
}

TEST_F(Routines, AnExceptionEndsOnlyThatRoutine) {
  LogCapture log;
  runner.StartRoutine(runner.Throws());
  runner.StartRoutine(runner.Forever());
  world.StepFrames(2, kFrame);
  EXPECT_TRUE(log.Contains("boom"));
  // Throws fails when its first wait ends; the one routine left is Forever, which was started
  // after it.
  EXPECT_EQ(world.Routines().Count(), 1u);
}

}  // namespace
}  // namespace prowl::test
