/*
 * Covers moving the focus with keys and gamepad, first as plain geometry on a list of rectangles,
 * then through whole frames of input. The fixture puts a focus group over the full canvas, and its
 * buttons count their clicks into variables of the test. The first walking key only shows the
 * focus and later ones move it, so the number of taps in each test matters.
 */
#include <gtest/gtest.h>

#include "UiTestFixture.h"
#include "platform/ui/FocusGroup.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiNavigator.h"

namespace prowl::test {
namespace {

using Move = UiNavigator::Move;

// A main-menu shape: one wide button over a 2x2 grid.
//   [      0      ]
//   [  1  ] [  2  ]
//   [  3  ] [  4  ]
std::vector<UiNavigator::Widget> MenuGrid() {
  return {{nullptr, {0, 0, 400, 100}},
          {nullptr, {0, 120, 190, 60}},
          {nullptr, {210, 120, 190, 60}},
          {nullptr, {0, 200, 190, 60}},
          {nullptr, {210, 200, 190, 60}}};
}

TEST(FocusNeighbour, ArrowsGoToTheNearestWidgetThatWayAndTabGoesRoundInOrder) {
  struct Case {
    int from;
    Move move;
    int to;
  };
  // From 0 downwards, widgets 1 and 2 are equally near: their centres lie 105 to the left and
  // right of its own, and the earlier one is expected. Arrows stop at the edge, while Next from 4
  // wraps to 0 and Previous from 0 wraps to 4.
  const Case cases[] = {
      {0, Move::Down, 1}, {1, Move::Right, 2}, {2, Move::Left, 1},     {2, Move::Down, 4},
      {4, Move::Up, 2},   {2, Move::Up, 0},    {0, Move::Up, 0},  // nothing above: stays
      {3, Move::Left, 3}, {4, Move::Next, 0},  {0, Move::Previous, 4}, {1, Move::Next, 2},
  };
  const std::vector<UiNavigator::Widget> grid = MenuGrid();
  for (const Case& c : cases) {
    EXPECT_EQ(UiNavigator::Neighbour(grid, c.from, c.move), c.to) << c.from << " move " << static_cast<int>(c.move);
  }
}

class FocusWalk : public UiFixture {
 protected:
  FocusWalk() : canvas(MakeCanvas("Canvas")) {
    panel = &MakeWidget("Panel", canvas, Vec2(0.f), Vec2(0.f), {1280.f, 720.f});
    panel->AddComponent<FocusGroup>();
  }
  // The listener keeps a reference to the caller's counter, so that variable has to live as long
  // as the button can be clicked.
  Button& Counted(const std::string& name, Rect rect, int& clicks) {
    Button& button = MakeButton(name, *panel, rect);
    button.onClick.AddListener([&clicks] { ++clicks; });
    return button;
  }
  // Press and release both arrive before the one frame, so a tap has to count even though the key
  // is up again when the frame runs.
  void Tap(KeyCode key) {
    input.SetKey(key, true);
    input.SetKey(key, false);
    Step();
  }
  void Pad(const char* button) {
    // The result is dereferenced unchecked, so the name has to be one the parser knows.
    const int index = *ParseGamepadButton(button);
    input.SetGamepadButton(index, true);
    input.SetGamepadButton(index, false);
    Step();
  }

  SceneObject& canvas;
  SceneObject* panel = nullptr;
};

TEST_F(FocusWalk, ReturnPressesTheWidgetWalkedToNotThePanelsShortcutButton) {
  int start = 0, other = 0;
  Counted("Start", {100, 100, 200, 80}, start).shortcut = KeyCode::Return;
  Counted("Other", {100, 300, 200, 80}, other);
  Step();
  Tap(KeyCode::Return);
  EXPECT_EQ(start, 1) << "before any walking key, Return is the shortcut's";
  Tap(KeyCode::DownArrow);  // shows the focus on Start
  Tap(KeyCode::DownArrow);  // moves it to Other
  Tap(KeyCode::Return);
  EXPECT_EQ(other, 1);
  EXPECT_EQ(start, 1) << "one press clicks one button";
  // The focus is on Other, so one step up returns it to Start, and the a button then presses Start
  // as Return would.
  Pad("dpup");
  Pad("a");
  EXPECT_EQ(start, 2) << "the gamepad walks the same way";
}

TEST_F(FocusWalk, ADialogOverThePanelTakesTheKeysAndSlidersStepWithLeftAndRight) {
  int under = 0;
  Counted("Under", {100, 100, 200, 80}, under);
  SceneObject& dialog = MakeWidget("Dialog", canvas, Vec2(0.f), Vec2(0.f), {1280.f, 720.f});
  dialog.AddComponent<FocusGroup>();
  SceneObject& bar = MakeWidget("Volume", dialog, Vec2(0.f), {400.f, 400.f}, {300.f, 30.f});
  bar.AddComponent<Image>();
  Slider& slider = bar.AddComponent<Slider>();
  slider.value = 0.5f;
  Step();
  Tap(KeyCode::Tab);  // the focus shows on the slider
  Tap(KeyCode::RightArrow);
  Tap(KeyCode::RightArrow);
  // Tab only showed the focus, so just the two Right taps count: 0.5 plus two steps of 0.05.
  EXPECT_NEAR(slider.value, 0.6f, 1e-5f);
  Tap(KeyCode::Return);
  EXPECT_EQ(under, 0) << "the panel under the dialog is not walked";
}

TEST_F(FocusWalk, TheGamepadsBIsTheBackKey) {
  Step();
  Pad("b");
  // The frame that receives the b button does not show Escape yet; it appears one frame later,
  // which is why the test steps again.
  EXPECT_FALSE(input.RawKey(KeyCode::Escape).down);
  Step();
  EXPECT_TRUE(input.RawKey(KeyCode::Escape).down) << "the next frame has the back key";
  EXPECT_TRUE(input.RawKey(KeyCode::Escape).up) << "pressed and released in that frame, as a phone's";
}

}  // namespace
}  // namespace prowl::test
