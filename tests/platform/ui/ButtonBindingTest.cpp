/*
 * Drives a button's onClick through both of its sources: calls written as strings in content and
 * listeners added from code. The fixture builds a Menu/Shop object carrying a Receiver that logs
 * what it is told, and a Buy button on a canvas. A test binds call strings by field name, clicks
 * by pointer, widget path or shortcut key, and then reads the Receiver's log. The objects a call
 * names have to exist before it is bound, because paths are checked at that moment. The shortcut
 * tests also depend on frame boundaries, since a key counts as a new press only after a frame in
 * which it was up.
 */
#include "UiTestFixture.h"
#include "platform/core/Log.h"
#include "platform/ui/EventTrigger.h"

namespace prowl::test {
namespace {

class Binding : public UiFixture {
 protected:
  // The canvas is set in the initialiser list because it is a reference and because MakeButton in
  // the body needs it as parent. Buy covers 0 to 100 on both axes, so the clicks at (50, 50) land
  // in its middle.
  Binding() : canvas(MakeCanvas("Canvas")) {
    SceneObject& menu = world.CreateObject("Menu");
    receiver = &world.CreateObject("Shop", &menu.GetTransform()).AddComponent<Receiver>();
    button = &MakeButton("Buy", canvas, {0.f, 0.f, 100.f, 100.f});
  }

  // Goes through the same named-field setter that content uses, with a resolver that looks up
  // object paths in this world. Returns false when a call is refused, and the reason goes to error
  // if the caller passed one.
  bool Bind(const Json& calls, std::string* error = nullptr) {
    WorldRefResolver resolver(world);
    return SetField(*button, "onClick", calls, &resolver, error);
  }

