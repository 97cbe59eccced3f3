/*
 * Checks how axes, buttons and keys become the motor's direction, speed and jumps, and how
 * sprinting and dodging spend stamina that later recovers. Player() builds the creature, fills the
 * motor and status pointers and waits until it stands; both pointers are null before that call.
 * Each test then writes input, steps the world and reads the controller's and the motor's fields.
 * Most waits are frame counts of 0.02 s, chosen to fall just before or just after a limit.
 */
#include "movement/PlayerInputControllerC.h"
#include "movement/PlayerRunMode.h"

#include <vector>

#include "MovementFixture.h"
#include "game/SharedWorldValues.h"
#include "movement/PlayerMecanimAnimationC.h"
#include "platform/physics/CharacterController.h"

namespace prowl::test {
namespace {

class PlayerInputTest : public MovementTest {
 protected:
  PlayerInputTest() {
    Floor();
    // The tests that use the "Player" tag count on the walking speed, so running is switched off
    // before any creature exists.
    PlayerRunMode::Of(world).isRunning = false;
  }

  PlayerInputControllerC& Player(const std::string& tag = "Untagged") {
    CharacterMotorC& m = Creature(Vec3(0.f, 0.05f, 0.f), tag);
    motor = &m;
    status = &m.Object().AddComponent<StatusStandIn>();
    PlayerInputControllerC& input = m.Object().AddComponent<PlayerInputControllerC>();
    Settle(m);
    Step();
    return input;
  }
  // Starts a sprint: Left Shift and full forward on the ground.
  void StartSprint(PlayerInputControllerC& input) {
    // Left Shift must have been up in the frame before, because a key that is merely still held
    // starts no second sprint. The ASSERT leaves this helper only, not the calling test.
    SetKey(KeyCode::LeftShift, true);
    SetAxis("Vertical", 1.f);
    Step();
    ASSERT_TRUE(input.sprint);
  }
  float Height() { return motor->GetTransform().Position().y; }

