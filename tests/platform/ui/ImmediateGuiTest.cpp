#include "UiTestFixture.h"
#include "platform/core/Log.h"
#include "platform/ui/Gui.h"
#include "platform/ui/ImmediateGui.h"

namespace prowl::test {
namespace {

// A role-playing style window: an "X" button, an item button with hover text,
// a box showing the hover text, a name field, dragged by any free point.
class ItemWindow : public Component {
  PROWL_COMPONENT(ItemWindow, Component)
 public:
  Rect windowRect{260.f, 140.f, 280.f, 385.f};
  int id = 1;
  bool open = true;
  int uses = 0;
  std::string shownTooltip;
  std::string name = "Zoë";
  int nameLimit = 5;
  Asset icon;

  void OnGUI() override {
    if (!open) return;
    windowRect = GUI::Window(
        id, windowRect,
        [this](int) {
          if (GUI::Button({240.f, 2.f, 30.f, 30.f}, "X")) open = false;
          if (GUI::Button({20.f, 40.f, 60.f, 60.f}, GUIContent(&icon, "Potion\n\nHeals 30"))) ++uses;
          shownTooltip = GUI::tooltip;
          GUI::Box({20.f, 300.f, 240.f, 60.f}, GUI::tooltip);
          name = GUI::TextField({20.f, 120.f, 200.f, 30.f}, name, nameLimit);
          GUI::DragWindow();
        },
        "Items");
  }
};

class ImmediateMode : public UiFixture {
 protected:
  ImmediateMode() : window(world.CreateObject("Player").AddComponent<ItemWindow>()) { Step(); }

  void Run(std::string_view script, int frames) {
    std::string error;
    auto timeline = InputTimeline::Parse(script, error);
    ASSERT_TRUE(timeline) << error;
    for (int frame = 0; frame < frames; ++frame) {
      timeline->Apply(world.time.realtimeSinceStartup, input);
      Step();
    }
  }

  ItemWindow& window;
};

TEST_F(ImmediateMode, WindowDragsByAFreePointAndButtonsDoNotDragIt) {
  // 1/64 s frames: a press on free window space, two moves, a release.
  Run("0        pointer down 400 250\n"
      "0.015625 pointer move 450 270\n"
      "0.03125  pointer move 460 300\n"
      "0.046875 pointer up   460 300\n"
      "0.0625   pointer move 900 700\n",
      6);
  EXPECT_EQ(window.windowRect, Rect(320.f, 190.f, 280.f, 385.f));
  // A press on the item button uses it and does not move the window.
  Run("0.09375 click 350 240\n", 3);  // the item button, now at (340, 230)
  EXPECT_EQ(window.uses, 1);
  EXPECT_EQ(window.windowRect, Rect(320.f, 190.f, 280.f, 385.f));
}

TEST_F(ImmediateMode, ReleaseOffTheButtonIsNoClickAndCloseButtonCloses) {
  Run("0     pointer down 300 200\n"  // on the item button
      "0.015625 pointer up 700 200\n",
      3);
  EXPECT_EQ(window.uses, 0);
  Run("0.0625 click 515 157\n", 3);  // "X" at (240, 2) in the window
  EXPECT_FALSE(window.open);
  EXPECT_FALSE(ui.Gui().WindowRect(window.id));  // no longer drawn
}

TEST_F(ImmediateMode, HoverTextFollowsThePointerAndIsDrawnInTheBox) {
  Run("0 pointer move 300 200\n", 2);
  EXPECT_EQ(window.shownTooltip, "Potion\n\nHeals 30");
  EXPECT_EQ(ui.DrawList().FindText("Potion\n\nHeals 30").size(), 1u);
  Run("0.03125 pointer move 500 400\n", 2);
  EXPECT_EQ(window.shownTooltip, "");
}

TEST_F(ImmediateMode, TextFieldTakesTheKeyboardUpToItsLimitInCharacters) {
  Run("0 click 300 275\n"  // the field at (20, 120) in the window
      "0.015625 type \"ëëëë\"\n"
      "0.03125 key E down\n",
      4);
  EXPECT_EQ(window.name, "Zoëëë");  // five characters
  EXPECT_TRUE(input.KeyboardCaptured());
  EXPECT_FALSE(Input::GetKey(KeyCode::E));
  Run("0.0625 key Backspace tap\n0.078125 key Return tap\n", 3);
  EXPECT_EQ(window.name, "Zoëë");
  EXPECT_FALSE(input.KeyboardCaptured());
}

TEST_F(ImmediateMode, PressBringsAWindowToTheFrontAndWindowsCoverWidgets) {
  ItemWindow& other = world.CreateObject("Other").AddComponent<ItemWindow>();
  other.id = 2;
  other.windowRect = {300.f, 160.f, 280.f, 385.f};  // overlaps the first
  int widgetClicks = 0;
  SceneObject& canvas = MakeCanvas("Canvas");
  MakeButton("Under", canvas, {0.f, 0.f, 1280.f, 720.f}).onClick.AddListener([&widgetClicks] { ++widgetClicks; });
  Step();
  EXPECT_EQ(ui.Gui().WindowOrder(), (std::vector<int>{1, 2}));
  Run("0 click 280 300\n", 2);  // only in window 1
  EXPECT_EQ(ui.Gui().WindowOrder(), (std::vector<int>{2, 1}));
  Run("0.03125 click 330 210\n", 2);  // both windows: 1 is in front, its item button
  EXPECT_EQ(window.uses, 1);
  EXPECT_EQ(other.uses, 0);
  EXPECT_EQ(widgetClicks, 0);
  Run("0.0625 click 1000 600\n", 2);  // outside every window
  EXPECT_EQ(widgetClicks, 1);
  // Window 1's commands come after window 2's: drawn on top.
  const auto titles = ui.DrawList().FindText("Items");
  ASSERT_EQ(titles.size(), 2u);
  EXPECT_EQ(titles[1]->rect.x, window.windowRect.x + 4.f);  // inside the style padding
}

TEST_F(ImmediateMode, ScaledScreenKeepsReferenceRectanglesAndCallsOutsideAPassAreIgnored) {
  Screen::SetPixelSize(2400, 1080);  // 1600 x 720 canvas units
  Run("0 click 300 200\n", 2);
  EXPECT_EQ(window.uses, 1);
  EXPECT_EQ(Screen::Width(), 1600);
  LogCapture log;
  EXPECT_FALSE(GUI::Button({0.f, 0.f, 10.f, 10.f}, "Y"));
  EXPECT_TRUE(log.Contains("outside an interface pass"));
}

}  // namespace
}  // namespace prowl::test
