/*
 * Checks the on-screen input monitor by its drawn text and its debug state. The fixture loads the
 * default bindings first, so the axis and button names come from there, and steps once so that
 * there is something drawn to look at.
 */
#include "UiTestFixture.h"
#include "platform/input/InputBindings.h"
#include "platform/ui/InputMonitor.h"

namespace prowl::test {
namespace {

class Monitor : public UiFixture {
 protected:
  Monitor() {
    std::string error;
    InputBindings bindings;
    EXPECT_TRUE(InputBindings::Load(InputBindings::DefaultFile(), bindings, error)) << error;
    input.SetBindings(bindings);
    monitor = &world.CreateObject("Monitor").AddComponent<InputMonitor>();
    Step();
  }

  void Run(std::string_view script, int frames) {
    std::string error;
    auto timeline = InputTimeline::Parse(script, error);
    ASSERT_TRUE(timeline) << error;
    for (int frame = 0; frame < frames; ++frame) {
      timeline->Apply(world.time.realtimeSinceStartup, input);
      Step();
    }
  }
  // Wants exactly one match, so text drawn twice fails as well as text that is missing.
  bool Shows(std::string_view text) const { return ui.DrawList().FindText(text).size() == 1; }

  InputMonitor* monitor = nullptr;
};

TEST_F(Monitor, ShowsTheAxesAndWhatIsHeld) {
  EXPECT_TRUE(Shows("Held: -"));
  // Axis and button are set by name from a virtual source and E as a real key; the monitor has to
  // list both kinds together.
  input.SetVirtualAxis(1, "Horizontal", 0.5f);
  input.SetVirtualButton(1, "Jump", true);
  input.SetKey(KeyCode::E, true);  // a game key
  Step();
  EXPECT_TRUE(Shows("Horizontal +0.50   Vertical +0.00"));
  EXPECT_TRUE(Shows("Held: Jump E"));
  EXPECT_EQ(monitor->DebugState()["held"], "Jump E");
}

TEST_F(Monitor, CountsClicksShowsHoverTextAndLimitsTheField) {
  // The window at (880, 20): "Press me" at (16, 124) in it, the field at (16, 184).
  Run("0 click 976 166\n"
      "0.03125 click 1000 224\n"
      "0.0625 type \"abcdefghijklmnopqrstuvwxyz\"\n"
      "0.09375 pointer move 976 166\n",
      8);
  EXPECT_TRUE(Shows("Clicks: 1"));
  EXPECT_EQ(monitor->DebugState()["text"], "abcdefghijklmnop") << "16 characters";
  EXPECT_TRUE(Shows("Counts the clicks"));
}

}  // namespace
}  // namespace prowl::test
