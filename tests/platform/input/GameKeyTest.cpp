// The attack key of the default bindings: a logical key given by the left
// mouse button on free screen, Left Ctrl, the gamepad's X and the on-screen
// Attack button, each holding "Fire1" with it; the physical A strafes.

#include <gtest/gtest.h>

#include "InputTestFixture.h"
#include "platform/input/Gamepad.h"

namespace prowl::test {
namespace {

// Runs the default bindings file against a live input system, with a pointer handler playing the
// part of the user interface. The handler claims a press left of x = 100, so a press at x = 640
// reaches the game and one at x = 40 does not.
class DefaultAttackKey : public ::testing::Test {
 protected:
  DefaultAttackKey() : input(world.System<InputSystem>()) {
    InputBindings bindings;
    std::string error;
    EXPECT_TRUE(InputBindings::Load(InputBindings::DefaultFile(), bindings, error)) << error;
    input.SetBindings(std::move(bindings));
    // Presses at the top left land on a widget.
    input.SetPointerHandler([](std::vector<PointerEvent>& events) {
      for (PointerEvent& event : events) {
        event.claimed = event.kind == PointerEvent::Kind::Down && event.position.x < 100.f;
      }
    });
  }
  void Step() { world.Step(kFrame); }
  bool Attacks() const { return Input::GetKey(KeyCode::A) && Input::GetButton("Fire1"); }

  // Has to be declared before input, which is a reference to a system this world owns.
  World world;
  InputSystem& input;
};

TEST_F(DefaultAttackKey, ThePhysicalAStrafesAndDoesNotAttack) {
  // SetKey feeds the physical key. The bindings turn it into the negative side of Horizontal,
  // while GetKey asks for the logical key, which stays released.
  input.SetKey(KeyCode::A, true);
  Step();
  EXPECT_FALSE(Input::GetKey(KeyCode::A));
  EXPECT_FALSE(Input::GetButton("Fire1"));
  EXPECT_EQ(Input::GetAxisRaw("Horizontal"), -1.f);
  input.SetKey(KeyCode::A, false);
  input.SetKey(KeyCode::W, true);
  Step();
  EXPECT_EQ(Input::GetAxisRaw("Vertical"), 1.f);
}

TEST_F(DefaultAttackKey, EverySourceGivesTheKeyAndFire1AndLettingGoEndsBoth) {
  struct Source {
    const char* what;
    std::function<void(InputSystem&, bool)> press;
  };
  // Each source is wrapped as one press-or-release call, so the same checks run for all four.
  const Source sources[] = {
      {"left mouse on free screen",
       [](InputSystem& in, bool down) {
         down ? in.PointerDown(PointerEvent::kMouse, 0, {640.f, 360.f})
              : in.PointerUp(PointerEvent::kMouse, 0, {640.f, 360.f});
       }},
      {"Left Ctrl", [](InputSystem& in, bool down) { in.SetKey(KeyCode::LeftControl, down); }},
      {"gamepad X", [](InputSystem& in, bool down) { in.SetGamepadButton(*ParseGamepadButton("x"), down); }},
      {"on-screen Attack button", [](InputSystem& in, bool down) { in.SetVirtualKey(7, KeyCode::A, down); }},
  };
  // The sources share one input system, so each has to be fully released before the next: a key
  // still held would give no new down edge.
  for (const Source& source : sources) {
    SCOPED_TRACE(source.what);
    source.press(input, true);
    Step();
    EXPECT_TRUE(Attacks());
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::A));
    EXPECT_TRUE(Input::GetButtonDown("Fire1"));
    // A second frame without new feeds shows that the attack lasts as long as the source is held
    // and is not a one-frame pulse.
    Step();
    EXPECT_TRUE(Attacks());
    source.press(input, false);
    Step();
    EXPECT_FALSE(Input::GetKey(KeyCode::A));
    EXPECT_FALSE(Input::GetButton("Fire1"));
  }
}

TEST_F(DefaultAttackKey, APressOnAWidgetGivesNeither) {
  input.PointerDown(PointerEvent::kMouse, 0, {40.f, 40.f});
  Step();
  EXPECT_FALSE(Input::GetKey(KeyCode::A));
  EXPECT_FALSE(Input::GetButton("Fire1"));
}

}  // namespace
}  // namespace prowl::test
