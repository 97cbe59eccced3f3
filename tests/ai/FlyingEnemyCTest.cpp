/*
 * Drives a flyer through descent, landing and climb and checks what controls it in each phase. The
 * field flying is 1 while it comes down and lands, 2 while it climbs and 0 otherwise; onGround
 * tells a landed flyer from a hovering one. The AI is frozen while flying isn't 0, and the motor
 * is off in the air and comes on at contact. Tests start a phase by moving the player or by
 * calling FlyUp, then step until these fields change.
 */
#include "ai/FlyingEnemyC.h"

#include "AiFixture.h"
#include "movement/CharacterMotorC.h"
#include "platform/core/Log.h"

namespace prowl::test {
namespace {

// A flyer that stands still in the air (AI speed 0) over flat ground, and a
// "Player" at the origin.
class FlightTest : public AiTest {
 public:
  SceneObject& ground = Ground();
  SceneObject& player = Player(Vec3(0.f));
  Ref<SceneObject> playerRef{&player};

  struct Flyer {
    AIsetC& ai;
    FlyingEnemyC& flight;
    CharacterMotorC& motor;
    Transform& transform;
    float Y() const { return transform.Position().y; }
  };
  // With speed 0 the AI can't walk off, so the gap changes only when a test or the player's
  // removal changes it. The returned struct holds references and is usable while the hunter lives.
  Flyer MakeFlyer(const Vec3& position) {
    AIsetC& ai = Hunter(position);
    ai.speed = 0.f;
    auto& motor = ai.Object().AddComponent<CharacterMotorC>();
    auto& flight = ai.Object().AddComponent<FlyingEnemyC>();
    return {ai, flight, motor, ai.GetTransform()};
  }
  // The player this far from the flyer along x, on the ground.
  void Gap(const Flyer& flyer, float gap) {
    player.GetTransform().SetPosition(Vec3(flyer.transform.Position().x - gap, 0.f, 0.f));
  }
  void Land(const Flyer& flyer) {
    ASSERT_TRUE(StepUntil([&] { return flyer.flight.onGround; }, 200));
  }
};

struct GapCase {
  const char* name;
  bool landed;
  float gap;
  int flying;  // after a few frames
};

class FlightGapTest : public FlightTest, public ::testing::WithParamInterface<GapCase> {};

TEST_P(FlightGapTest, DescendsWithinItsRangeAndTakesOffBeyondTheOther) {
  const GapCase& c = GetParam();
  Flyer flyer = MakeFlyer(Vec3(5.f, 3.f, 0.f));
  // A landed case first comes down at a gap of 5, inside the descent reach, because the flyer
  // starts out in the air.
  Gap(flyer, c.landed ? 5.f : c.gap);
  if (c.landed) {
    Land(flyer);
    Frames(2);
    Gap(flyer, c.gap);
  }
  Frames(4);
  EXPECT_EQ(flyer.flight.flying, c.flying);
  EXPECT_EQ(flyer.ai.freeze, c.flying != 0);
  EXPECT_EQ(flyer.flight.onGround, c.landed && c.flying == 0);
}

// The two limits leave a band where nothing changes: a descent starts at 5.5 or nearer, a take-off
// at 8.5 or farther. At 7 a flyer aloft stays up and at 6 a landed one stays down, so a player
// pacing around one limit doesn't make it bob.
INSTANTIATE_TEST_SUITE_P(
    Gaps, FlightGapTest,
    ::testing::Values(GapCase{"aloftBeyondReach", false, 5.6f, 0}, GapCase{"aloftAtReach", false, 5.5f, 1},
                      GapCase{"aloftBetween", false, 7.f, 0}, GapCase{"landedWithinRange", true, 8.4f, 0},
                      GapCase{"landedBetween", true, 6.f, 0}, GapCase{"landedAtRange", true, 8.5f, 2}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(FlightTest, ADescentFallsAtItsSpeedThenLandsOnceWithTheMotorOn) {
  Flyer flyer = MakeFlyer(Vec3(5.f, 3.f, 0.f));
  Gap(flyer, 5.f);
  ASSERT_TRUE(StepUntil([&] { return flyer.flight.flying == 1; }, 5));
  EXPECT_FALSE(flyer.motor.Enabled());
  const double start = Now();
  const float top = flyer.Y();
  Frames(1);
  EXPECT_NEAR(top - flyer.Y(), 0.125f, 1e-4f);
  ASSERT_TRUE(StepUntil([&] { return flyer.motor.Enabled(); }, 100));
  const double contact = Now();
  // From height 3 at 0.125 a frame, or 8 per second, contact comes after 0.375 s. The motor coming
  // on marks it, but the AI stays frozen through the 26 frames (0.40625 s) of landing that follow.
  EXPECT_NEAR(contact - start, 0.375, kFrame + 1e-9);
  EXPECT_TRUE(flyer.ai.freeze);
  ASSERT_TRUE(StepUntil([&] { return flyer.flight.flying == 0; }, 100));
  EXPECT_DOUBLE_EQ(Now() - contact, 0.40625);
  EXPECT_TRUE(flyer.flight.onGround);
  EXPECT_FALSE(flyer.ai.freeze);
  EXPECT_NEAR(flyer.Y(), 0.f, 0.1f);
}

TEST_F(FlightTest, ATakeOffClimbsItsHeightAtItsSpeedAndFreesTheAi) {
  // Without a target the climb comes from FlyUp alone. It rises 7 from y 10 at 8 per second, which
  // takes 0.875 s and ends less than one 0.125 step above 17.
  world.Destroy(player);
  Flyer flyer = MakeFlyer(Vec3(0.f, 10.f, 0.f));
  Frames(1);
  flyer.flight.FlyUp();
  EXPECT_TRUE(flyer.ai.freeze);
  const double start = Now();
  ASSERT_TRUE(StepUntil([&] { return flyer.flight.flying == 0; }, 100));
  EXPECT_GE(flyer.Y(), 17.f);
  EXPECT_LT(flyer.Y(), 17.125f);
  EXPECT_DOUBLE_EQ(Now() - start, 0.875);
  EXPECT_FALSE(flyer.ai.freeze);
  EXPECT_FALSE(flyer.motor.Enabled());
}

struct ContactCase {
  const char* name;
  float top;  // of what it lands on
};

class FlightContactTest : public FlightTest, public ::testing::WithParamInterface<ContactCase> {};

TEST_P(FlightContactTest, AnyContactEndsTheDescent) {
  // The case name also picks the obstacle, so renaming a row changes what is built.
  const std::string kind = GetParam().name;
  SceneObject& below = world.CreateObject(kind == "creature" ? "Beetle" : "Rock");
  below.GetTransform().SetPosition(Vec3(5.f, 0.f, 0.f));
  if (kind == "creature") {
    auto& capsule = below.AddComponent<CapsuleCollider>();
    capsule.radius = 0.6f;
    capsule.height = 1.2f;
    capsule.center = Vec3(0.f, 0.6f, 0.f);
  } else {
    auto& box = below.AddComponent<BoxCollider>();
    box.size = kind == "wall" ? Vec3(0.5f, 3.f, 4.f) : Vec3(4.f, 1.f, 4.f);
    if (kind == "slope") below.GetTransform().SetEulerAngles(Vec3(0.f, 0.f, 25.f));
  }
  Flyer flyer = MakeFlyer(Vec3(5.f, 4.f, 0.f));
  Gap(flyer, 5.f);
  Land(flyer);
  EXPECT_GT(flyer.Y(), GetParam().top);
  EXPECT_FALSE(flyer.ai.freeze);
}

// Each bound lies a little under the obstacle's top and well above the ground at 0: the creature's
// capsule ends at 1.2, the wall's box at 1.5. A flyer that slid past and landed on the ground
// would fail.
INSTANTIATE_TEST_SUITE_P(Surfaces, FlightContactTest,
                         ::testing::Values(ContactCase{"slope", 0.3f}, ContactCase{"creature", 1.f},
                                           ContactCase{"wall", 1.3f}),
                         [](const auto& test) { return std::string(test.param.name); });

// The landing runs once: a second run ending mid-climb would mark the flyer
// landed in the air and end its climb.
TEST_F(FlightTest, ATargetFarAwayAsTheLandingEndsSendsItStraightUpSevenUnits) {
  Flyer flyer = MakeFlyer(Vec3(5.f, 3.f, 0.f));
  Gap(flyer, 5.f);
  ASSERT_TRUE(StepUntil([&] { return flyer.motor.Enabled(); }, 100));
  Gap(flyer, 9.f);
  ASSERT_TRUE(StepUntil([&] { return flyer.flight.onGround; }, 100));
  const float landed = flyer.Y();
  Frames(1);
  EXPECT_EQ(flyer.flight.flying, 2);
  EXPECT_FALSE(flyer.flight.onGround);
  float highest = landed;
  // The climb takes 56 frames of the 96 watched. Checking onGround in each one catches a second
  // landing during the climb as well as after it.
  for (int frame = 0; frame < 96; ++frame) {
    Frames(1);
    highest = std::max(highest, flyer.Y());
    ASSERT_FALSE(flyer.flight.onGround) << "frame " << frame;
  }
  EXPECT_EQ(flyer.flight.flying, 0);
  EXPECT_FALSE(flyer.ai.freeze);
  EXPECT_GE(highest, landed + 7.f);
  EXPECT_LT(highest, landed + 7.125f);
}

TEST_F(FlightTest, ADescentWhoseTargetGoesAwayStillLands) {
  Flyer flyer = MakeFlyer(Vec3(5.f, 3.f, 0.f));
  Gap(flyer, 5.f);
  ASSERT_TRUE(StepUntil([&] { return flyer.flight.flying == 1; }, 5));
  // Four frames take it down 0.5 of its 3, so the target vanishes in mid-descent.
  Frames(4);
  world.Destroy(player);
  Land(flyer);
  EXPECT_EQ(flyer.flight.flying, 0);
  EXPECT_FALSE(flyer.ai.freeze);
}

TEST_F(FlightTest, AClimbWhoseTargetGoesAwayStillEndsAtItsHeight) {
  Flyer flyer = MakeFlyer(Vec3(5.f, 3.f, 0.f));
  Gap(flyer, 5.f);
  Land(flyer);
  Frames(2);
  const float landed = flyer.Y();
  Gap(flyer, 9.f);
  ASSERT_TRUE(StepUntil([&] { return flyer.flight.flying == 2; }, 5));
  Frames(8);
  world.Destroy(player);
  ASSERT_TRUE(StepUntil([&] { return flyer.flight.flying == 0; }, 100));
  EXPECT_GE(flyer.Y(), landed + 7.f);
  EXPECT_FALSE(flyer.ai.freeze);
}

TEST_F(FlightTest, AClimbUnderARoofEndsAtTheRoof) {
  world.Destroy(player);
  SceneObject& roof = world.CreateObject("Roof");
  // The roof's underside is at y 15, short of the 17 a free climb from 10 would reach. A climb
  // that waited for its height alone would never end here and would leave the AI frozen.
  roof.GetTransform().SetPosition(Vec3(0.f, 15.5f, 0.f));
  roof.AddComponent<BoxCollider>().size = Vec3(10.f, 1.f, 10.f);
  Flyer flyer = MakeFlyer(Vec3(0.f, 10.f, 0.f));
  Frames(1);
  flyer.flight.FlyUp();
  ASSERT_TRUE(StepUntil([&] { return flyer.flight.flying == 0; }, 100));
  EXPECT_LT(flyer.Y(), 13.f);
  EXPECT_FALSE(flyer.ai.freeze);
}

TEST_F(AiTest, AFlyerWithoutAMotorStaysOffWithALogLine) {
  LogCapture log;
  AIsetC& ai = Hunter(Vec3(0.f, 3.f, 0.f));
  auto& flight = ai.Object().AddComponent<FlyingEnemyC>();
  Frames(2);
  EXPECT_FALSE(flight.Enabled());
  EXPECT_EQ(log.Count("FlyingEnemyC needs"), 1);
}

}  // namespace
}  // namespace prowl::test
