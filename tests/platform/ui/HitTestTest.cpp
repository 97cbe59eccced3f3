/*
 * Sends pointer events at overlapping widgets and checks which one receives them. Each button made
 * by the fixture appends its name to a shared Receiver, so the order of that list shows who was
 * hit and when. The tests cover drawing order, hidden and non-interactable widgets, presses that
 * end elsewhere, and enter and leave events. Pointer events are queued on the input first and take
 * effect when a frame is stepped.
 */
#include "UiTestFixture.h"

namespace prowl::test {
namespace {

class HitTesting : public UiFixture {
 protected:
  HitTesting() : canvas(MakeCanvas("Canvas")), receiver(world.CreateObject("Receiver").AddComponent<Receiver>()) {}

  Button& ButtonCalling(const std::string& name, Rect rect, SceneObject& parent) {
    Button& button = MakeButton(name, parent, rect);
    // The name is captured by value because the handler runs long after the caller's argument may
    // be gone.
    button.onClick.AddListener([this, name] { receiver.calls.push_back(name); });
    return button;
  }

  SceneObject& canvas;
  Receiver& receiver;
};

TEST_F(HitTesting, TopmostWidgetWinsAcrossSiblingsAndCanvases) {
  ButtonCalling("Under", {100.f, 100.f, 200.f, 100.f}, canvas);
  ButtonCalling("Over", {150.f, 100.f, 200.f, 100.f}, canvas);  // later sibling: on top
  SceneObject& front = MakeCanvas("Front", 5);
  // Overlaps Over between x 320 and 350, which is where the third click lands. Back, with order
  // -5, spans 0 to 400 and lies under all of them, so it is reached only left of 100, where Under
  // begins.
  ButtonCalling("Front", {320.f, 100.f, 100.f, 100.f}, front);
  SceneObject& back = MakeCanvas("Back", -5);
  ButtonCalling("Back", {0.f, 100.f, 400.f, 100.f}, back);

  Click({120.f, 150.f});  // only Under (and Back beneath it)
  Click({200.f, 150.f});  // Under and Over overlap
  Click({330.f, 150.f});  // Over and Front overlap; Front's canvas sorts later
  Click({50.f, 150.f});   // only Back
  EXPECT_EQ(receiver.calls, (std::vector<std::string>{"Under", "Over", "Front", "Back"}));
}

TEST_F(HitTesting, HiddenPanelsLetThePointerThroughAndShownOnesCatchIt) {
  ButtonCalling("Beneath", {0.f, 0.f, 400.f, 400.f}, canvas);
  SceneObject& panel = MakeWidget("Panel", canvas, Vec2(0.f), Vec2(0.f), Vec2(400.f));
  panel.AddComponent<Image>();  // a plain background catches the pointer
  ButtonCalling("OnPanel", {10.f, 10.f, 50.f, 50.f}, panel);

  Click({200.f, 200.f});  // the panel's background: nothing clicked
  Click({20.f, 20.f});
  panel.SetActive(false);
  Click({20.f, 20.f});
  Click({200.f, 200.f});
  // Four clicks give three entries: the first one hit the panel's background, which has no click
  // handler and did not pass it on to Beneath.
  EXPECT_EQ(receiver.calls, (std::vector<std::string>{"OnPanel", "Beneath", "Beneath"}));
  EXPECT_EQ(ui.HitTest({20.f, 20.f}), world.Find("Canvas/Beneath"));
}

TEST_F(HitTesting, NonInteractableButtonCatchesThePointerButDoesNothingAndIsGreyed) {
  ButtonCalling("Beneath", {0.f, 0.f, 400.f, 400.f}, canvas);
  Button& locked = ButtonCalling("Locked", {0.f, 0.f, 100.f, 100.f}, canvas);
  locked.interactable = false;
  Click({50.f, 50.f});
  EXPECT_TRUE(receiver.calls.empty());
  EXPECT_EQ(locked.CurrentTint(), locked.disabledColor);
  const auto& commands = ui.DrawList().Commands();
  // One command for each button's image, in drawing order, so index 1 is Locked on top of Beneath.
  ASSERT_EQ(commands.size(), 2u);
  EXPECT_EQ(commands[1].color, locked.disabledColor);  // white image times the disabled tint
  locked.interactable = true;
  Click({50.f, 50.f});
  EXPECT_EQ(receiver.calls, (std::vector<std::string>{"Locked"}));
}

TEST_F(HitTesting, ClickOnAButtonMadeNonInteractableEarlierInTheFrameIsDropped) {
  Button& second = ButtonCalling("Second", {200.f, 0.f, 100.f, 100.f}, canvas);
  Button& first = ButtonCalling("First", {0.f, 0.f, 100.f, 100.f}, canvas);
  // Added after the listener that logs the name, so First is recorded and then Second is locked.
  first.onClick.AddListener([&second] { second.interactable = false; });
  // Both clicks arrive before one frame; the first one's handler locks the second.
  input.PointerDown(PointerEvent::kMouse, 0, {50.f, 50.f});
  input.PointerUp(PointerEvent::kMouse, 0, {50.f, 50.f});
  input.PointerDown(PointerEvent::kMouse, 0, {250.f, 50.f});
  // Second was still interactable when this press and release were queued. Only a check at
  // delivery, after First's handler has run, can drop the click.
  input.PointerUp(PointerEvent::kMouse, 0, {250.f, 50.f});
  Step();
  EXPECT_EQ(receiver.calls, (std::vector<std::string>{"First"}));
}

TEST_F(HitTesting, ReleaseOutsideThePressedButtonIsNoClickAndWidgetPressesAreNotFire1) {
  // The function is called on the spot to build the bindings. Fire1 sits on the left mouse button,
  // so a press on a widget would count as Fire1 unless the UI holds it back.
  input.SetBindings([] {
    InputBindings bindings;
    bindings.buttons.push_back({"Fire1", {KeyCode::Mouse0}, {}});
    return bindings;
  }());
  ButtonCalling("Button", {0.f, 0.f, 100.f, 100.f}, canvas);
  input.PointerDown(PointerEvent::kMouse, 0, {50.f, 50.f});
  Step();
  EXPECT_FALSE(Input::GetButton("Fire1"));
  input.PointerUp(PointerEvent::kMouse, 0, {500.f, 50.f});
  Step();
  EXPECT_TRUE(receiver.calls.empty());
  input.PointerDown(PointerEvent::kMouse, 0, {500.f, 50.f});  // free screen
  Step();
  // The same button pressed over free screen does give Fire1, which shows that the binding works
  // and that the widget was what held it back above.
  EXPECT_TRUE(Input::GetButtonDown("Fire1"));
}

TEST_F(HitTesting, EnterAndLeaveFollowThePointerAndTheChildLabelBelongsToItsButton) {
  SceneObject& slot = MakeWidget("Slot", canvas, Vec2(0.f), Vec2(0.f), Vec2(100.f));
  slot.AddComponent<Image>();
  auto& trigger = slot.AddComponent<EventTrigger>();
  trigger.onEnter.AddListener([this] { receiver.calls.push_back("enter"); });
  trigger.onLeave.AddListener([this] { receiver.calls.push_back("leave"); });
  trigger.onPress.AddListener([this] { receiver.calls.push_back("press"); });
  trigger.onRelease.AddListener([this] { receiver.calls.push_back("release"); });
  trigger.onClick.AddListener([this] { receiver.calls.push_back("click"); });
  // The label covers the whole slot, so the pointer hits the label, and the slot's trigger has to
  // be found by going up through the parents.
  SceneObject& label = MakeWidget("Label", slot, Vec2(0.f), Vec2(0.f), Vec2(100.f));
  label.AddComponent<Image>();  // catches the pointer; the slot above it handles
  input.PointerMove(PointerEvent::kMouse, {50.f, 50.f});
  Step();
  Click({60.f, 60.f});
  input.PointerMove(PointerEvent::kMouse, {500.f, 50.f});
  Step();
  // The slot is shown again under a still pointer: it enters without a move.
  input.PointerMove(PointerEvent::kMouse, {50.f, 50.f});
  Step();
  // Hiding the slot under the pointer records no leave, which is why the expected list ends with
  // two enters in a row. The second one comes from showing it again.
  slot.SetActive(false);
  Step();
  slot.SetActive(true);
  Step();
  EXPECT_EQ(receiver.calls,
            (std::vector<std::string>{"enter", "press", "release", "click", "leave", "enter", "enter"}));
}

}  // namespace
}  // namespace prowl::test
