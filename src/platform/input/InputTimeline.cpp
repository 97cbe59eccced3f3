/*
 * Turns a line-based script of timed input into a sorted list of events and plays that list into
 * an InputSystem as run time reaches each entry. Text passes through Tokenize, which cuts a line
 * into words, and LineParser, which makes of them either an event or a setting of the run: seed,
 * frame length or stored value. The first bad line rejects the whole text. Playback rests on the
 * cursor next_, which Apply only moves forward, so a parsed timeline plays once, and its events
 * must stay sorted by time.
 */
#include "platform/input/InputTimeline.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

#include "platform/core/GameTime.h"
#include "platform/core/Quoted.h"
#include "platform/input/Gamepad.h"
#include "platform/input/InputBindings.h"
#include "platform/input/InputSystem.h"

namespace prowl {

namespace {

using Event = InputTimeline::Event;
constexpr double kMaxFrameSeconds = 3600.0;  // a recorded frame may be a long stall (a dragged window)

// Splits a line into words. Words in double quotes may hold spaces; in them
// \n and \t are newline and tab, \\ and \" a backslash and a quote.
// A '#' outside quotes starts a comment.
bool Tokenize(std::string_view line, std::vector<std::string>& words, std::string& error) {
  size_t i = 0;
  while (i < line.size()) {
    const char c = line[i];
    // Carriage returns count as blanks because the text is split at newlines only, so files with
    // Windows line ends parse the same.
    if (c == ' ' || c == '\t' || c == '\r') {
      ++i;
    } else if (c == '#') {
      break;
    } else if (c == '"') {
      std::string word;
      ++i;
      bool closed = false;
      while (i < line.size()) {
        const char d = line[i++];
        if (d == '"') {
          closed = true;
          break;
        }
        // A backslash as the very last character has nothing to escape and is kept as it is; the
        // line then fails as an unclosed quote anyway.
        if (d == '\\' && i < line.size()) {
          const char escaped = line[i++];
          if (escaped == 'n') word += '\n';
          else if (escaped == 't') word += '\t';
          else if (escaped == '\\' || escaped == '"') word += escaped;
          else {
            error = "unknown escape " + Quoted(std::string("\\") + escaped) + " in quotes (use \\n, \\t, \\\\ or \\\")";
            return false;
          }
        } else {
          word += d;
        }
      }
      if (!closed) {
        error = "unclosed quote";
        return false;
      }
      words.push_back(std::move(word));
    } else {
      const size_t start = i;
      while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r' && line[i] != '#') ++i;
      words.emplace_back(line.substr(start, i - start));
    }
  }
  return true;
}

// Accepts a word only if all of it is one finite number. from_chars ignores the locale, so the
// decimal sign is always a point, and it takes no leading plus or blank. Comparing `stop` with
// `end` rejects trailing text such as 1.5s; isfinite is needed because from_chars also reads inf
// and nan.
bool ParseNumber(const std::string& word, double& out) {
  const char* end = word.data() + word.size();
  const auto [stop, status] = std::from_chars(word.data(), end, out);
  return !word.empty() && status == std::errc() && stop == end && std::isfinite(out);
}

// Interprets the words of one line. It keeps references to the caller's words and error text, so
// both must outlive it, and the words must not be empty since the time is read from words_[0]
// unchecked. Each command method checks the word count first, which is what makes its later
// indexing valid.
class LineParser {
 public:
  LineParser(const std::vector<std::string>& words, std::string& error) : words_(words), error_(error) {}

