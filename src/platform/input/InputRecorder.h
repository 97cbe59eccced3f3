#pragma once
// Writes what reaches a world's input layer as an input timeline
// (docs/input-timeline.md), so a run played by a person can be played again:
// `prowl --record FILE` in the window, `prowl --headless --input FILE` after.
// Besides the input it writes the run's seed and the length of every frame
// ("dt" lines); a run given those replays the same frames, so it reaches the
// same end state.
//
// Every line carries the run time at the start of the frame the event goes
// into (the input layer is fed between frames). Times and values are written
// with all their digits, so the replay reads back the very same numbers.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "platform/core/Math.h"
#include "platform/core/TypeRegistry.h"
#include "platform/input/KeyCode.h"

namespace prowl {

class InputRecorder {
 public:
  // Starts the file with a note on how to replay it and the seed; false with
  // the reason when it cannot be written.
  // `stored` is the preferences store's dump as the run begins; it goes in
  // as "pref" lines, so the replay starts from the same values.
  bool Open(const std::filesystem::path& file, std::uint64_t seed, std::string_view scene, const Json& stored,
            std::string& error);
  bool IsOpen() const { return out_.is_open(); }
  // False once a write failed (a full disk), so the run can tell the player.
  bool Good() const { return out_.good(); }

  void Key(double time, KeyCode key, bool pressed);
  void MousePointer(double time, std::string_view action, int button, Vec2 position);
  void Touch(double time, int id, std::string_view action, Vec2 position);
  void Look(double time, Vec2 motion);
  void Scroll(double time, float notches);
  void Text(double time, std::string_view utf8);
  void PadButton(double time, int button, bool pressed);
  void PadAxis(double time, int axis, float value);
  void Button(double time, std::string_view name, bool pressed);
  void Axis(double time, std::string_view name, float value);
  void FocusLost(double time);
  // A widget click or a call, as its timeline words ("widget Canvas/Play").
  void Script(double time, std::string_view words);
  // The frame starting at `time` lasts `seconds`.
  void Frame(double time, double seconds);

  // A word of a timeline line: quoted and escaped when it needs to be.
  static std::string Word(std::string_view text);

 private:
  void Line(double time, std::string_view words);

  std::ofstream out_;
};

}  // namespace prowl
