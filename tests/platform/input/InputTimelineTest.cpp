/*
 * Drives scripted input through a real world frame by frame and checks what a game would read from
 * the input layer, then checks the parser's error texts on their own. Text becomes a timeline
 * through Parse; Frame hands the due events to the input system and steps the world, after which
 * the tests query Input or the system itself. Parse comes first, then any script handler, then the
 * frames, because events at time 0 are due in the very first one. The last three tests need no
 * world.
 */
#include <gtest/gtest.h>

#include "InputTestFixture.h"
#include "platform/input/InputBindings.h"
#include "platform/input/InputTimeline.h"

namespace prowl::test {
namespace {

class Timeline : public InputFixture {
 protected:
  // Falls back to an empty timeline when parsing fails, so the failure is reported with its reason
  // and the test runs on without dereferencing an empty optional.
  InputTimeline Parse(std::string_view text, std::string_view source = "timeline") {
    std::string error;
    auto timeline = InputTimeline::Parse(text, error, source);
    EXPECT_TRUE(timeline) << error;
    return timeline ? *timeline : InputTimeline{};
  }
  // One frame the way the runner does it: feed what is due, then step.
  void Frame(InputTimeline& timeline) {
    // The clock is read before the step, so the first call sees run time 0 and an event at 0
    // counts in frame 0.
    timeline.Apply(world.time.realtimeSinceStartup, input);
    Step();
  }
};

TEST_F(Timeline, KeyWentDownOnlyOnTheFirstFrameOfItsTime) {
  // 1/64 s frames: frame k starts at run time k/64.
  auto timeline = Parse(
      "# hold E from the third frame to the fifth\n"
      "0.03125 key E down\n"
      "0.0625  key E up   # frame 4\n");
  // The down at 0.03125 s is 2/64, so frame 2; the up at 0.0625 s is 4/64, so frame 4.
  std::vector<ButtonState> seen;
  for (int frame = 0; frame < 6; ++frame) {
    Frame(timeline);
    seen.push_back(input.Key(KeyCode::E));
  }
  // Each state reads held, went down, went up. The down flag lasts for frame 2 only, held alone
  // remains in frame 3, and frame 4 has just the up flag.
  const std::vector<ButtonState> expected = {{}, {}, {true, true, false}, {true, false, false}, {false, false, true},
                                             {}};
  EXPECT_EQ(seen, expected);
  EXPECT_TRUE(timeline.Finished());
}

TEST_F(Timeline, BackKeyTapIsHeldAndReleasedInOneFrame) {
  auto timeline = Parse("0 key Escape tap\n");
  Frame(timeline);
  // A tap's key still counts as held in the frame that releases it, so code polling either call
  // notices the press.
  EXPECT_TRUE(Input::GetKey(KeyCode::Escape) && Input::GetKeyUp(KeyCode::Escape));
  Frame(timeline);
  EXPECT_FALSE(Input::GetKey(KeyCode::Escape) || Input::GetKeyUp(KeyCode::Escape));
}

TEST_F(Timeline, NamesAxesPadAndTextReachTheLayer) {
  auto timeline = Parse(
      "0 button Jump down\n"
      "0 axis \"Mouse X\" 0.5\n"
      "0 pad leftx -0.6\n"
      "0 type \"Zoë 1\"\n"
      "0 scroll -1\n");
  // All five lines are due at 0, so a single frame delivers them.
  Frame(timeline);
  EXPECT_TRUE(Input::GetButtonDown("Jump"));
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 0.5f);
  // The stick's -0.6 is read as -0.5, and the scroll of -1 below as -0.1: device values are
  // converted on the way to an axis, while the named axis "Mouse X" keeps its 0.5.
  EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), -0.5f);
  EXPECT_EQ(input.TypedText(), "Zoë 1");
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse ScrollWheel"), -0.1f);
}

TEST_F(Timeline, ClickIsMoveDownAndUpInOneFrameAtCanvasCoordinates) {
  auto timeline = Parse("0 click 640 360\n0.015625 pointer down 10 20 right\n");
  Frame(timeline);
  // One click line expands to three events: move at index 0, down at 1, up at 2. The pointer line
  // at 0.015625 s is 1/64, so it waits for the second frame.
  ASSERT_EQ(input.PointerEvents().size(), 3u);
  EXPECT_EQ(input.PointerEvents()[1].kind, PointerEvent::Kind::Down);
  EXPECT_EQ(input.PointerEvents()[2].position, Vec2(640.f, 360.f));
  Frame(timeline);
  EXPECT_TRUE(Input::GetMouseButtonDown(1));
  EXPECT_EQ(Input::PointerInCanvas(), Vec2(10.f, 20.f));
}