  SceneObject& canvas;
  Receiver* receiver = nullptr;
  Button* button = nullptr;
};

TEST_F(Binding, ContentBoundCallsRunInOrderWithTheirArgument) {
  // SetActive=false comes last so that Shop is still active while the three Receiver calls run.
  // The object is only hidden, not destroyed, so the receiver pointer stays usable for the checks
  // below.
  ASSERT_TRUE(Bind(Json::array({"Menu/Shop/Receiver.Choose=2", "Menu/Shop/Receiver.Ping",
                                "Menu/Shop/Receiver.Flag=false", "Menu/Shop/SceneObject.SetActive=false"})));
  Click({50.f, 50.f});
  EXPECT_EQ(receiver->calls, (std::vector<std::string>{"Choose 2", "Ping", "Flag off"}));
  EXPECT_FALSE(receiver->Object().ActiveSelf());
  EXPECT_EQ(GetField(*button, "onClick")[0], "Menu/Shop/Receiver.Choose=2");
}

TEST_F(Binding, BadBindingsAreRefusedWhenTheContentLoads) {
  // Each message is only a fragment to be found in the full error text. The path, the component,
  // the method and the argument type are each wrong in some case: Choose needs an int but gets
  // none, and Ping takes nothing but gets 3.
  const std::pair<const char*, const char*> cases[] = {
      {"Menu/Shop/Receiver.Buy", "Receiver has no method Buy"},
      {"Menu/Shop/Nothing.Ping", "no component type Nothing"},
      {"Menu/Shop/Receiver.Choose", "must take no argument, an int or a bool, as the binding gives it"},
      {"Menu/Shop/Receiver.Ping=3", "as the binding gives it"},
      {"Menu/Shop/Receiver.Scale=3", "as the binding gives it"},  // floats are not bindable
      {"Menu/Nowhere/Receiver.Ping", "Menu/Nowhere"},
      {"Menu/Shop/SceneObject.SetActive=1", "SceneObject offers only SetActive"},
      {"Receiver.Ping", "is not OBJECT/COMPONENT.METHOD"},
  };
  for (const auto& [call, message] : cases) {
    std::string error;
    EXPECT_FALSE(Bind(Json::array({call}), &error)) << call;
    EXPECT_NE(error.find(message), std::string::npos) << call << " gave: " << error;
  }
  // One button goes through all eight refusals, so an entry left behind by any of them would show
  // here.
  EXPECT_TRUE(button->onClick.calls.empty());
}

TEST_F(Binding, CodeListenersRemoveOnlyTheirOwnAndCopiesKeepOnlyContentCalls) {
  ASSERT_TRUE(Bind(Json::array({"Menu/Shop/Receiver.Ping"})));
  int mine = 0, theirs = 0;
  // Only this listener's id is kept, since only this one is removed. The first click raises both
  // counters to 1; the second, after the removal, raises theirs alone to 2.
  const auto myId = button->onClick.AddListener([&mine] { ++mine; });
  button->onClick.AddListener([&theirs] { ++theirs; });
  Click({50.f, 50.f});
  button->onClick.RemoveListener(myId);
  button->onClick.RemoveListener(myId);  // twice is harmless
  Click({50.f, 50.f});
  EXPECT_EQ(mine, 1);
  EXPECT_EQ(theirs, 2);

  // The source button still has the second listener at this point, so a count of 0 on the copy
  // shows that code listeners are not carried over. The one content call is.
  SceneObject& copy = world.Instantiate(button->Object(), &canvas.GetTransform());
  EXPECT_EQ(copy.GetComponent<Button>()->onClick.ListenerCount(), 0u);
  EXPECT_EQ(copy.GetComponent<Button>()->onClick.calls.size(), 1u);
}

TEST_F(Binding, CallToAGoneObjectIsSkippedWithALogLine) {
  ASSERT_TRUE(Bind(Json::array({"Menu/Shop/Receiver.Ping"})));
  world.Destroy(receiver->Object());
  // A frame passes between the destroy and the click, and the log capture starts only after it, so
  // the line found below comes from the click.
  Step();
  LogCapture log;
  Click({50.f, 50.f});
  EXPECT_TRUE(log.Contains("Receiver.Ping: its object is gone"));
}

TEST_F(Binding, TimelineClicksAWidgetByPathWhereverItIs) {
  ASSERT_TRUE(Bind(Json::array({"Menu/Shop/Receiver.Choose=7"})));
  button->Object().GetComponent<RectTransform>()->position = Vec2(5000.f);  // off screen
  std::string error;
  // Both lines carry time 0, so the single Apply below fires both: the first reaches Buy although
  // no pointer on the 1280 wide canvas could, the second finds no object and only logs.
  auto timeline = InputTimeline::Parse("0 widget Canvas/Buy\n0 widget Canvas/Nothing\n", error);
  ASSERT_TRUE(timeline) << error;
  LogCapture log;
  timeline->Apply(0.0, input);
  Step();
  EXPECT_EQ(receiver->calls, (std::vector<std::string>{"Choose 7"}));
  EXPECT_TRUE(log.Contains("Widget click Canvas/Nothing: no active object there"));
}

// Escape pauses and, pressed again, resumes. A button shown earlier in the
// frame (here by a pointer click on pause, delivered before the updates) does
// not take that frame's press.
TEST_F(Binding, AShortcutKeyClicksAButtonThatWasUpTheFrameBefore) {
  Button& resume = MakeButton("Resume", canvas, {200.f, 0.f, 100.f, 100.f});
  resume.shortcut = KeyCode::Escape;
  button->shortcut = KeyCode::Escape;
  // The two buttons form a toggle. Buy pings, shows Resume and hides itself; Resume logs Choose 1,
  // shows Buy and hides itself. Resume has to exist before this line, as the path Canvas/Resume is
  // resolved while binding.
  ASSERT_TRUE(Bind(Json::array({"Menu/Shop/Receiver.Ping", "Canvas/Resume/SceneObject.SetActive=true",
                                "Canvas/Buy/SceneObject.SetActive=false"})));
  WorldRefResolver resolver(world);
  ASSERT_TRUE(SetField(resume, "onClick",
                       Json::array({"Menu/Shop/Receiver.Choose=1", "Canvas/Buy/SceneObject.SetActive=true",
                                    "Canvas/Resume/SceneObject.SetActive=false"}),
                       &resolver, nullptr));
  // Resume starts hidden, and the frame that follows makes Buy the only button that was up before
  // the first press.
  resume.Object().SetActive(false);
  Step();

  // Sets the key and runs one frame. Calling it twice with true keeps the key held, so a second
  // press needs a call with false in between.
  const auto escape = [&](bool held) {
    input.SetVirtualKey(InputSystem::kTimelineSource, KeyCode::Escape, held);
    Step();
  };
  // No frame is run here, so the key goes down together with the pointer click below. If Resume
  // took the key in the frame it appeared, Choose 1 would follow Ping at once.
  input.SetVirtualKey(InputSystem::kTimelineSource, KeyCode::Escape, true);
  Click({50.f, 50.f});
  EXPECT_EQ(receiver->calls, (std::vector<std::string>{"Ping"}));
  escape(false);
  escape(true);
  EXPECT_EQ(receiver->calls, (std::vector<std::string>{"Ping", "Choose 1"}));
  escape(true);  // held on: no repeat
  escape(false);
  escape(true);
  EXPECT_EQ(receiver->calls, (std::vector<std::string>{"Ping", "Choose 1", "Ping"}));
  escape(false);
  // The third click was Buy's, so Resume is the button on screen now and the one that has to
  // ignore the key.
  resume.interactable = false;
  escape(true);
  EXPECT_EQ(receiver->calls.size(), 3u);  // a greyed-out button stays still
}

// Two panels up at once, each with a Return button (a success and a failure
// panel): one press clicks the button drawn on top only, even when its click
// hides its own panel before the other button's update.
TEST_F(Binding, OneShortcutPressClicksOnlyTheButtonDrawnOnTop) {
  for (const bool successOnTop : {false, true}) {
    SCOPED_TRACE(successOnTop ? "the success panel on top" : "the failure panel on top");
    // Each round starts from an empty world. The receiver is pointed at a new object below, and
    // the canvas and button from the constructor are not used again in this test.
    world.RemoveSceneObjects();
    SceneObject& menu = world.CreateObject("Menu");
    receiver = &world.CreateObject("Shop", &menu.GetTransform()).AddComponent<Receiver>();
    // Only the sorting order differs between the rounds: with 0 the later made Failure canvas is
    // expected on top, with 1 Success is lifted above it.
    SceneObject& success = MakeCanvas("Success", successOnTop ? 1 : 0);
    SceneObject& failure = MakeCanvas("Failure");
    Button& next = MakeButton("Next", success, {0.f, 0.f, 100.f, 100.f});
    Button& retry = MakeButton("Retry", failure, {0.f, 0.f, 100.f, 100.f});
    WorldRefResolver resolver(world);
    ASSERT_TRUE(SetField(next, "onClick",
                         Json::array({"Menu/Shop/Receiver.Choose=1", "Success/SceneObject.SetActive=false"}), &resolver,
                         nullptr));
    // Retry does not hide its panel, unlike Next. The second press therefore reaches Retry in both
    // rounds: either Success has hidden itself, or Failure was on top all along.
    ASSERT_TRUE(SetField(retry, "onClick", Json::array({"Menu/Shop/Receiver.Choose=2"}), &resolver, nullptr));
    next.shortcut = retry.shortcut = KeyCode::Return;
    Step();
    input.SetVirtualKey(InputSystem::kTimelineSource, KeyCode::Return, true);
    Step();
    EXPECT_EQ(receiver->calls, (std::vector<std::string>{successOnTop ? "Choose 1" : "Choose 2"}));
    input.SetVirtualKey(InputSystem::kTimelineSource, KeyCode::Return, false);
    Step();
    input.SetVirtualKey(InputSystem::kTimelineSource, KeyCode::Return, true);
    Step();
    EXPECT_EQ(receiver->calls.back(), "Choose 2") << "the next press goes to the panel on top then";
    // The input outlives the round, so a key left down would not count as a new press in the next
    // one.
    input.SetVirtualKey(InputSystem::kTimelineSource, KeyCode::Return, false);
    Step();
  }
}

}  // namespace
}  // namespace prowl::test
