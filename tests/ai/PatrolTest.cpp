/*
 * Steps a small scene frame by frame and checks how creatures wander, flee, walk waypoints, get
 * removed at a distance and come back through a respawner. The fixtures place ground, player and
 * creature before the test body runs. A test then moves the player, switches flags or waits for a
 * state change, and reads the component's public fields. States are compared as plain numbers: 0
 * stands, 1 walks on a heading, and 2 heads for a waypoint. Expected times allow up to one frame
 * of slack, because a change is seen only after a whole step.
 */
#include <cmath>
#include <map>

#include "AiFixture.h"
#include "ai/PatrollingAiC.h"
#include "ai/PatrollingAiWaypointC.h"
#include "ai/RespawnMonsterC.h"
#include "game/FoodSupply.h"
#include "game/SharedWorldValues.h"
#include "movement/CharacterMotorC.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/core/Log.h"
#include "platform/physics/ControllerColliderHit.h"
#include "platform/scene/AssetRegistry.h"

namespace prowl::test {

// The prey spawner's count, as the far-away removal lowers it.
class PreyCountStandIn : public Component, public FoodSupply {
  PROWL_COMPONENT(PreyCountStandIn, Component)
 public:
  // Starts at 5 so that 4 proves a single decrement and 3 would reveal an animal counted twice.
  int count = 5;
  void decrementItem() override { --count; }
};

namespace {

class PatrolTest : public AiTest {
 public:
  SceneObject& ground = Ground();
  // Forty units from the origin is beyond the 31 at which a flight is seen to end and below the 69
  // at which prey is still kept, so prey at the origin starts calm and stays in the world.
  SceneObject& player = Player(Vec3(0.f, 0.f, -40.f));

