#pragma once
// A scripted input timeline (docs/input-timeline.md): key, button, axis,
// gamepad, pointer and touch events, typed text, widget clicks and method
// calls at given run times. Tests and `--input` feed it into the input layer
// instead of devices; its clock is run time (frames × frame length), which
// goes on while the game is paused.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/MethodCall.h"
#include "platform/input/KeyCode.h"

namespace prowl {

class InputSystem;
struct InputBindings;

class InputTimeline {
 public:
  struct Event {
    enum class Kind {
      Key,
      Button,
      Axis,
      PadButton,
      PadAxis,
      Pointer,
      Touch,
      Click,
      Scroll,
      Look,
      Text,
      Widget,
      Call,
      FocusLost
    };
    enum class Action { Down, Up, Tap, Move };

    double time = 0.0;  // (s) run time
    int line = 0;       // in the file, for messages
    Kind kind = Kind::Key;
    Action action = Action::Down;
    KeyCode key = KeyCode::None;
    int index = 0;       // gamepad button/axis, pointer button, touch id
    std::string name;    // button/axis name, widget path, typed text
    float value = 0.f;   // axis value, scroll notches
    Vec2 position{0.f};  // canvas units; look: the motion
    MethodCall call;
  };

  static std::optional<InputTimeline> Parse(std::string_view text, std::string& error,
                                            std::string_view sourceName = "timeline");
  static std::optional<InputTimeline> Load(const std::filesystem::path& file, std::string& error);

  // Feeds every event due by `runTime` (the run time at the start of the
  // coming frame) that has not been fed yet, in time order, file order on ties.
  // Call before each World::Step.
  void Apply(double runTime, InputSystem& input);
  // Calls and widget clicks go here when a handler is set (the runner makes
  // them and reports a missing target with the event's line); without one,
  // calls are dropped and widget clicks queued on the input layer.
  void SetScriptHandler(std::function<void(const Event&)> handler) { scriptHandler_ = std::move(handler); }

  // False, naming the file and line, when an axis or button event names
  // what the bindings do not have (a typing slip would press nothing).
  bool CheckNames(const InputBindings& bindings, const std::string& bindingsFile, std::string& error) const;
  // "file:line" of an event, for messages.
  std::string Where(const Event& event) const;

  // A recording's run (InputRecorder): its seed, and every frame's length
  // in order; empty for a hand-written timeline.
  const std::optional<std::uint64_t>& Seed() const { return seed_; }
  const std::vector<double>& FrameLengths() const { return frameLengths_; }
  // The store as the recorded run began: "KEY=int:3", "KEY=string:Zoë", ...
  // (--set-pref's form), in file order.
  const std::vector<std::string>& StoredValues() const { return storedValues_; }

  bool Finished() const { return next_ >= events_.size(); }
  // The first event not fed yet; null when all were.
  const Event* Pending() const { return Finished() ? nullptr : &events_[next_]; }
  const std::vector<Event>& Events() const { return events_; }

 private:
  void Feed(const Event& event, InputSystem& input);

  std::string sourceName_;
  std::vector<Event> events_;
  std::optional<std::uint64_t> seed_;
  std::vector<double> frameLengths_;
  std::vector<std::string> storedValues_;
  size_t next_ = 0;
  std::function<void(const Event&)> scriptHandler_;
};

}  // namespace prowl
