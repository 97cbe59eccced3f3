/*
 * Records a run to a file and plays it into a second world, expecting the game to read the same
 * input in every frame. The recorder listens to the input system and also notes each frame's start
 * and length. The timeline loaded from the file feeds those events back before each step. A second
 * test gives the timeline parser broken lines.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "InputTestFixture.h"
#include "platform/input/InputRecorder.h"
#include "platform/input/InputTimeline.h"
#include "support/TempFolder.h"

namespace prowl::test {
namespace {

// What the game reads in a frame, for comparing a run with its replay.
std::string FrameState(const InputSystem& input) {
  std::ostringstream state;
  state << input.Axis("Horizontal").smoothed << ' ' << input.Axis("Vertical").raw << ' '
        << input.Axis("Mouse ScrollWheel").raw << ' ' << input.Button("Jump").held << input.Button("Jump").down
        << input.Button("Fire1").held << input.Key(KeyCode::E).down << input.Key(KeyCode::Escape).down
        << input.Key(KeyCode::A).held << ' ' << input.PointerPosition().x << ',' << input.PointerPosition().y << ' '
        << input.PointerEvents().size() << " [" << input.TypedText() << "] " << input.FocusLost();
  return state.str();
}

class Recording : public InputFixture {
 protected:
  std::string ReadFile() {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  // Has to come before file, whose path is built from it.
  TempFolder folder{"prowl-record"};
  std::filesystem::path file = folder.Path() / "run.timeline";
};

TEST_F(Recording, AReplayOfTheFileReadsTheSameInputEveryFrame) {
  InputRecorder recorder;
  std::string error;
  // The quotes and the non-ASCII letter check that stored text survives being written to a
  // line-based file.
  const Json stored = {{"PlayerName", {{"type", "string"}, {"value", "Zoë \"the\" hunter"}}},
                       {"Volume", {{"type", "float"}, {"value", 0.3f}}}};
  ASSERT_TRUE(recorder.Open(file, 42, "Jungle", stored, error)) << error;
  input.SetRecorder(&recorder);
  // Frame lengths as a real-time window measures them; feeds between frames.
  const double lengths[] = {0.016, 0.0171234567, 0.2, 0.015, 0.033, 0.016, 0.016};
  // One feed per entry of lengths; the loop below indexes both with the same number, so they must
  // stay equally long.
  const std::function<void()> feeds[] = {
      [&] { input.SetKey(KeyCode::RightArrow, true); },
      [&] {
        input.SetGamepadButton(0, true);  // a: Jump
        input.SetGamepadAxis(1, 0.123456789f);
        input.AddText("Zoë \"x\"\t#1");
      },
      [&] {
        // Press and release fall in the same frame, so the file has to keep both events and their
        // order.
        input.SetKey(KeyCode::Escape, true);
        input.SetKey(KeyCode::Escape, false);
        input.PointerMove(PointerEvent::kMouse, {100.25f, 200.5f});
        input.PointerDown(PointerEvent::kMouse, 0, {100.25f, 200.5f});
        input.AddWheel(-1.5f);
      },
      [&] {
        input.PointerDown(3, 0, {900.f, 500.f});  // a finger
        input.SetKey(KeyCode::E, true);
      },
      [&] { input.LoseFocus(); },
      [&] { input.SetGamepadButton(2, true); },  // x: the attack key A
      [&] { input.SetKey(KeyCode::RightArrow, false); },
  };
  std::vector<std::string> played;
  for (size_t frame = 0; frame < std::size(lengths); ++frame) {
    feeds[frame]();
    // Called after the feeds and before the step, so the recorded time is the one at which the
    // frame starts. The replay applies its events at that same point.
    recorder.Frame(world.time.realtimeSinceStartup, lengths[frame]);
    world.Step(lengths[frame]);
    played.push_back(FrameState(input));
  }
  // The system is detached before the recorder is replaced, and the file is closed before it is
  // loaded, so no buffered line is missing.
  input.SetRecorder(nullptr);
  recorder = InputRecorder();  // closes the file

  std::optional<InputTimeline> timeline = InputTimeline::Load(file, error);
  ASSERT_TRUE(timeline) << error << "\n" << ReadFile();
  EXPECT_EQ(timeline->Seed(), 42u);
  // Nine significant digits are enough to restore any float exactly: 0.3f is stored as
  // 0.300000012.
  EXPECT_EQ(timeline->StoredValues(),
            (std::vector<std::string>{"PlayerName=string:Zoë \"the\" hunter", "Volume=float:0.300000012"}));
  EXPECT_EQ(timeline->FrameLengths(), std::vector<double>(std::begin(lengths), std::end(lengths)))
      << "every digit of the measured lengths";
  // The mouse and the finger are still down when focus is lost. Recording the releases that follow
  // from it as well would let go of them twice in the replay.
  const std::string text = ReadFile();
  EXPECT_EQ(text.find("pointer up"), std::string::npos) << "the replayed focus loss lets go of the press itself";

  World replay;
  InputSystem& replayed = replay.System<InputSystem>();
  // The replay needs the same bindings, since the events are fed at device level and only the
  // bindings turn a gamepad button into Jump or the attack key.
  replayed.SetBindings(input.Bindings());
  for (size_t frame = 0; frame < std::size(lengths); ++frame) {
    timeline->Apply(replay.time.realtimeSinceStartup, replayed);
    // Uses the lengths read from the file, so a digit lost in writing would shift the clock that
    // Apply compares with.
    replay.Step(timeline->FrameLengths()[frame]);
    EXPECT_EQ(FrameState(replayed), played[frame]) << "frame " << frame << "\n" << text;
  }
  EXPECT_TRUE(timeline->Finished());
}

TEST(RecordingErrors, BadRunLinesNameTheLineAndTheReason) {
  struct Case {
    std::string text;
    std::string message;
  };
  const Case cases[] = {
      {"0 seed -1\n", "timeline:1: \"-1\" is not a seed"},
      {"0 seed 1\n0 seed 2\n", "timeline:2: a second seed line"},
      {"0 dt 0\n", "a frame lasts more than 0"},
      {"0 dt soon\n", "a frame lasts more than 0"},
      {"0 dt\n", "usage: TIME dt SECONDS"},
      {"0 pref Score 3\n", "\"3\" is not int:N, float:X or string:TEXT"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(InputTimeline::Parse(c.text, error)) << c.text;
    EXPECT_NE(error.find(c.message), std::string::npos) << c.text << " gave: " << error;
  }
}

}  // namespace
}  // namespace prowl::test
