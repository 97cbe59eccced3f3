/*
 * Feeds device events into the input system and checks what the game reads after the next frame.
 * Feeds gather between frames and a world step turns them into that frame's state, so the tests
 * follow a pattern of feed, step and read. Most reads go through the static Input functions, some
 * through the system itself. The groups share one fixture under several names and cover keys,
 * buttons, axes and the pointer.
 */
#include <gtest/gtest.h>

#include "InputTestFixture.h"
#include "platform/core/Log.h"

namespace prowl::test {
namespace {

using Keys = InputFixture;

TEST_F(Keys, WentDownOnlyOnTheFirstFrameAndUpOnTheReleaseFrame) {
  input.SetKey(KeyCode::E, true);
  Step();
  EXPECT_TRUE(Input::GetKey(KeyCode::E));
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::E));
  // No feed comes before this step: the key stays held, but its down edge lasts one frame only.
  Step();
  EXPECT_TRUE(Input::GetKey(KeyCode::E));
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::E));
  input.SetKey(KeyCode::E, false);
  Step();
  EXPECT_FALSE(Input::GetKey(KeyCode::E));
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::E));
  Step();
  EXPECT_FALSE(Input::GetKeyUp(KeyCode::E));
}

TEST_F(Keys, PressAndReleaseBeforeOneFrameReadHeldDownAndUpInThatFrame) {
  input.SetKey(KeyCode::Escape, true);
  // Both events arrive before any frame has run. Keeping just the latest state would lose such a
  // quick tap, so the frame reports the key as held, down and up together.
  input.SetKey(KeyCode::Escape, false);
  Step();
  EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
  Step();
  EXPECT_EQ(input.Key(KeyCode::Escape), ButtonState{});
}

// The desktop Escape key stands for the phone's back key, however long it is held.
TEST_F(Keys, AnEscapePressIsTheBackKeyOfOneFrame) {
  input.SetKey(KeyCode::Escape, true);
  Step();
  EXPECT_EQ(input.Key(KeyCode::Escape), (ButtonState{true, true, true}));
  for (int frame = 0; frame < 5; ++frame) {
    Step();
    EXPECT_EQ(input.Key(KeyCode::Escape), ButtonState{}) << "still held, frame " << frame;
  }
  // The real release changes nothing, as the up edge was already given in the frame of the press.
  input.SetKey(KeyCode::Escape, false);
  Step();
  EXPECT_EQ(input.Key(KeyCode::Escape), ButtonState{});
  input.SetKey(KeyCode::Escape, true);
  Step();
  EXPECT_EQ(input.Key(KeyCode::Escape), (ButtonState{true, true, true})) << "the next press";
}

TEST_F(Keys, GamepadButtonStandsForAKeyCode) {
  // ParseGamepadButton returns an optional, which is dereferenced unchecked, so the name has to be
  // a known one.
  input.SetGamepadButton(*ParseGamepadButton("x"), true);
  Step();
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::A));
}

TEST_F(Keys, VirtualKeyOfAnOnScreenButtonAndItsRelease) {
  input.SetVirtualKey(42, KeyCode::E, true);
  Step();
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::E));
  // 42 is the id the press was fed under. Releasing a source by its id lets go of what it holds
  // without naming the key.
  input.ReleaseSource(42);
  Step();
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::E));
  EXPECT_FALSE(Input::GetKey(KeyCode::E));
}

TEST_F(Keys, TextFieldFocusHidesTheKeyboardFromTheGame) {
  input.SetKeyboardCaptured(true);
  input.SetKey(KeyCode::Space, true);
  input.SetKey(KeyCode::E, true);
  Step();
  EXPECT_FALSE(Input::GetKey(KeyCode::E));
  EXPECT_FALSE(Input::GetButton("Jump"));
  EXPECT_TRUE(input.RawKey(KeyCode::E).down);  // the field itself still sees it
  // E is still physically down when the capture ends. It then reads as held but without a down
  // edge, so a key typed into the field does not also trigger an action in the game.
  input.SetKeyboardCaptured(false);
  Step();
  EXPECT_TRUE(Input::GetKey(KeyCode::E));
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::E));  // that press went to the field
}

using Buttons = InputFixture;

