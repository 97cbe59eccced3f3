/*
 * Drives a World by hand with chosen frame lengths and checks what follows from its clock: fixed
 * steps, scaled time, calls scheduled by method name and work posted from another thread. Each
 * test steps the world and then reads either the world's own time values or what a small component
 * recorded.
 */
#include <gtest/gtest.h>

#include <thread>

#include "TestComponents.h"

namespace prowl::test {
namespace {

struct FixedCase {
  double frame;
  std::vector<int> steps;  // fixed steps in each of the first frames
};

class FixedSteps : public ::testing::TestWithParam<FixedCase> {};

TEST_P(FixedSteps, PerFrameCountsFollowTheFrameLength) {
  World world;
  auto& recorder = world.CreateObject("A").AddComponent<Recorder>();
  std::vector<int> seen;
  for (size_t i = 0; i < GetParam().steps.size(); ++i) {
    world.Step(GetParam().frame);
    seen.push_back(world.FixedStepsLastFrame());
  }
  EXPECT_EQ(seen, GetParam().steps);
  int total = 0;
  for (int s : seen) total += s;
  // The world's own count is checked against the calls that reached the component.
  EXPECT_EQ(recorder.fixedUpdates, total);
}

// The counts fit a fixed step of 0.02 s whose remainder carries over: a 0.05 s frame runs 2 and
// keeps 0.01, so the next has 0.06 and runs 3. At 1/60 s the first frame is too short for a step.
INSTANTIATE_TEST_SUITE_P(FrameLengths, FixedSteps,
                         ::testing::Values(FixedCase{0.02, {1, 1, 1, 1}}, FixedCase{1.0 / 60.0, {0, 1, 1, 1, 1, 1}},
                                           FixedCase{0.05, {2, 3, 2, 3}}, FixedCase{0.25, {5, 5}},  // capped at 5
                                           FixedCase{1.0, {5, 5}}));  // and the delta clamped to 1/3 s

TEST(Time, PausedWorldRunsNoFixedStepsAndKeepsGameTime) {
  World world;
  world.time.timeScale = 0.0;
  world.StepFrames(10, 0.02);
  EXPECT_EQ(world.time.fixedStepCount, 0);
  EXPECT_EQ(world.time.time, 0.0);
  EXPECT_NEAR(world.time.realtimeSinceStartup, 0.2, 1e-12);
  EXPECT_EQ(world.time.frameCount, 10);
}

TEST(Time, DeltaIsScaledAndClamped) {
  World world;
  world.time.timeScale = 0.5;
  world.Step(1.0);
  // The clamp comes before the scale: 1.0 is cut to 1/3 and then halved to 1/6. Scaling first
  // would give 0.5, cut to 1/3. The unscaled delta keeps the full second.
  EXPECT_NEAR(world.time.deltaTime, 1.0 / 6.0, 1e-12);
  EXPECT_DOUBLE_EQ(world.time.unscaledDeltaTime, 1.0);
}

class Ticker : public Component {
  PROWL_COMPONENT(Ticker, Component)
 public:
  std::vector<int64_t> frames;
  std::vector<int64_t>* heardOutside = nullptr;  // also records here; outlives the component
  void Tick() {
    frames.push_back(Time().frameCount);
    if (heardOutside) heardOutside->push_back(Time().frameCount);
  }
  // Invoke finds its target by this registered name, not by the C++ member.
  static void Register(TypeBuilder<Ticker>& t) { t.Method("Tick", &Ticker::Tick); }
};

TEST(Invoke, RepeatingRunsOnItsGridAtMostOnceAFrame) {
  World world;
  auto& ticker = world.CreateObject("T").AddComponent<Ticker>();
  ticker.InvokeRepeating("Tick", 0.25, 0.125);  // 1/64 frames: frames 16, 24, 32
  // 1/64, 0.25 and 0.125 are exact in binary, so the summed time meets each due time exactly and
  // no rounding moves a call to a neighbouring frame.
  world.StepFrames(32, 1.0 / 64.0);
  EXPECT_EQ(ticker.frames, (std::vector<int64_t>{16, 24, 32}));

  ticker.CancelInvoke("Tick");
  ticker.frames.clear();
  ticker.InvokeRepeating("Tick", 0.0, 0.01);  // shorter than a frame: once a frame
  world.StepFrames(3, 1.0 / 64.0);
  EXPECT_EQ(ticker.frames.size(), 3u);

  ticker.CancelInvoke();
  EXPECT_FALSE(ticker.IsInvoking("Tick"));
  ticker.frames.clear();
  ticker.InvokeRepeating("Tick", 0.05, 0.05);
  world.Step(1.0 / 3.0);  // a long frame does not catch up with six calls
  EXPECT_EQ(ticker.frames.size(), 1u);
  // 1/3 + 0.05 is about 0.383 s since scheduling, which passes the grid point at 0.35, so one more
  // call is due.
  world.Step(0.05);
  EXPECT_EQ(ticker.frames.size(), 2u);
}

TEST(Invoke, OneShotAfterDelayAndUnknownMethodLogs) {
  World world;
  auto& ticker = world.CreateObject("T").AddComponent<Ticker>();
  ticker.Invoke("Tick", 0.5);
  world.StepFrames(31, 1.0 / 64.0);
  EXPECT_TRUE(ticker.frames.empty());
  // Frame 32 ends at exactly 0.5 s, and a call whose due time equals the current time already
  // runs.
  world.Step(1.0 / 64.0);
  EXPECT_EQ(ticker.frames, (std::vector<int64_t>{32}));
  world.StepFrames(64, 1.0 / 64.0);
  EXPECT_EQ(ticker.frames.size(), 1u);

  LogCapture log;
  ticker.Invoke("Missing", 0.0);
  world.Step(1.0 / 64.0);
  EXPECT_TRUE(log.Contains("no method Missing"));
}

TEST(Invoke, StopsWithItsTarget) {
  World world;
  std::vector<int64_t> heard;
  auto& ticker = world.CreateObject("T").AddComponent<Ticker>();
  // Once destroyed, the component may no longer be read, so the checks use this vector instead of
  // ticker.frames.
  ticker.heardOutside = &heard;
  ticker.InvokeRepeating("Tick", 0.0, 0.0);
  world.Step(1.0 / 64.0);
  ASSERT_EQ(heard, (std::vector<int64_t>{1}));
  world.Destroy(ticker.Object());
  world.StepFrames(3, 1.0 / 64.0);
  EXPECT_EQ(heard, (std::vector<int64_t>{1})) << "a component whose removal is due gets no more calls";
}

TEST(MainThread, WorkPostedFromAnotherThreadRunsAtTheNextFrame) {
  World world;
  int ran = 0;
  std::thread sdk([&] { world.PostToMainThread([&] { ++ran; }); });
  // Joining first means the work has surely been posted before ran is read, and that the two
  // threads do not touch ran at the same time.
  sdk.join();
  EXPECT_EQ(ran, 0);
  world.Step(0.02);
  EXPECT_EQ(ran, 1);
}

}  // namespace
}  // namespace prowl::test