  // Checks the time, then hands over to the method for the command word. On failure the event may
  // be half filled and must be dropped.
  bool Parse(Event& event) {
    double time = 0.0;
    if (!ParseNumber(words_[0], time) || time < 0.0)
      return Fail(Quoted(words_[0]) + " is not a time in seconds (>= 0)");
    event.time = time;
    if (words_.size() < 2) return Fail("a command must follow the time");
    const std::string& command = words_[1];
    if (command == "key") return Key(event);
    if (command == "button") return NamedButton(event);
    if (command == "axis") return NamedAxis(event);
    if (command == "pad") return Pad(event);
    if (command == "pointer") return Pointer(event);
    if (command == "touch") return Touch(event);
    if (command == "click") return Click(event);
    if (command == "scroll") return Scroll(event);
    if (command == "look") return Look(event);
    if (command == "type") return Text(event);
    if (command == "widget") return Widget(event);
    if (command == "call") return Call(event);
    if (command == "focus") return Focus(event);
    return Fail("unknown command " + Quoted(command));
  }

  // The run's own lines in a recording: "seed N" and "dt SECONDS".
  bool IsRunLine() const {
    // A line holding only a time is no run line; it goes to Parse, which reports the missing
    // command.
    return words_.size() >= 2 && (words_[1] == "seed" || words_[1] == "dt" || words_[1] == "pref");
  }
  // Every run line needs a valid time, but only dt lines store it, as the key their lengths are
  // sorted by.
  bool ParseRunLine(double& time, std::optional<std::uint64_t>& seed, std::vector<std::pair<double, double>>& frames,
                    std::vector<std::string>& stored) {
    if (!ParseNumber(words_[0], time) || time < 0.0)
      return Fail(Quoted(words_[0]) + " is not a time in seconds (>= 0)");
    if (words_[1] == "pref") {
      if (!Count(4, 4, "pref KEY int:N|float:X|string:TEXT")) return false;
      const std::string& value = words_[3];
      // Only the type prefix is checked here; whatever follows it is passed on unexamined, so
      // int:abc gets through this parser.
      if (value.rfind("int:", 0) != 0 && value.rfind("float:", 0) != 0 && value.rfind("string:", 0) != 0) {
        return Fail(Quoted(value) + " is not int:N, float:X or string:TEXT");
      }
      stored.push_back(words_[2] + "=" + value);
      return true;
    }
    if (words_[1] == "seed") {
      if (!Count(3, 3, "seed N")) return false;
      std::uint64_t value = 0;
      const std::string& word = words_[2];
      // Read as an integer rather than through ParseNumber, since a double cannot hold every
      // 64-bit seed exactly. A minus sign, a fraction such as 7.5 and a value beyond 64 bits all
      // fail.
      const auto [stop, status] = std::from_chars(word.data(), word.data() + word.size(), value);
      if (status != std::errc() || stop != word.data() + word.size())
        return Fail(Quoted(word) + " is not a seed (a whole number from 0)");
      if (seed) return Fail("a second seed line");
      seed = value;
      return true;
    }
    if (!Count(3, 3, "dt SECONDS")) return false;
    double length = 0.0;
    if (!ParseNumber(words_[2], length) || length <= 0.0 || length > kMaxFrameSeconds) {
      return Fail("a frame lasts more than 0 and at most " + std::to_string(static_cast<int>(kMaxFrameSeconds)) +
                  " s, not " + Quoted(words_[2]));
    }
    frames.emplace_back(time, length);
    return true;
  }

 private:
  bool Fail(std::string reason) {
    error_ = std::move(reason);
    return false;
  }
  // The limits include the time and the command word: "0.5 key A down" counts as 4.
  bool Count(size_t least, size_t most, const char* usage) {
    if (words_.size() < least || words_.size() > most) return Fail(std::string("usage: TIME ") + usage);
    return true;
  }
  bool Float(size_t index, float& out) {
    double value = 0.0;
    if (!ParseNumber(words_[index], value)) return Fail(Quoted(words_[index]) + " is not a number");
    out = static_cast<float>(value);
    return true;
  }
  bool Position(size_t index, Vec2& out) { return Float(index, out.x) && Float(index + 1, out.y); }
  // `allowMove` swaps the third choice: pointers and touches may move but not tap, keys and
  // buttons may tap but not move. Feed relies on this, as it has no tap case for pointers.
  bool UpDown(size_t index, Event& event, bool allowMove = false) {
    const std::string& word = words_[index];
    if (word == "down") event.action = Event::Action::Down;
    else if (word == "up") event.action = Event::Action::Up;
    else if (word == "tap" && !allowMove) event.action = Event::Action::Tap;
    else if (word == "move" && allowMove) event.action = Event::Action::Move;
    else return Fail(Quoted(word) + " is not " + (allowMove ? "down, up or move" : "down, up or tap"));
    return true;
  }
  bool MouseButton(size_t index, Event& event) {
    // The button word is optional; without it event.index keeps its default 0, the left button.
    if (index >= words_.size()) return true;
    const std::string& word = words_[index];
    if (word == "left") event.index = 0;
    else if (word == "right") event.index = 1;
    else if (word == "middle") event.index = 2;
    else return Fail(Quoted(word) + " is not left, right or middle");
    return true;
  }