TEST_F(Buttons, SeveralSourcesWentDownOnceAndUpWhenTheLastLetsGo) {
  const int padA = *ParseGamepadButton("a");
  input.SetKey(KeyCode::Space, true);
  Step();
  EXPECT_TRUE(Input::GetButtonDown("Jump"));
  // A button is held while at least one source holds it, and its edges follow that combined state:
  // the second source gives no new down, and the first one letting go gives no up.
  input.SetGamepadButton(padA, true);
  Step();
  EXPECT_TRUE(Input::GetButton("Jump"));
  EXPECT_FALSE(Input::GetButtonDown("Jump"));
  input.SetKey(KeyCode::Space, false);
  Step();
  EXPECT_TRUE(Input::GetButton("Jump"));
  EXPECT_FALSE(Input::GetButtonUp("Jump"));
  input.SetGamepadButton(padA, false);
  Step();
  EXPECT_FALSE(Input::GetButton("Jump"));
  EXPECT_TRUE(Input::GetButtonUp("Jump"));
}

TEST_F(Buttons, UnknownNameReadsReleasedAndIsLoggedOnce) {
  LogCapture log;
  Step();
  EXPECT_FALSE(Input::GetButton("Fire9"));
  EXPECT_FALSE(Input::GetButtonDown("Fire9"));
  // Two different reads of the same unknown name leave one line, so a check made in every frame
  // would not flood the log.
  EXPECT_EQ(log.Count("\"Fire9\" is not set up"), 1);
}

using Axes = InputFixture;

TEST_F(Axes, KeysGiveRawAtOnceAndSmoothedBySensitivityAndGravity) {
  // Horizontal: sensitivity 4/s, gravity 8/s; 1/64 s frames.
  input.SetKey(KeyCode::RightArrow, true);
  Step();
  EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 1.f);
  // The smoothed value moves by sensitivity times frame length, 4/64 = 0.0625 a frame, so the 15
  // further frames below bring it to exactly 1.
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 4.f / 64.f);
  world.StepFrames(15, kFrame);
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1.f);
  input.SetKey(KeyCode::RightArrow, false);
  Step();
  EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 0.f);
  // Gravity pulls it back towards 0 by 8/64 = 0.125 a frame, which leaves 0.875 after one.
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1.f - 8.f / 64.f);
}

TEST_F(Axes, ReversingSnapsThroughZero) {
  input.SetKey(KeyCode::RightArrow, true);
  world.StepFrames(16, kFrame);
  input.SetKey(KeyCode::RightArrow, false);
  input.SetKey(KeyCode::LeftArrow, true);
  Step();
  // The value drops from 1 to 0 at once and then takes one normal step to -0.0625. Without the
  // snap it would still be positive here and the player would keep moving the old way.
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), -4.f / 64.f);
}

TEST_F(Axes, GamepadStickHasDeadZoneScaleAndNoSmoothing) {
  struct Case {
    int axis;
    float value;
    const char* name;
    float expected;
  };
  // With a dead zone of 0.2 the remaining 0.8 of travel is stretched to the full range, so the
  // axis starts from 0 at the zone's edge and still reaches 1 at the end.
  const Case cases[] = {
      {0, 0.1f, "Horizontal", 0.f},   // inside the dead zone
      {0, 0.6f, "Horizontal", 0.5f},  // (0.6 - 0.2) / 0.8
      {0, -1.f, "Horizontal", -1.f},
      {1, 1.f, "Vertical", -1.f},  // stick down reads as backwards
  };
  for (const Case& c : cases) {
    input.SetGamepadAxis(c.axis, c.value);
    Step();
    EXPECT_FLOAT_EQ(Input::GetAxisRaw(c.name), c.expected) << c.name << " " << c.value;
    EXPECT_FLOAT_EQ(Input::GetAxis(c.name), c.expected) << c.name << " " << c.value;
    // Centres the stick again, so its value does not carry over into a case that reads another
    // axis.
    input.SetGamepadAxis(c.axis, 0.f);
  }
}

TEST_F(Axes, VirtualAxisReadsTheSameRawAndSmoothedAndTheLargerSourceWins) {
  input.SetVirtualAxis(7, "Horizontal", -0.25f);
  // The source with the larger magnitude decides the value; the two are not added, which would
  // give 0.25. The other is kept and takes over once this one is released.
  input.SetVirtualAxis(8, "Horizontal", 0.5f);
  Step();
  EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 0.5f);
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.5f);
  input.ReleaseSource(8);
  Step();
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), -0.25f);
}