  // A prey animal (AI not aggressive, then its patrol) facing +z.
  PatrollingAiC& Prey(const Vec3& position) {
    AIsetC& ai = Hunter(position);
    ai.Agressive = false;
    return ai.Object().AddComponent<PatrollingAiC>();
  }
  // The creature must already carry an AIsetC, whose useMecanim flag is switched on here. The
  // controller has one idle state and no transitions, since the tests read only its bool
  // parameters. A failed parse is reported with EXPECT because ASSERT cannot be used in a function
  // that returns a value.
  Animator& WithAnimator(SceneObject& creature) {
    std::string error;
    const Json definition = Json::parse(R"({
      "parameters": {"run": "bool", "walk": "bool", "hurt": "bool"},
      "layers": [{"name": "Base Layer", "states": [{"name": "Idle"}]}]})");
    auto controller = AnimatorController::FromContent(definition, AssetRegistry::Of(world), error);
    EXPECT_TRUE(controller) << error;
    Animator& animator = creature.AddComponent<Animator>();
    animator.runtimeAnimatorController = AssetRef<AnimatorController>(controller);
    creature.GetComponent<AIsetC>()->useMecanim = true;
    return animator;
  }
  // Leaves height out, so settling on the ground does not count as distance walked.
  static float Horizontal(const Vec3& a, const Vec3& b) { return glm::length(Vec2(a.x - b.x, a.z - b.z)); }
  // Steps while the patrol keeps its state; the seconds it kept it.
  double Hold(const PatrollingAiC& patrol, int limit = 1000) {
    const int state = patrol.state;
    const double start = Now();
    for (int frame = 0; frame < limit && patrol.state == state; ++frame) Frames(1);
    return Now() - start;
  }
};

// With or without a clip to show it, a walk lasts 3 s at 1.5 units/s and a
// stand 2 s; only the legacy cross-fades need the clips.
class WanderTest : public PatrolTest, public ::testing::WithParamInterface<bool> {};

TEST_P(WanderTest, WalksThreeSecondsAndStandsTwoOnWholeDegreeHeadings) {
  const bool stateMachine = GetParam();
  PatrollingAiC& patrol = Prey(Vec3(0.f));
  // The yaw of 37.5 is not a whole degree, so a whole one afterwards proves a new heading was
  // picked. The roll of 4 must survive, which shows that the turn replaces only the yaw.
  patrol.GetTransform().SetEulerAngles(Vec3(0.f, 37.5f, 4.f));
  Animator* animator = stateMachine ? &WithAnimator(patrol.Object()) : nullptr;
  Frames(1);
  ASSERT_EQ(patrol.state, 1);
  const Vec3 angles = patrol.GetTransform().EulerAngles();
  EXPECT_NEAR(angles.y, std::round(angles.y), 1e-3f);
  EXPECT_NEAR(angles.z, 4.f, 1e-3f);
  if (animator) {
    EXPECT_TRUE(animator->GetBool("walk"));
    EXPECT_FALSE(animator->GetBool("run"));
  }
  const Vec3 from = patrol.GetTransform().Position();
  EXPECT_NEAR(Hold(patrol), 3.0, kFrame + 1e-9);
  // 3 s at 1.5 units/s gives 4.5 units.
  EXPECT_NEAR(Horizontal(patrol.GetTransform().Position(), from), 4.5f, 0.03f);
  if (animator) {
    EXPECT_FALSE(animator->GetBool("walk"));
  }
  const Vec3 stood = patrol.GetTransform().Position();
  // The first Hold ended in the standing state, so this one times the pause, and the state after
  // it must be walking again.
  EXPECT_NEAR(Hold(patrol), 2.0, kFrame + 1e-9);
  EXPECT_NEAR(Horizontal(patrol.GetTransform().Position(), stood), 0.f, 1e-4f);
  EXPECT_EQ(patrol.state, 1);
}

INSTANTIATE_TEST_SUITE_P(Clips, WanderTest, ::testing::Values(false, true),
                         [](const auto& test) { return test.param ? "stateMachine" : "noLegacyClips"; });

TEST_F(PatrolTest, PreyBoltsTheFrameThePlayerComesNearAndRunsWithoutPause) {
  PatrollingAiC& patrol = Prey(Vec3(0.f));
  // Still inside the first 3 s walk, so the flight below has to interrupt a walk that is under
  // way.
  Frames(60);
  ASSERT_EQ(patrol.state, 1);
  ASSERT_FALSE(patrol.Run);
  player.GetTransform().SetPosition(patrol.GetTransform().Position() + Vec3(15.f, 0.f, 0.f));
  Frames(1);
  EXPECT_TRUE(patrol.Run);
  EXPECT_EQ(patrol.i, 1);
  // One frame on the timer means it was reset to zero and then advanced within the same step, so
  // the flight begins in the frame that notices the player.
  EXPECT_DOUBLE_EQ(patrol.wait, kFrame);
  EXPECT_EQ(patrol.speed, 2.5f);
  const Vec3 from = patrol.GetTransform().Position();
  // One frame of the flight has already been stepped, so it is added back before comparing with 5
  // s. At 2.5 units/s the flight covers 12.5 units.
  EXPECT_NEAR(Hold(patrol) + kFrame, 5.0, kFrame + 1e-9);
  EXPECT_NEAR(Horizontal(patrol.GetTransform().Position(), from), 12.5f, 0.05f);
  // The pause between two flights lasts one frame at most, where a calm animal stands for 2 s, and
  // the faster pace is kept through it.
  EXPECT_LE(Hold(patrol), kFrame + 1e-9);
  EXPECT_EQ(patrol.speed, 2.5f);

  // At 31 units the run flag drops in the next frame. The pace and the index are checked only
  // after a stand and a fresh walk, when the calm values must be back.
  player.GetTransform().SetPosition(patrol.GetTransform().Position() + Vec3(31.f, 0.f, 0.f));
  Frames(1);
  EXPECT_FALSE(patrol.Run);
  StepUntil([&] { return patrol.state == 0; });
  StepUntil([&] { return patrol.state == 1; });
  EXPECT_EQ(patrol.speed, 1.5f);
  EXPECT_EQ(patrol.i, 0);
}

TEST_F(PatrolTest, TheTimerHoldsWhileTheAiIsBusyAndAFrozenWorldStandsItStill) {
  PatrollingAiC& patrol = Prey(Vec3(0.f));
  Frames(30);
  ASSERT_EQ(patrol.state, 1);
  AIsetC& ai = *patrol.ai;
  // With the AI disabled, its own update cannot overwrite the followState that the test sets by
  // hand.
  ai.SetEnabled(false);
  ai.followState = AIState::Moving;
  const float wait = patrol.wait;
  const Vec3 at = patrol.GetTransform().Position();
  Frames(100);
  // Exact equality is meant: in 100 busy frames the timer may not move at all. Once the AI is
  // idle, the same walk goes on from the old count, one frame further.
  EXPECT_EQ(patrol.wait, wait);
  EXPECT_EQ(patrol.GetTransform().Position(), at);
  ai.followState = AIState::Idle;
  Frames(1);
  EXPECT_EQ(patrol.state, 1);
  EXPECT_FLOAT_EQ(patrol.wait, wait + static_cast<float>(kFrame));

  SharedWorldValues::Of(world).freezeAll = true;
  Frames(10);
  // A freeze drops the walk instead of pausing it: the state goes to standing and the timer is
  // held at 0. After the thaw a full 2 s stand therefore follows, not the rest of the walk.
  EXPECT_EQ(patrol.state, 0);
  EXPECT_EQ(patrol.wait, 0.f);
  SharedWorldValues::Of(world).freezeAll = false;
  EXPECT_NEAR(Hold(patrol), 2.0, kFrame + 1e-9);
}

TEST_F(PatrolTest, AKnockBackHaltsAFleeingPatrolAndGivesItsPaceBackLater) {
  PatrollingAiC& patrol = Prey(Vec3(0.f));
  player.GetTransform().SetPosition(Vec3(10.f, 0.f, 0.f));
  Frames(2);
  ASSERT_TRUE(patrol.Run);
  patrol.ai->SetEnabled(false);  // so nothing sets the run flag again
  // The checks that follow run before any frame is stepped, so the routine must do its first part
  // inside this call. A move duration of 0 with an idle duration of 2 makes the patrol stand.
  patrol.ai->StartRoutine("KnockBack");
  EXPECT_TRUE(patrol.ai->flinch);
  EXPECT_FALSE(patrol.Run);
  EXPECT_EQ(patrol.moveDuration, 0.f);
  EXPECT_EQ(patrol.idleDuration, 2.f);
  // The flinch has to be over after these 14 frames. The run flag and the 5 s move duration are
  // checked 100 frames later.
  Frames(14);
  EXPECT_FALSE(patrol.ai->flinch);
  Frames(100);
  EXPECT_TRUE(patrol.Run);
  EXPECT_EQ(patrol.moveDuration, 5.f);
}

struct FarCase {
  const char* name;
  // Starting distance from the player, who stands at the origin. A killed animal is moved to 69.1
  // after its first frame.
  float distance;
  bool aggressive;
  bool killed;
  bool gone;
  int count;
};

class FarAwayTest : public PatrolTest, public ::testing::WithParamInterface<FarCase> {};

TEST_P(FarAwayTest, PreyFarFromThePlayerGoesAndIsCountedOffOnce) {
  const FarCase& c = GetParam();
  auto& spawner = world.CreateObject("FoodSpawner").AddComponent<PreyCountStandIn>();
  player.GetTransform().SetPosition(Vec3(0.f));
  PatrollingAiC& patrol = Prey(Vec3(c.distance, 0.f, 0.f));
  // Prey() cleared this flag, so the case's own value is put back before the first frame runs.
  patrol.Object().GetComponent<AIsetC>()->Agressive = c.aggressive;
  if (c.killed) {
    // The first frame runs at 69 units, where the animal is kept. Then it is moved out of range
    // and killed before the next step, so death and distance both fall into one frame and the
    // count must still drop only once, from 5 to 4.
    Frames(1);
    patrol.GetTransform().SetPosition(Vec3(69.1f, 0.f, 0.f));
    patrol.Object().GetComponent<StatusC>()->OnDamage(1000, 0);
  }
  Frames(1);
  EXPECT_EQ(Live("Hunter"), c.gone ? 0 : 1);
  EXPECT_EQ(spawner.count, c.count);
}

// The limit itself still keeps the animal: 69 stays and 69.1 goes. An aggressive creature stays
// even at 70.
INSTANTIATE_TEST_SUITE_P(Distances, FarAwayTest,
                         ::testing::Values(FarCase{"preyAt69", 69.f, false, false, false, 5},
                                           FarCase{"preyAt69_1", 69.1f, false, false, true, 4},
                                           FarCase{"preyKilledAt69_1", 69.f, false, true, true, 4},
                                           FarCase{"hunterAt70", 70.f, true, false, false, 5}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(PatrolTest, FarPreyWithoutASpawnerStillGoesWithALogLine) {
  LogCapture log;
  // The player stands at z -40 as well, so the distance is exactly 80 along x. Two frames with one
  // log line show that the removal is not repeated.
  Prey(Vec3(80.f, 0.f, -40.f));
  Frames(2);
  EXPECT_EQ(Live("Hunter"), 0);
  EXPECT_EQ(log.Count("no food spawner"), 1);
}

// Walking into anything but the ground named "Terrain" turns it away.
class BumpTest : public AiTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(BumpTest, OnlyTheGroundNamedTerrainLetsAWalkerWalkOn) {
  const std::string floor = GetParam();
  Ground(floor);
  // Placed slightly above the floor, with a motor added below, so that walking makes contact with
  // the floor by itself rather than through a call from the test.
  AIsetC& ai = Hunter(Vec3(0.f, 0.1f, 0.f));
  ai.Agressive = false;
  ai.Object().AddComponent<CharacterMotorC>();
  auto& patrol = ai.Object().AddComponent<PatrollingAiC>();
  int starts = 0;
  float last = 0.f;
  for (int frame = 0; frame < 64; ++frame) {
    Frames(1);
    // While a walk goes on its timer rises, so a lower value than in the previous frame means a
    // new walk began. The first walk is not counted because last starts at 0.
    starts += patrol.state == 1 && patrol.wait < last;
    last = patrol.wait;
  }
  if (floor == "Terrain") {
    EXPECT_EQ(starts, 0);
  } else {
    EXPECT_GT(starts, 5);
  }
}

// The lower-case "terrain" must turn the walker as a rock does, so the name comparison is
// case-sensitive.
INSTANTIATE_TEST_SUITE_P(Floors, BumpTest, ::testing::Values("Terrain", "Rock", "terrain"));

TEST_F(PatrolTest, ABumpTurnsItEvenWhileItsAiChases) {
  PatrollingAiC& patrol = Prey(Vec3(0.f));
  SceneObject& rock = world.CreateObject("Rock");
  auto& box = rock.AddComponent<BoxCollider>();
  // One frame lets the patrol start, because the test reaches the AI through patrol.ai from here
  // on.
  Frames(1);
  patrol.ai->SetEnabled(false);
  patrol.ai->followState = AIState::Moving;
  // A half-spent stand is set by hand, so a state of 1 and a timer of 0 can come only from the hit
  // delivered below.
  patrol.state = 0;
  patrol.wait = 1.f;
  ControllerColliderHit hit;
  hit.collider = &box;
  patrol.OnControllerColliderHit(hit);
  EXPECT_EQ(patrol.state, 1);
  EXPECT_EQ(patrol.wait, 0.f);
  patrol.state = 0;
  // The ground's collider serves as the opposite case: the same call must leave the stand alone.
  hit.collider = ground.GetComponent<BoxCollider>();
  patrol.OnControllerColliderHit(hit);
  EXPECT_EQ(patrol.state, 0);
}

// A guard with three waypoints placed as its own children.
class BeatTest : public AiTest {
 public:
  SceneObject& ground = Ground();
  AIsetC& guard = Hunter(Vec3(0.f));
  // Needs guard to be initialised first, and members are initialised in the order they are
  // declared.
  PatrollingAiWaypointC& beat = guard.Object().AddComponent<PatrollingAiWaypointC>();
  std::vector<Transform*> points;

  // Fills the waypoints before any frame runs, so the patrol finds them when it starts. The points
  // A, B and C lie on three corners of a square with sides of 8, and the guard stands on the
  // fourth.
  void SetUp() override {
    const Vec3 at[] = {Vec3(8, 0, 0), Vec3(8, 0, 8), Vec3(0, 0, 8)};
    for (int k = 0; k < 3; ++k) {
      SceneObject& point = world.CreateObject(std::string(1, static_cast<char>('A' + k)), &guard.GetTransform());
      point.GetTransform().SetPosition(at[k]);
      points.push_back(&point.GetTransform());
      beat.waypoints[static_cast<size_t>(k)] = Ref<Transform>(&point.GetTransform());
    }
  }
  // The points it stood at, in order, with the seconds it stood at each. A
  // pick of the point it stands at is reached at once: the stand restarts.
  std::vector<std::pair<std::string, double>> Arrivals(int count) {
    // An arrival is a standing frame whose timer is lower than in the frame before. Its duration
    // is entered as 0.0 and filled in when the stand ends, so the last entry keeps 0.0. The cap of
    // 400 s of world time ends the loop if the guard gets stuck.
    std::vector<std::pair<std::string, double>> arrivals;
    int state = beat.state;
    float wait = beat.wait;
    double since = Now();
    while (static_cast<int>(arrivals.size()) < count && Now() < 400.0) {
      Frames(1);
      if (beat.state == 0 && beat.wait < wait) {
        EXPECT_LE(Horizontal(beat.headToPoint->Position(), guard.GetTransform().Position()), 0.2f);
        // A duration still at 0.0 means the guard never left: the same point was picked again, so
        // the earlier stand is closed here before the new one is added.
        if (!arrivals.empty() && arrivals.back().second == 0.0) arrivals.back().second = Now() - since;
        arrivals.emplace_back(beat.headToPoint->Object().Name(), 0.0);
        since = Now();
      }
      if (state == 0 && beat.state == 2 && !arrivals.empty()) arrivals.back().second = Now() - since;
      state = beat.state;
      wait = beat.wait;
    }
    return arrivals;
  }
  static float Horizontal(const Vec3& a, const Vec3& b) { return glm::length(Vec2(a.x - b.x, a.z - b.z)); }
};

TEST_F(BeatTest, WalksItsPointsInOrderAtItsSpeedStandingTwoSecondsAtEach) {
  beat.randomWaypoints = false;
  const auto arrivals = Arrivals(5);
  ASSERT_EQ(arrivals.size(), 5u);
  const char* expected[] = {"A", "B", "C", "A", "B"};
  for (size_t k = 0; k < arrivals.size(); ++k) {
    EXPECT_EQ(arrivals[k].first, expected[k]);
    // The last arrival has no measured stand, because Arrivals returns as soon as it is added.
    if (k + 1 < arrivals.size()) {
      EXPECT_NEAR(arrivals[k].second, 2.0, kFrame + 1e-9);
    }
  }
  // The points began as children of the guard and would have been carried along with it. They must
  // have been detached while keeping their world positions.
  EXPECT_EQ(points[1]->Position(), Vec3(8, 0, 8));
  EXPECT_EQ(points[1]->Parent(), nullptr);
}

TEST_F(BeatTest, WalkingAtItsSpeedTakesTheWayOverFour) {
  beat.randomWaypoints = false;
  ASSERT_TRUE(StepUntil([&] { return beat.state == 2; }, 200));
  const double start = Now();
  ASSERT_TRUE(StepUntil([&] { return beat.state == 0; }, 400));
  // The first leg is 8 units long and ends 0.2 short of the point, so at 4 units/s it takes 1.95
  // s.
  EXPECT_NEAR(Now() - start, (8.0 - 0.2) / 4.0, 0.1);
}

TEST_F(BeatTest, RandomPicksReachEveryPointAndMayRepeatOne) {
  // The longest leg, from A to C, is about 11.3 units or 2.8 s. With a 2 s stand, 40 arrivals need
  // at most about 195 s, well inside the cap in Arrivals.
  const auto arrivals = Arrivals(40);
  std::map<std::string, int> counts;
  int repeats = 0;
  for (size_t k = 0; k < arrivals.size(); ++k) {
    ++counts[arrivals[k].first];
    repeats += k > 0 && arrivals[k].first == arrivals[k - 1].first;
  }
  EXPECT_EQ(counts.size(), 3u);
  EXPECT_GT(repeats, 0);
}

TEST_F(BeatTest, WithOnePointSetItWandersAndAPointGoneCountsAsReached) {
  beat.waypoints[1] = Ref<Transform>();
  beat.waypoints[2] = Ref<Transform>();
  ASSERT_TRUE(StepUntil([&] { return beat.state != 0; }, 200));
  // A single point is not enough for a beat, so the guard wanders in state 1, and the point stays
  // attached to it.
  EXPECT_EQ(beat.state, 1);
  EXPECT_EQ(points[0]->Parent(), &guard.GetTransform());

  // A second point added while the guard is running is enough to send it to the waypoints without
  // a restart.
  beat.waypoints[1] = Ref<Transform>(points[1]);
  ASSERT_TRUE(StepUntil([&] { return beat.state == 2; }, 400));
  // The guard is on its way to this very point. Losing the target must end in a normal stand
  // rather than a walk without a goal.
  world.Destroy(beat.headToPoint->Object());
  Frames(2);
  EXPECT_EQ(beat.state, 0);
}

TEST_F(AiTest, APatrolWithoutAnAiStaysOffWithALogLine) {
  LogCapture log;
  SceneObject& bare = world.CreateObject("Bare");
  auto& patrol = bare.AddComponent<PatrollingAiC>();
  auto& beat = bare.AddComponent<PatrollingAiWaypointC>();
  Frames(2);
  EXPECT_FALSE(patrol.Enabled());
  EXPECT_FALSE(beat.Enabled());
  // One line from each of the two components, and none repeated in the second frame.
  EXPECT_EQ(log.Count("needs an AIsetC"), 2);
}

class RespawnTest : public AiTest {
 public:
  // Copies carry the template's name, yet the tests count and find only the copies under it, so
  // the template itself is not among the live objects.
  SceneObject& wolf = world.CreateTemplate("Wolf");
  SceneObject& point = world.CreateObject("Den");

  void SetUp() override {
    point.SetTag("SpawnPoint");
    // The height of 1 and the yaw of 90 differ from the defaults, so a copy that ignored its point
    // would show.
    point.GetTransform().SetPosition(Vec3(20.f, 1.f, -5.f));
    point.GetTransform().SetEulerAngles(Vec3(0.f, 90.f, 0.f));
  }
  RespawnMonsterC& Respawner() {
    auto& respawn = world.CreateObject("Respawner").AddComponent<RespawnMonsterC>();
    respawn.enemy = Ref<SceneObject>(&wolf);
    return respawn;
  }
};

TEST_F(RespawnTest, ACopyComesAtAPointAfterOneAndAHalfSecondsThenTheRespawnerGoes) {
  Respawner();
  const std::vector<double> copies = Appearances("Wolf", 2.0);
  ASSERT_EQ(copies.size(), 1u);
  // The wait begins only once the respawner has started, hence the extra frame on top of 1.5 s.
  EXPECT_NEAR(copies[0], 1.5 + kFrame, kFrame + 1e-9);
  const Transform& copy = world.Find("Wolf")->GetTransform();
  const Vec3 offset = copy.Position() - point.GetTransform().Position();
  EXPECT_EQ(offset.y, 0.f);
  EXPECT_NEAR(copy.EulerAngles().y, 90.f, 1e-3f);
  ASSERT_TRUE(StepUntil([&] { return Live("Respawner") == 0; }, 200));
  // The respawner outlives its copy by another 1.5 s, which makes 3 s in all.
  EXPECT_NEAR(Now(), 3.0 + kFrame, kFrame + 1e-9);
}

TEST_F(RespawnTest, OffsetsGoOnlyTowardPlusXAndPlusZ) {
  for (int k = 0; k < 40; ++k) Respawner();
  Frames(100);
  float most = 0.f;
  int copies = 0;
  for (SceneObject* object : world.Objects()) {
    if (object->Name() != "Wolf") continue;
    ++copies;
    const Vec3 offset = object->GetTransform().Position() - point.GetTransform().Position();
    EXPECT_GE(offset.x, 0.f);
    EXPECT_LE(offset.x, 10.f);
    EXPECT_GE(offset.z, 0.f);
    EXPECT_LE(offset.z, 10.f);
    most = std::max({most, offset.x, offset.z});
  }
  EXPECT_EQ(copies, 40);
  // Among 80 offsets, two for each copy, at least one has to exceed 8. Without this, a much
  // narrower spread would pass the range checks above.
  EXPECT_GT(most, 8.f);
}

TEST_F(RespawnTest, WithoutPointsNothingComesAndTheRespawnerGoesAfterTwoAndAHalfSeconds) {
  world.Destroy(point);
  // The destroyed point has to be out of the world before the respawner looks for one. This frame
  // is the first kFrame in the expected time below.
  Frames(1);
  Respawner();
  ASSERT_TRUE(StepUntil([&] { return Live("Respawner") == 0; }, 400));
  EXPECT_NEAR(Now(), kFrame + 2.5 + kFrame, kFrame + 1e-9);
  EXPECT_EQ(Live("Wolf"), 0);
}

}  // namespace
}  // namespace prowl::test