TEST_F(Timeline, RunTimeGoesOnWhileTheGameIsPausedAndTiesKeepFileOrder) {
  auto timeline = Parse(
      "0.1 call Menu/Shop.Buy=3\n"
      "0.05 widget \"Canvas/Play Button\"\n"
      "0.1 call Menu/Shop.Close\n");
  // Game time stands still from here on, so the events can come due only if the timeline follows
  // real time.
  world.time.timeScale = 0.0;
  std::vector<std::string> clicks;
  for (int frame = 0; frame < 8; ++frame) {  // frame 7 starts at 0.109 s
    Frame(timeline);
    for (auto& path : input.TakeWidgetClicks()) clicks.push_back(path + "@" + std::to_string(frame));
  }
  // Frame 3 starts at 0.047 s, just too early for 0.05. The widget line comes second in the text
  // yet fires first, since events go by time. The two calls at 0.1 s leave no widget click but
  // still count as played.
  EXPECT_EQ(clicks, (std::vector<std::string>{"Canvas/Play Button@4"}));  // 4/64 >= 0.05
  EXPECT_TRUE(timeline.Finished());

  // With a handler (the runner's), calls and widget clicks go to it with their lines.
  auto handled = Parse("0 widget Canvas/Play\n0 call Menu/Shop.Buy=3\n0.05 call Menu/Shop.Close\n", "run.timeline");
  std::vector<std::string> made;
  // The lambda holds references to both locals, which must therefore outlive the frames below.
  // Where gives the source name and line of an event.
  handled.SetScriptHandler([&](const InputTimeline::Event& event) {
    made.push_back(handled.Where(event) + " " +
                   (event.kind == InputTimeline::Event::Kind::Call ? event.call.ToString() : event.name));
  });
  // Eight frames have already run, so the clock starts at 0.125 s and all three lines are due in
  // the first of these frames. They must still arrive in time order, with the two at 0 in file
  // order.
  for (int frame = 0; frame < 5; ++frame) Frame(handled);
  EXPECT_EQ(made, (std::vector<std::string>{"run.timeline:1 Canvas/Play", "run.timeline:2 Menu/Shop.Buy=3",
                                            "run.timeline:3 Menu/Shop.Close"}));
  // A widget click given to the handler is not also queued in the input system, or it would be
  // acted on twice.
  EXPECT_TRUE(input.TakeWidgetClicks().empty());
}

TEST(TimelineErrors, NameTheLineAndTheReason) {
  struct Case {
    std::string text;
    std::string message;
  };
  const Case cases[] = {
      {"0 key E down\nsoon key E up\n", "timeline:2: \"soon\" is not a time"},
      {"-1 key E down\n", "timeline:1: \"-1\" is not a time"},
      {"0 key Ee down\n", "timeline:1: unknown key \"Ee\""},
      {"0 key Mouse0 down\n", "mouse buttons: use pointer"},
      {"0 key E press\n", "\"press\" is not down, up or tap"},
      {"0 jump\n", "unknown command \"jump\""},
      {"0 axis Horizontal\n", "usage: TIME axis NAME VALUE"},
      {"0 axis Horizontal fast\n", "\"fast\" is not a number"},
      {"0 type \"open\n", "unclosed quote"},
      {"0 call Shop.Buy\n", "is not OBJECT/COMPONENT.METHOD"},
      {"0 call Menu/Shop.Buy=x\n", "neither an integer nor true/false"},
      {"0 touch 1.5 down 1 2\n", "touch ids are whole numbers"},
      {"0 pad leftz 1\n", "unknown gamepad button or axis"},
      {"0 focus gained\n", "usage: TIME focus lost"},
      {"1e999 key E down\n", "is not a time"},
      {"0 type \"a\\qb\"\n", "timeline:1: unknown escape \"\\q\" in quotes"},
      {"0 key \"" + std::string(5000, 'x') + "\" down\n", "unknown key \"" + std::string(100, 'x') + "…\" ("},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(InputTimeline::Parse(c.text, error)) << c.text;
    EXPECT_NE(error.find(c.message), std::string::npos) << c.text << " gave: " << error;
  }
}

TEST(TimelineFile, AMissingFileOrAFolderIsAClearError) {
  std::string error;
  EXPECT_FALSE(InputTimeline::Load("/nonexistent/run.timeline", error));
  EXPECT_NE(error.find("cannot read input timeline /nonexistent/run.timeline"), std::string::npos);
  // Opening a folder for reading can succeed on POSIX systems, so it needs an error of its own.
  EXPECT_FALSE(InputTimeline::Load(testing::TempDir(), error));
  EXPECT_NE(error.find("is a folder, not an input timeline"), std::string::npos) << error;
}

TEST(TimelineNames, AxesAndButtonsMustBeInTheBindings) {
  InputBindings bindings;
  bindings.axes.emplace_back().name = "Horizontal";
  bindings.buttons.emplace_back().name = "Jump";
  std::string error;
  // Parsing knows nothing of the bindings and accepts unknown axis and button names; CheckNames is
  // the second step that compares them. The key E passes without being listed in the bindings.
  auto good = InputTimeline::Parse("0 axis Horizontal 1\n0 button Jump tap\n0 key E tap\n", error, "ok.timeline");
  ASSERT_TRUE(good) << error;
  EXPECT_TRUE(good->CheckNames(bindings, "bindings.json", error)) << error;
  auto bad = InputTimeline::Parse("0 axis Horizontal 1\n\n1 button Nope down\n", error, "bad.timeline");
  ASSERT_TRUE(bad) << error;
  EXPECT_FALSE(bad->CheckNames(bindings, "bindings.json", error));
  EXPECT_EQ(error, "bad.timeline:3: no button \"Nope\" in bindings.json");
}

}  // namespace
}  // namespace prowl::test
