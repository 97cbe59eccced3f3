/*
 * Checks how animation clips are built from JSON definitions, sampled over time and refused when a
 * definition is wrong. Most tests parse a definition, let MakeClip turn it into tracks, then read
 * single poses through SampleTrack and compare them with values worked out by hand. Motions such
 * as gait or strike are checked the same way, because they too end up as tracks. Time wrapping and
 * event lookup need only a length and events, so those tests fill in a bare clip directly. The
 * last test goes through AssetRegistry and a real file on disk.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "AnimationFixture.h"
#include "platform/scene/AssetRegistry.h"
#include "support/TempFolder.h"

namespace prowl::test {
namespace {

// Starts the result as a copy of the rest pose, so whatever the track leaves unwritten keeps its
// rest value. The rest pose is also passed to Sample, since relative tracks build on it. A track
// index out of range throws from at() and fails the test.
BonePose SampleTrack(const AnimationClip& clip, size_t track, float time, const BonePose& rest = {}) {
  BonePose out = rest;
  clip.Tracks().at(track)->Sample(time, rest, out);
  return out;
}

// Folds yaw into a signed range so that backward turns compare directly: 330 degrees becomes -30,
// while 180 stays 180.
float YawOf(const Quat& q) {
  const float y = QuatToEuler(q).y;
  return y > 180.f ? y - 360.f : y;
}

struct KeyCase {
  const char* interpolation;
  float time;
  float expectedX;
};

class KeyInterpolation : public ::testing::TestWithParam<KeyCase> {};

// The definition gives no length, so the clip takes it from its last key, 1.5. The first key sits
// at 0.5 rather than 0, which lets the cases ask for a time before any key.
TEST_P(KeyInterpolation, ValuesBetweenAndBeyondKeys) {
  auto clip = MakeClip(
      "keys", Json::parse(std::string(R"({"tracks": [{"bone": "Body", "interpolation": ")") + GetParam().interpolation +
                          R"(", "times": [0.5, 1.5], "position": [[0,0,0], [2,0,0]]}]})"));
  ASSERT_TRUE(clip);
  EXPECT_FLOAT_EQ(clip->length, 1.5f);
  EXPECT_NEAR(SampleTrack(*clip, 0, GetParam().time).position.x, GetParam().expectedX, 1e-5);
}

// Outside the keys the nearest key holds: x is 0 at time 0 and 2 at time 9. Step keeps the earlier
// key until the next one is reached exactly, so 1.4 gives 0 and 1.5 gives 2. Smooth eases with 3u²
// - 2u³: time 0.75 is u = 0.25, which gives 0.1875 - 0.03125 = 0.15625 of the way to 2. Halfway,
// linear and smooth agree.
INSTANTIATE_TEST_SUITE_P(Modes, KeyInterpolation,
                         ::testing::Values(KeyCase{"linear", 0.f, 0.f}, KeyCase{"linear", 0.75f, 0.5f},
                                           KeyCase{"linear", 1.f, 1.f}, KeyCase{"linear", 9.f, 2.f},
                                           KeyCase{"step", 1.4f, 0.f}, KeyCase{"step", 1.5f, 2.f},
                                           KeyCase{"smooth", 0.75f, 2.f * 0.15625f}, KeyCase{"smooth", 1.f, 1.f}));

TEST(Clip, RotationKeysTakeEulerDegreesAndRelativeTracksBuildOnTheRestPose) {
  auto clip = MakeClip("turn", Json::parse(R"({"tracks": [
      {"bone": "A", "times": [0, 1], "rotation": [[0, 0, 0], [0, 90, 0]]},
      {"bone": "B", "relative": true, "times": [0, 1], "position": [[0, 0, 0], [0, 1, 0]],
       "rotation": [[0, 0, 0], [0, 90, 0]], "scale": [[1, 1, 1], [2, 2, 2]]}]})"));
  ASSERT_TRUE(clip);
  EXPECT_NEAR(YawOf(SampleTrack(*clip, 0, 0.5f).rotation), 45.f, 1e-3);
  // Each channel of the rest pose combines with the last key of track B in its own way: positions
  // add, (5,0,0) with (0,1,0); rotations compose, 30 + 90 = 120 degrees of yaw; scales multiply, 3
  // * 2 = 6.
  BonePose rest;
  rest.position = Vec3(5.f, 0.f, 0.f);
  rest.rotation = EulerToQuat(Vec3(0.f, 30.f, 0.f));
  rest.scale = Vec3(3.f);
  const BonePose end = SampleTrack(*clip, 1, 1.f, rest);
  EXPECT_NEAR(end.position.y, 1.f, 1e-5);
  EXPECT_NEAR(end.position.x, 5.f, 1e-5);
  EXPECT_NEAR(YawOf(end.rotation), 120.f, 1e-3);
  EXPECT_NEAR(end.scale.x, 6.f, 1e-5);
}

struct BrokenCase {
  const char* definition;
  const char* expected;  // part of the error
};

class BrokenClip : public ::testing::TestWithParam<BrokenCase> {};

// The definitions are all valid JSON, so it is FromContent that refuses them, not the parser. Only
// a part of the message is compared, which leaves its remaining wording free to change; the full
// text is printed on a mismatch.
TEST_P(BrokenClip, IsRefusedWithWhereAndWhy) {
  std::string error;
  EXPECT_FALSE(AnimationClip::FromContent(Json::parse(GetParam().definition), error));
  EXPECT_NE(error.find(GetParam().expected), std::string::npos) << error;
}

// Paths in the expected text count from 0, so /tracks/0/times/2 is the third key, refused because
// it repeats time 1: equal times are as wrong as falling ones. Sway and curl on bone A collide
// because both drive its rotation, even though they are different motion types. The strike case
// leaves out "hit", so its windup of 0.6 is judged against the default.
INSTANTIATE_TEST_SUITE_P(
    Definitions, BrokenClip,
    ::testing::Values(
        BrokenCase{R"({"tracks": [{"bone": "A", "times": [0, 1, 1], "position": [[0,0,0],[1,0,0],[2,0,0]]}]})",
                   "/tracks/0/times/2: key times must be finite, from 0 and increasing"},
        BrokenCase{R"({"tracks": [{"bone": "A", "times": [0, 1], "position": [[0,0,0]]}]})",
                   "/tracks/0/position: has 1 values for 2 key times"},
        BrokenCase{R"({"tracks": [{"bone": "A", "times": [0, 1]}]})", "/tracks/0: animates nothing"},
        BrokenCase{R"({"tracks": [{"bone": "A", "time": [0]}]})", "/tracks/0/time: unknown key"},
        BrokenCase{R"({"motions": [{"type": "bob", "bone": "A", "amplitude": 1}], "length": 0})",
                   "a clip needs a length above 0"},
        BrokenCase{R"({"length": 1, "motions": [{"type": "wiggle"}]})", "/motions/0/type"},
        BrokenCase{R"({"length": 1, "motions": [{"type": "bob", "bone": "A"}]})", "/motions/0: needs \"amplitude\""},
        BrokenCase{R"({"length": 1, "motions": [{"type": "sway", "bone": "A", "angle": 5, "axis": [0,0,0]}]})",
                   "/motions/0/axis: an axis needs a length"},
        BrokenCase{R"({"length": 1, "motions": [{"type": "gait", "legs": ["L", "R"], "phases": [0]}]})",
                   "/motions/0/phases: needs one phase a leg"},
        BrokenCase{R"({"length": 1, "motions": [{"type": "strike", "bone": "F", "angle": 9, "windup": 0.6}]})",
                   "strike needs 0 <= windup < hit <= 1"},
        BrokenCase{R"({"length": 1, "motions": [{"type": "sway", "bone": "A", "angle": 5},
                                                {"type": "curl", "bone": "A", "angle": 5}]})",
                   "bone \"A\" has its rotation animated twice"},
        BrokenCase{R"({"length": 1, "events": [{"time": 2, "function": "Hit"}]})",
                   "/events/0: event time must lie within the clip"},
        BrokenCase{R"({"length": 1, "events": [{"time": 0.5, "function": "Hit", "int": 1, "string": "x"}]})",
                   "/events/0: an event takes at most one argument"},
        BrokenCase{R"([1, 2])", "expected an object"}));

TEST(Clip, GaitLegsFollowTheAlternatingPatternAndLoopSeamlessly) {
  auto clip = MakeClip("walk", Json::parse(R"({"length": 1, "loop": true, "motions": [
      {"type": "gait", "legs": ["L1", "R1", "L2", "R2"], "angle": 30, "lift": 0, "body": "Body", "bob": 0.1}]})"));
  ASSERT_TRUE(clip);
  // Four leg tracks in the order listed, then one for the body. The indexes below rely on that
  // order, and the assert stops the test before a missing track is asked for.
  ASSERT_EQ(clip->Tracks().size(), 5u);
  // A quarter of the cycle is where the swing peaks, sin(2π * 0.25) = 1, so each leg shows the
  // full 30 degrees and its sign tells which half of the pattern it belongs to.
  const float quarter = 0.25f;
  EXPECT_NEAR(YawOf(SampleTrack(*clip, 0, quarter).rotation), 30.f, 1e-3);   // L1 at phase 0
  EXPECT_NEAR(YawOf(SampleTrack(*clip, 1, quarter).rotation), -30.f, 1e-3);  // R1 opposite
  EXPECT_NEAR(YawOf(SampleTrack(*clip, 2, quarter).rotation), -30.f, 1e-3);  // L2 with R1
  EXPECT_NEAR(YawOf(SampleTrack(*clip, 3, quarter).rotation), 30.f, 1e-3);   // R2 with L1
  // A loop jumps from time 1 back to 0, so every track must have the same pose at both ends or the
  // walk would jerk. A dot product of 1 means equal rotations with equal sign, which is stricter
  // than needed for the same orientation.
  for (size_t track = 0; track < 5; ++track) {
    const BonePose start = SampleTrack(*clip, track, 0.f), end = SampleTrack(*clip, track, 1.f);
    EXPECT_NEAR(glm::dot(start.rotation, end.rotation), 1.f, 1e-4) << track;
    EXPECT_NEAR(start.position.y, end.position.y, 1e-4) << track;
  }
  EXPECT_EQ(clip->Tracks()[4]->Bone(), "Body");
  EXPECT_NEAR(SampleTrack(*clip, 4, 0.f).position.y, 0.1f, 1e-4);  // the body bobs twice a cycle
  EXPECT_NEAR(SampleTrack(*clip, 4, 0.5f).position.y, 0.1f, 1e-4);
}

// The strike first turns against its angle by the "back" share, 40 * 0.5 = 20 degrees, reached at
// the windup time, then swings to the full 40 at the hit time and is back at 0 by the end. The
// fall speeds up as it goes: halfway through it has covered only a quarter of its 80 degrees, and
// it ends turned and lowered instead of returning.
TEST(Clip, StrikePullsBackLungesAndReturnsWhileFallHoldsItsEnd) {
  auto clip = MakeClip("bite", Json::parse(R"({"length": 1, "motions": [
      {"type": "strike", "bone": "Fang", "axis": [0, 1, 0], "angle": 40, "windup": 0.25, "hit": 0.5, "back": 0.5},
      {"type": "fall", "bone": "", "axis": [0, 1, 0], "angle": 80, "drop": 0.4}]})"));
  ASSERT_TRUE(clip);
  EXPECT_NEAR(YawOf(SampleTrack(*clip, 0, 0.f).rotation), 0.f, 1e-3);
  EXPECT_NEAR(YawOf(SampleTrack(*clip, 0, 0.25f).rotation), -20.f, 1e-3);
  EXPECT_NEAR(YawOf(SampleTrack(*clip, 0, 0.5f).rotation), 40.f, 1e-3);
  EXPECT_NEAR(YawOf(SampleTrack(*clip, 0, 1.f).rotation), 0.f, 1e-3);
  EXPECT_NEAR(YawOf(SampleTrack(*clip, 1, 0.5f).rotation), 20.f, 1e-3);
  EXPECT_NEAR(YawOf(SampleTrack(*clip, 1, 1.f).rotation), 80.f, 1e-3);
  EXPECT_NEAR(SampleTrack(*clip, 1, 1.f).position.y, -0.4f, 1e-5);
}

struct WrapCase {
  WrapMode mode;
  double playTime;
  float expected;
};

class Wrapping : public ::testing::TestWithParam<WrapCase> {};

// LocalTime works from the length and the wrap mode, so the clip needs no tracks.
TEST_P(Wrapping, PlayTimeMapsIntoTheClip) {
  AnimationClip clip;
  clip.length = 2.f;
  EXPECT_NEAR(clip.LocalTime(GetParam().playTime, GetParam().mode), GetParam().expected, 1e-6);
}

// With a length of 2, looping takes 5 to 1 and also wraps negative time, -0.5 to 1.5. PingPong has
// a period of 4: time 3 is one unit into the way back, so 1, and 4.5 is 0.5 into the next round.
// Once and ClampForever stop at the ends. Default matches Once here, where the clip's own loop
// flag is left untouched.
INSTANTIATE_TEST_SUITE_P(Modes, Wrapping,
                         ::testing::Values(WrapCase{WrapMode::Loop, 5.0, 1.f}, WrapCase{WrapMode::Loop, -0.5, 1.5f},
                                           WrapCase{WrapMode::Once, 5.0, 2.f}, WrapCase{WrapMode::Default, 5.0, 2.f},
                                           WrapCase{WrapMode::ClampForever, -1.0, 0.f},
                                           WrapCase{WrapMode::PingPong, 3.0, 1.f},
                                           WrapCase{WrapMode::PingPong, 4.5, 0.5f}));

// A range includes its start and leaves out its end, so adjoining frames never fire an event
// twice: Mid at 0.5 belongs to the second range, not the first. The end of a clip that does not
// loop is the exception, as no later range would pick it up. Events are added out of order on
// purpose and must come back by time.
TEST(Clip, EventsFireOncePerPassWithTheEndOfAOnceClipIncluded) {
  AnimationClip clip;
  clip.length = 1.f;
  clip.AddEvent({1.f, "End", {}});
  clip.AddEvent({0.f, "Start", {}});
  clip.AddEvent({0.5f, "Mid", 3});
  auto names = [&](double from, double to, bool looping) {
    std::vector<const AnimationEvent*> passed;
    clip.EventsBetween(from, to, looping, passed);
    std::string out;
    for (const AnimationEvent* event : passed) out += event->functionName + " ";
    return out;
  };
  EXPECT_EQ(names(0.0, 0.5, false), "Start ");
  EXPECT_EQ(names(0.5, 1.0, false), "Mid End ");
  EXPECT_EQ(names(1.0, 1.0, false), "");
  // From 0.9 to 2.1 the clip crosses its seam twice. At each crossing End of the old pass comes
  // before Start of the new one.
  EXPECT_EQ(names(0.9, 2.1, true), "End Start Mid End Start ");
  // A jump over 100 passes yields the events of only 4, so a huge time step cannot flood the
  // caller. Comparing sizes is enough to count the passes.
  EXPECT_EQ(names(0.0, 100.0, true).size(), std::string("Start Mid End ").size() * 4);
}

TEST(Clip, LoadsFromTheContentFolderByName) {
  const TempFolder folder("prowl-clip-content");
  const auto root = folder.Path();
  std::filesystem::create_directories(root / "clips");
  // The stream is a temporary that closes at the end of this statement, so the text is on disk
  // before the registry reads it.
  std::ofstream(root / "clips" / "sway.json") << R"({"length": 2, "loop": true, // comments are fine
      "motions": [{"type": "sway", "bone": "Body", "angle": 5}],
      "events": [{"time": 1, "function": "Step", "float": 0.5}]})";
  AssetRegistry registry(root);
  std::string error;
  auto clip = registry.Load<AnimationClip>("sway", error);
  ASSERT_TRUE(clip) << error;
  EXPECT_EQ(clip->Name(), "sway");
  EXPECT_FLOAT_EQ(clip->length, 2.f);
  EXPECT_TRUE(clip->isLooping);
  ASSERT_EQ(clip->Events().size(), 1u);
  // std::get throws unless the argument holds a float, so this also checks that the "float" key
  // decides the stored type.
  EXPECT_EQ(std::get<float>(clip->Events()[0].argument), 0.5f);
}

}  // namespace
}  // namespace prowl::test