  CharacterMotorC* motor = nullptr;
  StatusStandIn* status = nullptr;
};

TEST_F(PlayerInputTest, StickLengthIsSquaredAndCappedAndTurnedWithTheBody) {
  Player();
  struct Case {
    float horizontal, vertical;
    Vec3 expected;
  };
  // The direction keeps its sign while its length is squared: 0.5 becomes 0.25 and -0.5 becomes
  // -0.25. Both axes at 1 give a length of 1.41, which is capped at 1, leaving about 0.707 on each
  // axis.
  for (const Case& c : std::vector<Case>{
           {0.f, 0.5f, {0.f, 0.f, 0.25f}},
           {0.f, 1.f, {0.f, 0.f, 1.f}},
           {-0.5f, 0.f, {-0.25f, 0.f, 0.f}},
           {1.f, 1.f, {std::sqrt(0.5f), 0.f, std::sqrt(0.5f)}},
           {0.f, 0.f, {0.f, 0.f, 0.f}},
       }) {
    SetAxis("Horizontal", c.horizontal);
    SetAxis("Vertical", c.vertical);
    Step();
    ExpectNear(motor->inputMoveDirection, c.expected);
  }
  // A quarter turn about the vertical carries the body's forward from +Z to +X, so the same
  // forward push must now come out along X.
  motor->GetTransform().SetEulerAngles(Vec3(0.f, 90.f, 0.f));
  SetAxis("Horizontal", 0.f);
  SetAxis("Vertical", 1.f);
  Step();
  ExpectNear(motor->inputMoveDirection, Vec3(1.f, 0.f, 0.f));
}

TEST_F(PlayerInputTest, SprintLastsFourSecondsOfFullStamina) {
  PlayerInputControllerC& input = Player();
  StartSprint(input);
  Step();
  EXPECT_FLOAT_EQ(motor->movement.maxForwardSpeed, 12.f);
  EXPECT_FLOAT_EQ(motor->movement.maxSidewaysSpeed, 12.f);
  world.StepSeconds(3.9, kFrame);
  EXPECT_TRUE(input.sprint);
  // 3.92 s at 25 a second spends 98 and leaves 2. A frame costs 0.5, so the tolerance allows a
  // difference of two frames.
  EXPECT_NEAR(input.stamina, 100.f - 3.92f * 25.f, 1.01f);
  // Takes the total past 4 s, so here it is the empty stamina that ends the sprint, with the keys
  // still held.
  world.StepSeconds(0.2, kFrame);
  EXPECT_FALSE(input.sprint);
  EXPECT_FLOAT_EQ(input.stamina, 0.f);
  EXPECT_TRUE(input.recover);
  EXPECT_FLOAT_EQ(motor->movement.maxForwardSpeed, 6.f);
}

// Each way of ending a sprint ends it in that update, restores the walk
// speed and starts the recovery; with Left Shift still held and forward
// pushed it stays ended until Left Shift is pressed again.
TEST_F(PlayerInputTest, SprintEndsAtOnceOnReleaseAttackOrShift) {
  PlayerInputControllerC& input = Player();
  // Each entry changes one input while the other sprint conditions stay met. The three sprints
  // last about seven frames each and cost roughly 10 stamina together, so running out cannot be
  // what ends them.
  const std::vector<std::pair<const char*, std::function<void()>>> enders{
      {"forward let go", [&] { SetAxis("Vertical", 0.f); }},
      {"Fire1", [&] { SetButton("Fire1", true); }},
      {"Left Shift released", [&] { SetKey(KeyCode::LeftShift, false); }},
  };
  for (const auto& [name, end] : enders) {
    StartSprint(input);
    Step(5);
    end();
    Step();
    EXPECT_FALSE(input.sprint) << name;
    EXPECT_TRUE(input.recover) << name;
    EXPECT_FLOAT_EQ(input.recoverStamina, 0.f) << name;
    EXPECT_FLOAT_EQ(motor->movement.maxForwardSpeed, 6.f) << name;
    // Puts the other inputs back as a sprint wants them. In the first two cases Left Shift is
    // still down, so the missing new press is all that holds the sprint back.
    SetButton("Fire1", false);
    SetAxis("Vertical", 1.f);
    Step(10);
    EXPECT_FALSE(input.sprint) << name << ": restarted without a new press";
    EXPECT_FLOAT_EQ(motor->movement.maxForwardSpeed, 6.f) << name;
    // Lets go of the key for a frame, so that the next StartSprint counts as a new press.
    SetKey(KeyCode::LeftShift, false);
    SetAxis("Vertical", 0.f);
    Step();
  }
  // A new press starts the next one.
  StartSprint(input);
}

// Shift held with the stick barely forward: the sprint ends (forward under
// 0.02) and does not start again every frame, so the stamina recovers.
TEST_F(PlayerInputTest, AStickBarelyForwardWithShiftHeldLetsTheStaminaRecover) {
  PlayerInputControllerC& input = Player();
  StartSprint(input);
  // Two seconds cost about 50 stamina, which leaves room below 100 for the recovery to show.
  Step(100);
  const float spent = input.stamina;
  ASSERT_LT(spent, 60.f);
  SetAxis("Vertical", 0.01f);
  // After the 1.4 s wait, 0.6 s of recovery remain and give about 30 points, well over the 20
  // asked for below.
  world.StepSeconds(2.0, kFrame);
  EXPECT_FALSE(input.sprint);
  EXPECT_GT(input.stamina, spent + 20.f);
}

// 25 stamina a second while sprinting and, after the 1.4 s wait, 50 a second
// of recovery, whatever the frame length.
class SprintTiming : public PlayerInputTest, public ::testing::WithParamInterface<double> {};

TEST_P(SprintTiming, AFullSprintLastsFourSecondsAndRecoveryGivesFiftyASecond) {
  const double frame = GetParam();
  PlayerInputControllerC& input = Player();
  SetKey(KeyCode::LeftShift, true);
  SetAxis("Vertical", 1.f);
  // Steps with the parameter's frame length; the fixture's own Step would use 0.02 s.
  world.Step(frame);
  ASSERT_TRUE(input.sprint);
  double sprinted = 0.0;
  // The 10 s bound ends the loop even if the sprint never does.
  while (input.sprint && sprinted < 10.0) {
    world.Step(frame);
    sprinted += frame;
  }
  EXPECT_NEAR(sprinted, 4.0, 2.0 * frame) << "frames of " << frame << " s";
  EXPECT_LE(input.stamina, 0.f);
  SetKey(KeyCode::LeftShift, false);
  SetAxis("Vertical", 0.f);
  // The last frame may overshoot zero, so recovery is measured from whatever value is left.
  const float empty = input.stamina;
  // Stops two frames short of the wait, where nothing may have come back yet. The next call adds
  // those two frames and one second, so 2.4 s have passed in all: 1.4 s of waiting and 1 s at 50.
  world.StepSeconds(1.4 - 2.0 * frame, frame);
  EXPECT_FLOAT_EQ(input.stamina, empty) << "frames of " << frame << " s";
  world.StepSeconds(1.0 + 2.0 * frame, frame);
  EXPECT_NEAR(input.stamina - empty, 50.f, 2.f) << "frames of " << frame << " s";
  // Another 1.1 s would bring about 55 points and pass 100, so this shows the cap and the end of
  // the recovery.
  world.StepSeconds(1.1, frame);
  EXPECT_FLOAT_EQ(input.stamina, 100.f);
  EXPECT_FALSE(input.recover);
}

INSTANTIATE_TEST_SUITE_P(FrameLengths, SprintTiming, ::testing::Values(1.0 / 60.0, 1.0 / 64.0, 1.0 / 30.0, 0.02));

TEST_F(PlayerInputTest, StaminaWaitsThenRefillsOnePointPerFiftiethOfASecond) {
  PlayerInputControllerC& input = Player();
  StartSprint(input);
  Step(50);
  SetAxis("Vertical", 0.f);
  SetKey(KeyCode::LeftShift, false);
  Step();
  ASSERT_FALSE(input.sprint);
  const float after = input.stamina;
  EXPECT_LT(after, 80.f);
  Step(69);  // 1.38 s
  EXPECT_FLOAT_EQ(input.stamina, after);
  // The 70th frame completes the 1.4 s and the 71st brings the first point; the ten frames after
  // that bring ten more.
  Step(2);
  EXPECT_FLOAT_EQ(input.stamina, after + 1.f);
  Step(10);
  EXPECT_FLOAT_EQ(input.stamina, after + 11.f);
  Step(200);
  EXPECT_FLOAT_EQ(input.stamina, 100.f);
  EXPECT_FALSE(input.recover);
}

TEST_F(PlayerInputTest, SprintSpeedWinsOverThePlayersRunMode) {
  PlayerInputControllerC& input = Player("Player");
  EXPECT_FLOAT_EQ(motor->movement.maxForwardSpeed, 0.5f);  // the run mode's walk
  StartSprint(input);
  Step(3);
  EXPECT_FLOAT_EQ(motor->movement.maxForwardSpeed, 12.f);
  // The speed must return to the run mode's 0.5 and not to the 6 that an untagged creature goes
  // back to.
  SetAxis("Vertical", 0.f);
  Step(2);
  EXPECT_FLOAT_EQ(motor->movement.maxForwardSpeed, 0.5f);
}

TEST_F(PlayerInputTest, AirJumpLiftsTwoUnitsOncePerFlight) {
  PlayerInputControllerC& input = Player();
  input.doubleJump = true;
  SetButton("Jump", true);
  Step(2);  // the motor reads the button in the next physics step
  EXPECT_TRUE(motor->IsJumping());
  EXPECT_FALSE(input.airJump);  // on the ground Jump is the motor's jump
  SetButton("Jump", false);
  Step(30);
  ASSERT_FALSE(motor->grounded);

  SetButton("Jump", true);
  Step();
  ASSERT_TRUE(input.airJump);
  EXPECT_TRUE(motor->freezeGravity);
  const float lifted = Height();
  SetButton("Jump", false);
  int frames = 0;
  // A quarter second is 12.5 frames, so the lift ends after 12 or 13, that is 0.24 or 0.26 s. At
  // 0.16 m a frame that is 1.92 or 2.08 m, both inside the tolerance below.
  for (; frames < 30 && input.airJump; ++frames) Step();
  EXPECT_NEAR(frames * 0.02f, 0.25f, 0.011f);
  EXPECT_NEAR(Height() - lifted, 2.f, 0.1f);  // 8 m/s for a quarter second
  EXPECT_FALSE(motor->freezeGravity);
  // This flag outlasts the lift and is cleared only after landing, as the end of the test checks.
  EXPECT_TRUE(input.airMove);

  SetButton("Jump", true);
  Step();
  EXPECT_FALSE(input.airJump);  // once per flight
  SetButton("Jump", false);
  for (int i = 0; i < 300 && !motor->grounded; ++i) Step();
  Step(2);
  EXPECT_FALSE(input.airMove);
}

TEST_F(PlayerInputTest, EquipmentDoubleJumpAllowsTheAirJumpToo) {
  PlayerInputControllerC& input = Player();
  // The permission comes from the status record this time, and the controller's own doubleJump is
  // left alone.
  status->doubleJump = true;
  SetButton("Jump", true);
  Step(2);
  SetButton("Jump", false);
  Step(10);
  SetButton("Jump", true);
  Step();
  EXPECT_TRUE(input.airJump);
}

TEST_F(PlayerInputTest, DodgeNeedsTwentyFiveStamina) {
  PlayerInputControllerC& input = Player();
  input.stamina = 24.f;
  // The routine runs up to its first wait inside StartRoutine, so its effects are checked without
  // a step. 24 is refused with nothing changed, while exactly 25 is enough and leaves 0.
  input.StartRoutine(input.DodgeRoll({}));
  EXPECT_FALSE(input.dodging);
  EXPECT_TRUE(motor->canControl);

  input.stamina = 25.f;
  input.StartRoutine(input.DodgeRoll({}));
  EXPECT_TRUE(input.dodging);
  EXPECT_FLOAT_EQ(input.stamina, 0.f);
  EXPECT_TRUE(status->dodge);
  EXPECT_FALSE(motor->canControl);
  // 24 frames are 0.48 s and 26 are 0.52 s, which places the end of the roll at about half a
  // second.
  Step(24);
  EXPECT_TRUE(input.dodging);
  Step(2);
  EXPECT_FALSE(input.dodging);
  EXPECT_FALSE(status->dodge);
  EXPECT_TRUE(motor->canControl);
  EXPECT_TRUE(input.recover);
}

TEST_F(PlayerInputTest, FrozenStopsMovingButKeepsTheHeldJump) {
  Player();
  // Pointers to the live flags let one loop try all three sources of freezing.
  const std::vector<std::pair<const char*, bool*>> freezes{
      {"status freeze", &status->freeze},
      {"freezeAll", &SharedWorldValues::Of(world).freezeAll},
      {"freezePlayer", &SharedWorldValues::Of(world).freezePlayer},
  };
  for (const auto& [name, flag] : freezes) {
    SetAxis("Vertical", 1.f);
    SetButton("Jump", true);
    Step();
    ASSERT_TRUE(motor->inputJump);
    *flag = true;
    // Jump is let go while frozen, yet the motor's inputJump has to keep its last value; the
    // direction, in contrast, is set to zero. The release gets through in the first step after the
    // flag is cleared.
    SetButton("Jump", false);
    Step();
    EXPECT_EQ(motor->inputMoveDirection, Vec3(0.f)) << name;
    EXPECT_TRUE(motor->inputJump) << name;
    *flag = false;
    Step();
    EXPECT_FALSE(motor->inputJump) << name;
  }
}

TEST_F(PlayerInputTest, PausedReadsNothing) {
  PlayerInputControllerC& input = Player();
  // A recovery is set going before time stops, so stamina staying at 50 shows that it stands still
  // too.
  input.recover = true;
  input.recoverStamina = 5.f;
  input.stamina = 50.f;
  world.time.timeScale = 0.0;
  SetAxis("Vertical", 1.f);
  Step(5);
  EXPECT_EQ(motor->inputMoveDirection, Vec3(0.f));
  EXPECT_FLOAT_EQ(input.stamina, 50.f);
  world.time.timeScale = 1.0;
  // The stick was pushed during the pause and is still held, so one running frame is enough for it
  // to reach the motor.
  Step();
  EXPECT_NEAR(motor->inputMoveDirection.z, 1.f, 1e-5f);
}

}  // namespace
}  // namespace prowl::test