  bool Key(Event& event) {
    if (!Count(4, 4, "key KEY down|up|tap")) return false;
    event.kind = Event::Kind::Key;
    const auto key = ParseKeyCode(words_[2]);
    // Mouse keys are refused because Feed sends keys through SetKey, which takes keyboard keys
    // only.
    if (!key || IsMouseKey(*key)) return Fail("unknown key " + Quoted(words_[2]) + " (mouse buttons: use pointer)");
    event.key = *key;
    return UpDown(3, event);
  }
  bool NamedButton(Event& event) {
    if (!Count(4, 4, "button NAME down|up|tap")) return false;
    event.kind = Event::Kind::Button;
    event.name = words_[2];
    return UpDown(3, event);
  }
  bool NamedAxis(Event& event) {
    if (!Count(4, 4, "axis NAME VALUE")) return false;
    event.kind = Event::Kind::Axis;
    event.name = words_[2];
    return Float(3, event.value);
  }
  bool Pad(Event& event) {
    if (!Count(4, 4, "pad BUTTON down|up|tap  or  TIME pad AXIS VALUE")) return false;
    // The name decides the form of the line: a button expects an action as last word, an axis a
    // number. Buttons are looked up first, so a name known as both would count as a button.
    if (const auto button = ParseGamepadButton(words_[2])) {
      event.kind = Event::Kind::PadButton;
      event.index = *button;
      return UpDown(3, event);
    }
    if (const auto axis = ParseGamepadAxis(words_[2])) {
      event.kind = Event::Kind::PadAxis;
      event.index = *axis;
      return Float(3, event.value);
    }
    return Fail("unknown gamepad button or axis " + Quoted(words_[2]));
  }
  bool Pointer(Event& event) {
    if (!Count(5, 6, "pointer move|down|up X Y [left|right|middle]")) return false;
    event.kind = Event::Kind::Pointer;
    return UpDown(2, event, true) && Position(3, event.position) && MouseButton(5, event);
  }
  bool Touch(Event& event) {
    if (!Count(6, 6, "touch ID down|move|up X Y")) return false;
    event.kind = Event::Kind::Touch;
    float id = 0.f;
    // Read as a number and then tested for wholeness, so 2 and 2.0 are the same id while 1.5 is
    // refused. The range test comes before the cast to int.
    if (!Float(2, id) || id < 0.f || id > 63.f || id != std::floor(id))
      return Fail("touch ids are whole numbers 0..63");
    event.index = static_cast<int>(id);
    return UpDown(3, event, true) && Position(4, event.position);
  }
  bool Click(Event& event) {
    if (!Count(4, 5, "click X Y [left|right|middle]")) return false;
    event.kind = Event::Kind::Click;
    return Position(2, event.position) && MouseButton(4, event);
  }
  bool Scroll(Event& event) {
    if (!Count(3, 3, "scroll NOTCHES")) return false;
    event.kind = Event::Kind::Scroll;
    return Float(2, event.value);
  }
  bool Look(Event& event) {
    if (!Count(4, 4, "look DX DY")) return false;
    event.kind = Event::Kind::Look;
    return Position(2, event.position);
  }
  bool Text(Event& event) {
    if (!Count(3, 3, "type TEXT (quote text with spaces)")) return false;
    event.kind = Event::Kind::Text;
    event.name = words_[2];
    return true;
  }
  bool Widget(Event& event) {
    if (!Count(3, 3, "widget OBJECT/PATH")) return false;
    event.kind = Event::Kind::Widget;
    event.name = words_[2];
    return true;
  }
  bool Focus(Event& event) {
    // Count runs first so that words_[2] is read only when it exists.
    if (!Count(3, 3, "focus lost") || words_[2] != "lost") return Fail("usage: TIME focus lost");
    event.kind = Event::Kind::FocusLost;
    return true;
  }
  bool Call(Event& event) {
    if (!Count(3, 3, "call OBJECT/COMPONENT.METHOD[=INT]")) return false;
    event.kind = Event::Kind::Call;
    // MethodCall::Parse gets error_ directly, so its reason can reach the caller's message without
    // going through Fail.
    return MethodCall::Parse(words_[2], event.call, error_);
  }