TEST_F(Axes, NonFiniteFeedsReadZero) {
  // Arithmetic with NaN gives NaN again, so one bad sample that got into a smoothed axis would
  // stay there. Such feeds have to be dropped before they reach it.
  input.SetGamepadAxis(0, std::nanf(""));
  input.SetVirtualAxis(7, "Vertical", std::numeric_limits<float>::infinity());
  input.AddWheel(std::nanf(""));
  Step();
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.f);
  EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 0.f);
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0.f);
}

using Pointer = InputFixture;

TEST_F(Pointer, PressOnNoWidgetIsMouse0AndItsDragSteersMouseAxes) {
  input.PointerDown(PointerEvent::kMouse, 0, {100.f, 100.f});
  Step();
  EXPECT_TRUE(Input::GetButtonDown("Fire1"));
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  // The drag is 30 to the right and 20 up, and both axes scale it by 0.1. Canvas y grows
  // downwards, so the vertical sign is turned round.
  input.PointerMove(PointerEvent::kMouse, {130.f, 80.f});
  Step();
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 3.f);
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), 2.f);  // moving up is positive
  // The mouse axes hold the motion of one frame, so a frame without a move reads 0 although the
  // button is still down.
  Step();
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 0.f);
  EXPECT_EQ(Input::PointerInCanvas(), Vec2(130.f, 80.f));
  // MousePosition counts y from the bottom edge, unlike PointerInCanvas: 720 - 80 = 640.
  EXPECT_FLOAT_EQ(Input::MousePosition().y, 720.f - 80.f);
}

TEST_F(Pointer, PressAWidgetClaimsIsNoGameButtonAndDoesNotSteer) {
  input.SetPointerHandler([](std::vector<PointerEvent>& events) {
    // Only the press is claimed. The move after it is not, but it belongs to a claimed press and
    // so must not steer either.
    for (PointerEvent& event : events) event.claimed = event.kind == PointerEvent::Kind::Down;
  });
  input.PointerDown(PointerEvent::kMouse, 0, {100.f, 100.f});
  input.PointerMove(PointerEvent::kMouse, {150.f, 100.f});
  Step();
  EXPECT_FALSE(Input::GetButton("Fire1"));
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 0.f);
  // Claimed events stay in the frame's list, in the order they were fed, and only the game's
  // buttons and axes ignore them.
  ASSERT_EQ(input.PointerEvents().size(), 2u);
  EXPECT_TRUE(input.PointerEvents()[0].claimed);
}

TEST_F(Pointer, LockedMotionCountsOnlyWhileLocked) {
  // Relative motion is fed while the cursor is free and has to be dropped. The same feed after
  // locking gives 50 * 0.1 = 5.
  input.AddPointerMotion({50.f, 0.f});
  Step();
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 0.f);
  Cursor::SetLockState(CursorLockMode::Locked);
  input.AddPointerMotion({50.f, 0.f});
  input.AddWheel(2.f);
  Step();
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 5.f);
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0.2f);
}

TEST_F(Pointer, FirstTouchStandsInForTheMouseAndASecondFingerSteers) {
  input.SetPointerHandler([](std::vector<PointerEvent>& events) {
    // Claims the press of finger 0 alone, leaving finger 1 to the game.
    for (PointerEvent& event : events) event.claimed = event.kind == PointerEvent::Kind::Down && event.pointerId == 0;
  });
  input.PointerDown(0, 0, {200.f, 600.f});  // on the stick: claimed
  input.PointerDown(1, 0, {900.f, 300.f});  // free screen
  Step();
  // Finger 1 is down on free screen, yet it does not press mouse button 0: that follows the first
  // touch, whose press was claimed.
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_EQ(Input::PointerInCanvas(), Vec2(200.f, 600.f));
  input.PointerMove(1, {920.f, 300.f});
  Step();
  // Steering does not need the first touch: finger 1 moved by 20, and 20 * 0.1 = 2.
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 2.f);
}

// Uses no fixture, so no world is made here and the static functions have to answer with defaults
// instead of reaching for a system.
TEST(InputFacade, WithoutAWorldEverythingReadsReleased) {
  EXPECT_FALSE(Input::GetKey(KeyCode::E));
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.f);
  EXPECT_EQ(Cursor::LockState(), CursorLockMode::None);
}

}  // namespace
}  // namespace prowl::test
