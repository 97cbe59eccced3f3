/*
 * Drives character motors through a simulated world frame by frame and compares speed, feet
 * height, flags and sent messages with values worked out by hand. A test sets the motor's public
 * input fields, calls Step to let the world run, then reads the result fields back. One step
 * counts as 0.02 s, with gravity 10 and ground acceleration 30, so falling changes speed by 0.2 a
 * step and walking by 0.6. Where a standing start matters the creature is settled first, so the
 * initial drop does not mix into the measurement. Derived fixtures add a timed drop, a steep ramp,
 * a moving platform and run mode.
 */
#include "movement/CharacterMotorC.h"
#include "movement/PlayerRunMode.h"

#include <cmath>
#include <vector>

#include "MovementFixture.h"
#include "movement/PlayerMecanimAnimationC.h"
#include "platform/core/Log.h"
#include "platform/physics/Rigidbody.h"

namespace prowl::test {
namespace {

class CharacterMotorTest : public MovementTest {
 protected:
  CharacterMotorTest() { Floor(); }

  MessageCounter& Messages(CharacterMotorC& motor) { return *motor.Object().GetComponent<MessageCounter>(); }
  float Feet(CharacterMotorC& motor) { return motor.GetTransform().Position().y; }

  // Holds jump for `holdFrames` frames from a standing start; the highest the feet get.
  float JumpApex(CharacterMotorC& motor, int holdFrames) {
    const float start = Feet(motor);
    float apex = start;
    motor.inputJump = true;
    for (int frame = 0; frame < 300; ++frame) {
      // With holdFrames 1 the button is down for step 0 alone. If the landing comes before frame
      // holdFrames, the loop ends with inputJump still true and the caller inherits the held
      // button.
      if (frame == holdFrames) motor.inputJump = false;
      Step();
      apex = std::max(apex, Feet(motor));
      // Grounded readings in the first six frames are ignored, so the standing start is not taken
      // for the landing.
      if (frame > 5 && motor.grounded) break;
    }
    return apex - start;
  }
};

TEST_F(CharacterMotorTest, JumpTakesOffAtRootTwentyAndReachesTapAndHeldHeights) {
  CharacterMotorC& motor = Creature(Vec3(0.f, 0.05f, 0.f));
  Settle(motor);
  // Take-off speed is sqrt(2 * height * gravity): 2 * 1 * 10 gives sqrt(20), about 4.47 m/s.
  EXPECT_NEAR(motor.CalculateJumpVerticalSpeed(1.f), std::sqrt(20.f), 1e-5f);

  motor.inputJump = true;
  Step();
  EXPECT_TRUE(motor.IsJumping());
  EXPECT_NEAR(motor.movement.velocity.y, std::sqrt(20.f), 0.01f);
  motor.inputJump = false;
  Settle(motor);

  // A tap: about 1 m (less the half step the discrete fall costs).
  EXPECT_NEAR(JumpApex(motor, 1), 1.f, 0.08f);
  Settle(motor);
  // Held: gravity is cancelled for 4.1 / 4.47 s, about 4.1 m more.
  EXPECT_NEAR(JumpApex(motor, 200), 5.1f, 0.12f);
}

TEST_F(CharacterMotorTest, ExtraHeightEndsAfterItsTime) {
  CharacterMotorC& motor = Creature(Vec3(0.f, 0.05f, 0.f));
  Settle(motor);
  motor.inputJump = true;
  const float takeOff = static_cast<float>(world.time.time);
  std::vector<float> rising;  // vertical speed each frame while held
  for (int i = 0; i < 60; ++i) {
    Step();
    rising.push_back(motor.movement.velocity.y);
  }
  // The extra height is covered at take-off speed: 4.1 m at 4.47 m/s lasts 0.917 s.
  const float extraTime = 4.1f / std::sqrt(20.f);
  EXPECT_NEAR(extraTime, 0.917f, 0.001f);
  // Still at the take-off speed just before the time runs out, slowing after it.
  const int lastHeld = static_cast<int>((extraTime - 0.04f) / 0.02f);
  // lastHeld is (0.917 - 0.04) / 0.02 = 43.8, cut to 43, about two steps short of the end. Five
  // entries later gravity has acted for about three steps of 0.2 m/s, enough to clear the 0.5
  // margin.
  EXPECT_NEAR(rising[lastHeld], std::sqrt(20.f), 0.05f);
  EXPECT_LT(rising[lastHeld + 5], std::sqrt(20.f) - 0.5f);
  EXPECT_GT(motor.jumping.lastStartTime, takeOff - 0.03f);
}

// Runs one drop onto the floor and returns the frame the motor lands on.
class BufferedJumpTest : public CharacterMotorTest {
 protected:
  struct Run {
    int landingFrame = -1;
    bool jumpedOnLanding = false;
  };
  // Presses jump at frame `pressAt` (-1: never) and releases at `releaseAt` (-1: holds).
  Run Drop(int pressAt, int releaseAt) {
    CharacterMotorC& motor = Creature(Vec3(0.f, 2.f, 0.f));
    Run run;
    for (int frame = 0; frame < 200; ++frame) {
      if (frame == pressAt) motor.inputJump = true;
      if (frame == releaseAt) motor.inputJump = false;
      const bool wasGrounded = motor.grounded;
      Step();
      // A landing is the change from airborne to grounded across one step, and the first one is
      // kept. A change during frame 0 does not count.
      if (frame > 0 && !wasGrounded && motor.grounded && run.landingFrame < 0) run.landingFrame = frame;
      // The jump is looked for one step after touchdown, so the motor has had a grounded step in
      // which to use the stored press.
      if (run.landingFrame >= 0 && frame == run.landingFrame + 1) {
        run.jumpedOnLanding = motor.IsJumping();
        break;
      }
    }
    return run;
  }
};

TEST_F(BufferedJumpTest, PressUpToFifthOfASecondBeforeLandingJumpsOnLanding) {
  const int landing = Drop(-1, -1).landingFrame;
  // Above 20, the earliest press at landing - 14 still falls on frame 7 or later, inside the drop.
  // The fall takes about sqrt(2 * 2 / 10) = 0.63 s, some 32 frames.
  ASSERT_GT(landing, 20);
  for (const auto& [pressAt, releaseAt, jumps] : std::vector<std::tuple<int, int, bool>>{
           {landing - 8, -1, true},            // 0.16 s early, held: honoured
           {landing - 14, -1, false},          // 0.28 s early: too old
           {landing - 8, landing - 4, false},  // released before landing: cancelled
       }) {
    // Takes the previous creature out of the drop path. The floor goes too and has to be laid
    // again.
    world.RemoveSceneObjects();
    Floor();
    EXPECT_EQ(Drop(pressAt, releaseAt).jumpedOnLanding, jumps) << "press " << pressAt << " release " << releaseAt;
  }
}

TEST_F(CharacterMotorTest, CeilingEndsTheHeldJumpAtOnce) {
  Box("Ceiling", Vec3(0.f, 4.5f, 0.f), Vec3(10.f, 1.f, 10.f));  // underside at 4 m
  CharacterMotorC& motor = Creature(Vec3(0.f, 0.05f, 0.f));
  Settle(motor);
  motor.inputJump = true;
  bool touched = false;
  // Stops on the first touching step, so the flag is read right after the hit. That comes roughly
  // 0.45 s into the jump, well inside the 0.917 s of extra height, so running out of time cannot
  // be what ended the hold.
  for (int i = 0; i < 60 && !touched; ++i) {
    Step();
    touched = motor.IsTouchingCeiling();
  }
  ASSERT_TRUE(touched);
  EXPECT_FALSE(motor.jumping.holdingJumpButton);
  EXPECT_LE(Feet(motor), 2.05f);
  Step(5);
  EXPECT_LT(motor.movement.velocity.y, 0.f);  // falling again though the button is held
}

TEST_F(CharacterMotorTest, FallSpeedIsCappedAndUpwardSpeedCutOnTheFirstAirborneStep) {
  CharacterMotorC& motor = Creature(Vec3(0.f, 60.f, 0.f));
  float fastest = 0.f;
  // 150 steps are 3 s: 2 s and 20 m to reach the cap, then 20 m more at full speed. From 60 m the
  // motor is still in the air afterwards, which the second half depends on.
  for (int i = 0; i < 150; ++i) {
    Step();
    fastest = std::min(fastest, motor.movement.velocity.y);
  }
  EXPECT_NEAR(fastest, -20.f, 1e-3f);

  // The upward 12 is cut to 5 and then loses one step of gravity, leaving 5 - 0.2 = 4.8 m/s.
  motor.SetVelocity(Vec3(0.f, 12.f, 0.f));
  EXPECT_FALSE(motor.grounded);
  Step();
  EXPECT_LE(motor.movement.velocity.y, 5.f);
  EXPECT_NEAR(motor.movement.velocity.y, 5.f - 10.f * 0.02f, 1e-3f);
  EXPECT_EQ(Messages(motor).Count("OnExternalVelocity"), 1);
}

TEST_F(CharacterMotorTest, SetVelocityWithoutReceiverLogsAnError) {
  CharacterMotorC& motor = Creature(Vec3(0.f, 0.f, 0.f));
  world.Destroy(*motor.Object().GetComponent<MessageCounter>());
  Step();
  LogCapture log;
  motor.SetVelocity(Vec3(1.f, 2.f, 0.f));
  int errors = 0;
  for (const LogLine& line : log.Lines()) {
    errors += line.level == LogLevel::Error && line.text.find("OnExternalVelocity") != std::string::npos;
  }
  EXPECT_EQ(errors, 1);
  // A message nobody receives is reported, but the new velocity is taken all the same.
  ExpectNear(motor.movement.velocity, Vec3(1.f, 2.f, 0.f));
}

TEST(MaxSpeedInDirection, TopSpeedsFormAnEllipse) {
  CharacterMotorC motor;
  struct Case {
    float forward, sideways, backwards;
    Vec3 direction;
    float expected;
  };
  const float diagonal = std::sqrt(0.5f);
  // For the unequal diagonal, an ellipse with half-axes 0.6 and 1.5 gives 1 / sqrt(0.5 / 0.36 +
  // 0.5 / 2.25) = 0.788, not the plain average of 1.05. A negative z takes the backwards speed as
  // its half-axis, and a zero direction must give 0 although it cannot be normalised.
  for (const Case& c : std::vector<Case>{
           {6.f, 6.f, 6.f, {0.f, 0.f, 1.f}, 6.f},
           {6.f, 6.f, 6.f, {diagonal, 0.f, -diagonal}, 6.f},
           {6.f, 6.f, 6.f, {0.f, 0.f, 0.3f}, 6.f},  // the length of the direction does not count
           {1.5f, 0.6f, 1.5f, {diagonal, 0.f, diagonal}, 0.788f},
           {1.5f, 0.6f, 1.5f, {1.f, 0.f, 0.f}, 0.6f},
           {1.5f, 0.6f, 1.5f, {0.f, 0.f, 1.f}, 1.5f},
           {1.5f, 0.6f, 0.5f, {0.f, 0.f, -1.f}, 0.5f},
           {6.f, 6.f, 6.f, {0.f, 0.f, 0.f}, 0.f},
       }) {
    motor.movement.maxForwardSpeed = c.forward;
    motor.movement.maxSidewaysSpeed = c.sideways;
    motor.movement.maxBackwardsSpeed = c.backwards;
    EXPECT_NEAR(motor.MaxSpeedInDirection(c.direction), c.expected, 1e-3f)
        << c.forward << "/" << c.sideways << " toward " << c.direction.x << "," << c.direction.z;
  }
}

TEST_F(CharacterMotorTest, WalksAtTopSpeedWithTheGroundAcceleration) {
  CharacterMotorC& motor = Creature(Vec3(0.f, 0.05f, 0.f));
  Settle(motor);
  motor.inputMoveDirection = Vec3(0.f, 0.f, 1.f);
  Step();
  EXPECT_NEAR(motor.movement.velocity.z, 30.f * 0.02f, 1e-3f);
  // At 0.6 m/s a step, 6 is reached after 10 steps; the rest show that it is not exceeded.
  Step(20);
  EXPECT_NEAR(motor.movement.velocity.z, 6.f, 1e-3f);
  motor.inputMoveDirection = Vec3(0.f, 0.f, 0.5f);
  Step(10);
  EXPECT_NEAR(motor.movement.velocity.z, 3.f, 1e-3f);  // half input, half speed
}

TEST_F(CharacterMotorTest, WithoutControlGroundedStopsAndAirborneKeepsItsCourse) {
  CharacterMotorC& motor = Creature(Vec3(0.f, 0.05f, 0.f));
  Settle(motor);
  motor.inputMoveDirection = Vec3(0.f, 0.f, 1.f);
  Step(25);
  // Losing control clears the requested direction, and the motor brakes at its ground rate: 6 -
  // 0.6 = 5.4 after one step, then 9 more steps to rest.
  motor.SetControllable(false);
  Step();
  EXPECT_NEAR(motor.movement.velocity.z, 6.f - 30.f * 0.02f, 1e-3f);
  EXPECT_EQ(motor.inputMoveDirection, Vec3(0.f));
  Step(10);
  EXPECT_NEAR(motor.movement.velocity.z, 0.f, 1e-3f);
  motor.inputJump = true;
  Step(3);
  EXPECT_FALSE(motor.IsJumping());

  // Airborne: thrown sideways, no control, no jump.
  motor.inputJump = false;
  // Jump is released before control returns, else the next step would launch the motor from the
  // floor.
  motor.SetControllable(true);
  Step();
  // The upward 4 keeps the motor in the air for about 0.8 s, so the 10 steps (0.2 s) meet no
  // ground braking and the sideways 3 m/s survives.
  motor.SetVelocity(Vec3(3.f, 4.f, 0.f));
  motor.SetControllable(false);
  motor.inputJump = true;
  Step(10);
  EXPECT_NEAR(motor.movement.velocity.x, 3.f, 1e-3f);
  EXPECT_FALSE(motor.IsJumping());
}

TEST_F(CharacterMotorTest, FrozenGravityNeitherFallsNorJumpsButSteers) {
  CharacterMotorC& motor = Creature(Vec3(0.f, 3.f, 0.f));
  motor.grounded = false;
  motor.freezeGravity = true;
  motor.inputJump = true;
  motor.inputMoveDirection = Vec3(1.f, 0.f, 0.f);
  Step(20);
  EXPECT_NEAR(Feet(motor), 3.f, 1e-3f);
  EXPECT_FALSE(motor.IsJumping());
  EXPECT_GT(motor.GetTransform().Position().x, 0.5f);
  motor.freezeGravity = false;
  Step(5);
  EXPECT_LT(Feet(motor), 3.f);
}

TEST_F(CharacterMotorTest, SwitchedOffRunsNothingAndResumesFromItsFields) {
  CharacterMotorC& motor = Creature(Vec3(0.f, 0.05f, 0.f));
  Settle(motor);
  motor.inputMoveDirection = Vec3(0.f, 0.f, 1.f);
  Step(10);
  const Vec3 velocity = motor.movement.velocity;
  motor.SetEnabled(false);
  const Vec3 at = motor.GetTransform().Position();
  motor.Object().GetComponent<CharacterController>()->Move(Vec3(0.f, 0.f, 0.5f));  // moved by someone else
  const Vec3 carried = motor.GetTransform().Position();
  Step(10);
  EXPECT_NE(carried, at);
  ExpectNear(motor.GetTransform().Position(), carried);
  ExpectNear(motor.movement.velocity, velocity);
  // At the kept 6 m/s one step covers 0.12 m; from rest it would cover 0.012 m. The 0.05 m limit
  // below tells resuming from starting over.
  motor.SetEnabled(true);
  Step();
  EXPECT_GT(motor.GetTransform().Position().z, carried.z + 0.05f);
}

TEST_F(CharacterMotorTest, JumpFallAndLandMessagesComeOnceEach) {
  Box("Ledge", Vec3(0.f, 1.f, 0.f), Vec3(4.f, 2.f, 4.f));  // top at 2 m, edge at z = 2
  CharacterMotorC& motor = Creature(Vec3(0.f, 2.05f, 0.f));
  motor.playerLandingAnim = false;
  Settle(motor);
  MessageCounter& messages = Messages(motor);
  messages.counts.clear();

  motor.inputMoveDirection = Vec3(0.f, 0.f, 1.f);
  Step(60);
  motor.inputMoveDirection = Vec3(0.f);
  Step(60);
  EXPECT_EQ(messages.Count("OnFall"), 1);
  EXPECT_EQ(messages.Count("OnJump"), 0);
  EXPECT_EQ(messages.Count("OnLand"), 1);
  EXPECT_EQ(messages.Count("PlayLandingAnim"), 0);
  EXPECT_NEAR(Feet(motor), 0.f, 0.1f);

  // The counts run on from the first half: the tap adds one OnJump and one OnLand, while OnFall
  // stays at 1 because a jump does not send it. The 81 steps, 1.6 s, outlast the tap's flight of
  // about 0.9 s.
  motor.playerLandingAnim = true;
  motor.inputJump = true;
  Step();
  motor.inputJump = false;
  Step(80);
  EXPECT_EQ(messages.Count("OnJump"), 1);
  EXPECT_EQ(messages.Count("OnFall"), 1);
  EXPECT_EQ(messages.Count("OnLand"), 2);
  EXPECT_EQ(messages.Count("PlayLandingAnim"), 1);
}

// A ramp steeper than the 45° slope limit: 60°, falling toward -z.
class SlopeTest : public CharacterMotorTest {
 protected:
  CharacterMotorC& OnRamp() {
    BoxCollider& ramp = Box("Ramp", Vec3(0.f, 0.f, 0.f), Vec3(40.f, 1.f, 80.f));
    ramp.GetTransform().SetEulerAngles(Vec3(-60.f, 0.f, 0.f));  // rises toward +z
    ramp.GetTransform().SetPosition(Vec3(0.f, 40.f, 0.f));
    // Above its centre the tilted 1 m slab reaches 40 + 0.5 / cos 60° = 41 m, so the creature
    // starts 1 m over the surface and drops onto it.
    CharacterMotorC& motor = Creature(Vec3(0.f, 42.f, 0.f));
    // Waits for a slide together with an upward ground normal. After 100 steps it returns
    // regardless, which is why the tests assert IsSliding themselves.
    for (int i = 0; i < 100 && !(motor.IsSliding() && motor.groundNormal.y > 0.f); ++i) Step();
    return motor;
  }
};

TEST_F(SlopeTest, SlidesDownTheFallLineAtFifteenWithInputShares) {
  CharacterMotorC& motor = OnRamp();
  ASSERT_TRUE(motor.IsSliding());
  EXPECT_NEAR(motor.groundNormal.y, 0.5f, 0.01f);
  Step(40);
  ASSERT_TRUE(motor.IsSliding());
  const Vec3 down = motor.movement.velocity;
  EXPECT_NEAR(glm::length(down), 15.f, 0.2f);
  EXPECT_NEAR(down.x, 0.f, 0.05f);
  EXPECT_LT(down.z, 0.f);

  motor.inputMoveDirection = Vec3(1.f, 0.f, 0.f);  // across the slope: counts fully
  Step(40);
  const Vec3 across = motor.movement.velocity;  // along the ground, heading half-way across
  // Slide and input add up as equal parts, 1 downhill and 1 across, so the heading is 45° and the
  // length 15 * sqrt(2) = 21.2.
  EXPECT_NEAR(across.x / -across.z, 1.f, 0.05f);
  EXPECT_NEAR(glm::length(across), 15.f * std::sqrt(2.f), 0.3f);

  motor.inputMoveDirection = Vec3(0.f, 0.f, -1.f);  // along, downhill: 0.4 more
  Step(40);
  EXPECT_NEAR(glm::length(motor.movement.velocity), 15.f * 1.4f, 0.3f);
}

TEST_F(SlopeTest, JumpFromASteepSlopeLeansHalfWayToItsNormal) {
  CharacterMotorC& motor = OnRamp();
  ASSERT_TRUE(motor.IsSliding());
  const Vec3 normal = motor.groundNormal;
  motor.inputJump = true;
  Step();
  ASSERT_TRUE(motor.IsJumping());
  const float toUp = glm::degrees(std::acos(glm::dot(motor.jumping.jumpDir, axis::kUp)));
  const float toNormal = glm::degrees(std::acos(glm::dot(motor.jumping.jumpDir, normal)));
  // The normal is 60° from up, so half way between them is 30° from either.
  EXPECT_NEAR(toUp, 30.f, 0.5f);
  EXPECT_NEAR(toNormal, 30.f, 0.5f);
}

// Moves its object by a fixed velocity every physics step.
class Conveyor : public Component {
  PROWL_COMPONENT(Conveyor, Component)
 public:
  Vec3 velocity{0.f};
  void FixedUpdate() override {
    Transform& t = GetTransform();
    t.SetPosition(t.Position() + velocity * static_cast<float>(Time().fixedDeltaTime));
  }
};
PROWL_REGISTER_COMPONENT(Conveyor);

class PlatformTest : public CharacterMotorTest {
 protected:
  CharacterMotorC& Riding(MovementTransferOnJump transfer) {
    BoxCollider& deck = Box("Platform", Vec3(0.f, 1.5f, 0.f), Vec3(6.f, 1.f, 6.f));  // top at 2 m
    // Kinematic, so gravity and contacts do not move the deck and Conveyor decides where it goes.
    deck.Object().AddComponent<Rigidbody>().isKinematic = true;
    platform = &deck.Object().AddComponent<Conveyor>();
    CharacterMotorC& motor = Creature(Vec3(0.f, 2.05f, 0.f));
    motor.movingPlatform.movementTransfer = transfer;
    // The deck stands still until the motor has settled, so the motion starts with the rider
    // already on board.
    Settle(motor);
    platform->velocity = Vec3(2.f, 0.f, 0.f);
    return motor;
  }
  // Borrowed from the world and set by Riding; emptying the world leaves it stale until Riding
  // runs again.
  Conveyor* platform = nullptr;
};

TEST_F(PlatformTest, CarriesTheRiderAndMeasuresItsVelocity) {
  CharacterMotorC& motor = Riding(MovementTransferOnJump::PermaTransfer);
  const float startX = motor.GetTransform().Position().x;
  Step(50);  // 1 s at 2 m/s
  EXPECT_EQ(motor.movingPlatform.activePlatform.Get(), &platform->GetTransform());
  EXPECT_NEAR(motor.GetTransform().Position().x - startX, 2.f, 0.1f);
  ExpectNear(motor.movingPlatform.platformVelocity, Vec3(2.f, 0.f, 0.f), 0.01f);
  EXPECT_TRUE(motor.grounded);
}

TEST_F(PlatformTest, JumpTakesThePlatformVelocityAlongByTransferMode) {
  struct Case {
    MovementTransferOnJump mode;
    float frameVelocityX;   // inherited at take-off
    float afterHalfSecond;  // horizontal velocity later in the air, no input
  };
  for (const Case& c : std::vector<Case>{
           {MovementTransferOnJump::None, 0.f, 0.f},
           {MovementTransferOnJump::InitTransfer, 2.f, 0.f},  // air control brakes it back to rest
           {MovementTransferOnJump::PermaTransfer, 2.f, 2.f},
       }) {
    world.RemoveSceneObjects();
    Floor();
    CharacterMotorC& motor = Riding(c.mode);
    Step(10);
    motor.inputJump = true;
    Step();
    EXPECT_NEAR(motor.movement.frameVelocity.x, c.frameVelocityX, 0.01f) << static_cast<int>(c.mode);
    EXPECT_NEAR(motor.movement.velocity.x, c.frameVelocityX, 0.05f) << static_cast<int>(c.mode);
    // 25 steps are 0.5 s, less than even a tap jump lasts, so no landing has touched the
    // horizontal speed yet.
    Step(25);
    EXPECT_NEAR(motor.movement.velocity.x, c.afterHalfSecond, 0.05f) << static_cast<int>(c.mode);
  }
}

class RunModeTest : public CharacterMotorTest {
 protected:
  RunModeTest() { PlayerRunMode::Of(world).isRunning = false; }
};

TEST_F(RunModeTest, RunningSpendsManaForwardAndStopsAtTen) {
  CharacterMotorC& motor = Creature(Vec3(0.f, 0.05f, 0.f), "Player");
  StatusStandIn& status = motor.Object().AddComponent<StatusStandIn>();
  status.mana = 50.f;
  Step();
  EXPECT_FLOAT_EQ(motor.movement.maxForwardSpeed, 0.5f);
  EXPECT_FLOAT_EQ(motor.movement.maxSidewaysSpeed, 0.35f);
  EXPECT_NEAR(status.mana, 50.f + 2.5f * 0.02f, 1e-4f);  // walking regenerates

  PlayerRunMode::Of(world).isRunning = true;
  SetAxis("Vertical", 1.f);
  status.mana = 20.f;
  Step(50);
  EXPECT_FLOAT_EQ(motor.movement.maxForwardSpeed, 1.5f);
  EXPECT_FLOAT_EQ(motor.movement.maxSidewaysSpeed, 0.6f);
  EXPECT_NEAR(status.mana, 19.f, 1e-3f);  // one a second

  // Run mode stays on, but without forward input mana climbs by 2.5 in 1 s, from 19 to 21.5. The
  // cost hangs on the stick as well as on the mode.
  SetAxis("Vertical", 0.f);
  Step(50);
  EXPECT_NEAR(status.mana, 21.5f, 1e-3f);
  EXPECT_FLOAT_EQ(motor.movement.maxSidewaysSpeed, 0.4f);

  LogCapture log;
  SetAxis("Vertical", 1.f);
  status.mana = 10.5f;
  // At 0.02 a step, 24 steps leave 10.02 and 26 leave 9.98. The checks sit on both sides of 10 and
  // avoid step 25, where rounding would decide.
  Step(24);
  EXPECT_TRUE(PlayerRunMode::Of(world).isRunning);
  Step(2);
  EXPECT_FALSE(PlayerRunMode::Of(world).isRunning);
  EXPECT_TRUE(log.Contains(CharacterMotorC::kRunEndedLog));
}

TEST_F(RunModeTest, OnlyThePlayerRunsTheSpeedMode) {
  CharacterMotorC& motor = Creature(Vec3(0.f, 0.05f, 0.f), "Enemy");
  Step(3);
  // Had the speed mode run, walking would have put 0.5 here, as it does for the player.
  EXPECT_FLOAT_EQ(motor.movement.maxForwardSpeed, 6.f);
}

}  // namespace
}  // namespace prowl::test