  const std::vector<std::string>& words_;
  std::string& error_;
};

}  // namespace

std::optional<InputTimeline> InputTimeline::Parse(std::string_view text, std::string& error,
                                                  std::string_view sourceName) {
  InputTimeline timeline;
  timeline.sourceName_ = std::string(sourceName);
  std::vector<std::pair<double, double>> frames;  // (start, length)
  int lineNumber = 0;
  size_t start = 0;
  // Runs once even for empty text, which therefore gives a valid timeline with no events. The last
  // line needs no newline: a failed find returns npos, which min cuts to the text's size, and the
  // break below ends the loop there.
  while (start <= text.size()) {
    const size_t end = std::min(text.find('\n', start), text.size());
    const std::string_view line = text.substr(start, end - start);
    // Blank and comment lines count too, so the numbers in messages match the file.
    ++lineNumber;
    start = end + 1;
    std::vector<std::string> words;
    std::string reason;
    Event event;
    event.line = lineNumber;
    bool ok = Tokenize(line, words, reason);
    bool runLine = false;
    if (ok && !words.empty()) {
      LineParser parser(words, reason);
      runLine = parser.IsRunLine();
      double time = 0.0;
      ok = runLine ? parser.ParseRunLine(time, timeline.seed_, frames, timeline.storedValues_) : parser.Parse(event);
    }
    if (!ok) {
      error = std::string(sourceName) + ":" + std::to_string(lineNumber) + ": " + reason;
      return std::nullopt;
    }
    if (!words.empty() && !runLine) timeline.events_.push_back(std::move(event));
    if (end == text.size()) break;
  }
  // The sort must be stable: events with equal times keep their file order, so a down written
  // before an up at the same time is also fed first.
  std::stable_sort(timeline.events_.begin(), timeline.events_.end(),
                   [](const Event& a, const Event& b) { return a.time < b.time; });
  std::stable_sort(frames.begin(), frames.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  // The start times have served for ordering and are dropped. Lines "0.02 dt 0.01" and "0 dt 0.02"
  // give the lengths 0.02, 0.01.
  for (const auto& frame : frames) timeline.frameLengths_.push_back(frame.second);
  return timeline;
}

std::optional<InputTimeline> InputTimeline::Load(const std::filesystem::path& file, std::string& error) {
  std::error_code ignored;
  // Tested separately because some platforms let a stream open a folder, which would then read as
  // empty text and pass as an empty timeline. The error code overload keeps a missing path from
  // throwing; it falls through to the open check.
  if (std::filesystem::is_directory(file, ignored)) {
    error = file.string() + " is a folder, not an input timeline";
    return std::nullopt;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot read input timeline " + file.string();
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return Parse(text.str(), error, file.string());
}

std::string InputTimeline::Where(const Event& event) const { return sourceName_ + ":" + std::to_string(event.line); }

bool InputTimeline::CheckNames(const InputBindings& bindings, const std::string& bindingsFile,
                               std::string& error) const {
  for (const Event& event : events_) {
    const bool axis = event.kind == Event::Kind::Axis;
    // Only these two kinds carry names that the bindings define; key and gamepad names were
    // already resolved while parsing.
    if (!axis && event.kind != Event::Kind::Button) continue;
    if (axis ? bindings.FindAxis(event.name) != nullptr : bindings.FindButton(event.name) != nullptr) continue;
    error = Where(event) + ": no " + (axis ? "axis " : "button ") + Quoted(event.name) + " in " + bindingsFile;
    return false;
  }
  return true;
}

void InputTimeline::Apply(double runTime, InputSystem& input) {
  // The tolerance absorbs rounding in summed frame times: eight steps of 0.1 add up to
  // 0.7999999999999999, and an exact comparison would hold an event at 0.8 back for one more
  // frame. Everything due is fed in one call, so a down and an up that fall between two frames
  // both arrive before the same poll.
  while (next_ < events_.size() && events_[next_].time <= runTime + GameTime::kTolerance) {
    Feed(events_[next_], input);
    // Advances after feeding, so while a script handler runs, Pending() still returns the event
    // being handled.
    ++next_;
  }
}

void InputTimeline::Feed(const Event& event, InputSystem& input) {
  // A tap is a press followed at once by a release, both before the next poll, so it needs no
  // second event.
  const bool tap = event.action == Event::Action::Tap;
  const bool pressed = event.action == Event::Action::Down || tap;
  // All named buttons and axes share one source, so an "up" lets go of what an earlier "down"
  // pressed without touching what on-screen controls hold.
  constexpr uint64_t source = InputSystem::kTimelineSource;
  switch (event.kind) {
    case Event::Kind::Key:
      input.SetKey(event.key, pressed);
      if (tap) input.SetKey(event.key, false);
      break;
    case Event::Kind::Button:
      input.SetVirtualButton(source, event.name, pressed);
      if (tap) input.SetVirtualButton(source, event.name, false);
      break;
    // The source holds the value, so an axis stays deflected until a later line sets the same
    // name, for example to 0.
    case Event::Kind::Axis: input.SetVirtualAxis(source, event.name, event.value); break;
    case Event::Kind::PadButton:
      input.SetGamepadButton(event.index, pressed);
      if (tap) input.SetGamepadButton(event.index, false);
      break;
    case Event::Kind::PadAxis: input.SetGamepadAxis(event.index, event.value); break;
    case Event::Kind::Pointer:
    case Event::Kind::Touch: {
      // event.index means different things here: a touch's id, or a mouse button. "touch 3 down"
      // becomes pointer 3 with button 0; "pointer down" with right becomes pointer -1 with button
      // 1.
      const int id = event.kind == Event::Kind::Touch ? event.index : PointerEvent::kMouse;
      const int button = event.kind == Event::Kind::Touch ? 0 : event.index;
      if (event.action == Event::Action::Move) input.PointerMove(id, event.position);
      else if (event.action == Event::Action::Down) input.PointerDown(id, button, event.position);
      else input.PointerUp(id, button, event.position);
      break;
    }
    case Event::Kind::Click:
      // The move goes first so the pointer is already at the spot when the press arrives; all
      // three steps fall into one frame.
      input.PointerMove(PointerEvent::kMouse, event.position);
      input.PointerDown(PointerEvent::kMouse, event.index, event.position);
      input.PointerUp(PointerEvent::kMouse, event.index, event.position);
      break;
    case Event::Kind::Scroll: input.AddWheel(event.value); break;
    case Event::Kind::Look: input.AddPointerMotion(event.position); break;
    case Event::Kind::Text: input.AddText(event.name); break;
    case Event::Kind::Widget:
      if (scriptHandler_) scriptHandler_(event);
      else input.QueueWidgetClick(event.name);
      break;
    case Event::Kind::Call:
      if (scriptHandler_) scriptHandler_(event);
      break;
    case Event::Kind::FocusLost: input.LoseFocus(); break;
  }
}

}  // namespace prowl
