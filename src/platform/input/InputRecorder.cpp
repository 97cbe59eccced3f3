/*
 * Turns each input event into one line of text, the time first and then the words, and streams it
 * to a file. Open must succeed first: it truncates the file and writes the replay note, the seed
 * and the stored preferences at time 0. The event methods only choose the words and hand them to
 * Line, which drops them while no file is open. Names and typed text go through Word, so blanks in
 * them do not split a word.
 */
#include "platform/input/InputRecorder.h"

#include <cstdio>

#include "platform/input/Gamepad.h"

namespace prowl {

namespace {
// Enough digits that reading the text back gives the same double (or float).
std::string Exact(double value) {
  char text[40];
  std::snprintf(text, sizeof text, "%.17g", value);
  return text;
}
std::string Exact(float value) {
  // Nine significant digits are enough for a float, so 0.1f is written as 0.100000001 and not with
  // the longer tail its double value would show at 17 digits.
  char text[32];
  std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
  return text;
}
std::string Position(Vec2 position) { return Exact(position.x) + " " + Exact(position.y); }
const char* UpDown(bool pressed) { return pressed ? "down" : "up"; }
}  // namespace

bool InputRecorder::Open(const std::filesystem::path& file, std::uint64_t seed, std::string_view scene,
                         const Json& stored, std::string& error) {
  out_.open(file, std::ios::binary | std::ios::trunc);
  if (!out_) {
    error = "cannot write " + file.string();
    return false;
  }
  out_ << "# An input recording of prowl. Replay it with\n"
       << "#   prowl --headless --data-dir EMPTY_FOLDER --scene " << scene << " --input " << file.filename().string()
       << " --dump scene\n";
  Line(0.0, "seed " + std::to_string(seed));
  for (const auto& [key, entry] : stored.items()) {
    const std::string type = entry.value("type", "");
    std::string value;
    if (type == "int") value = "int:" + std::to_string(entry["value"].get<std::int64_t>());
    else if (type == "float") value = "float:" + Exact(entry["value"].get<float>());
    else value = "string:" + entry["value"].get<std::string>();
    // The type prefix and the value are quoted as one word: the string "a b" is written as
    // "string:a b", inside a single pair of quotes.
    Line(0.0, "pref " + Word(key) + " " + Word(value));
  }
  return true;
}

std::string InputRecorder::Word(std::string_view text) {
  // Empty text counts as not plain, so it is written as a pair of quotes and the word does not
  // vanish from its line.
  bool plain = !text.empty();
  for (const char c : text)
    plain = plain && c != ' ' && c != '\t' && c != '"' && c != '#' && c != '\\' && c != '\n' && c != '\r';
  if (plain) return std::string(text);
  std::string word = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') word += '\\';
    if (c == '\n') word += "\\n";
    else if (c == '\t') word += "\\t";
    else if (c != '\r') word += c;
  }
  return word + "\"";
}

void InputRecorder::Line(double time, std::string_view words) {
  if (!out_.is_open()) return;
  out_ << Exact(time) << ' ' << words << '\n';
}

void InputRecorder::Key(double time, KeyCode key, bool pressed) {
  if (IsMouseKey(key) || key == KeyCode::None) return;  // mouse buttons come as pointer presses
  Line(time, "key " + KeyCodeName(key) + " " + UpDown(pressed));
}

void InputRecorder::MousePointer(double time, std::string_view action, int button, Vec2 position) {
  static constexpr const char* kButtons[] = {"left", "right", "middle"};
  std::string words = "pointer " + std::string(action) + " " + Position(position);
  // A move carries no button word, and a number outside 0..2 is left unnamed, which also keeps the
  // index inside kButtons.
  if (action != "move" && button >= 0 && button < 3) words += std::string(" ") + kButtons[button];
  Line(time, words);
}

void InputRecorder::Touch(double time, int id, std::string_view action, Vec2 position) {
  Line(time, "touch " + std::to_string(id) + " " + std::string(action) + " " + Position(position));
}

void InputRecorder::Look(double time, Vec2 motion) { Line(time, "look " + Position(motion)); }

void InputRecorder::Scroll(double time, float notches) { Line(time, "scroll " + Exact(notches)); }

void InputRecorder::Text(double time, std::string_view utf8) { Line(time, "type " + Word(utf8)); }

void InputRecorder::PadButton(double time, int button, bool pressed) {
  Line(time, "pad " + std::string(GamepadButtonName(button)) + " " + UpDown(pressed));
}

void InputRecorder::PadAxis(double time, int axis, float value) {
  Line(time, "pad " + std::string(GamepadAxisName(axis)) + " " + Exact(value));
}

void InputRecorder::Button(double time, std::string_view name, bool pressed) {
  Line(time, "button " + Word(name) + " " + UpDown(pressed));
}

void InputRecorder::Axis(double time, std::string_view name, float value) {
  Line(time, "axis " + Word(name) + " " + Exact(value));
}

void InputRecorder::FocusLost(double time) { Line(time, "focus lost"); }

// The words are written as they stand, so a caller with blanks or quotes in a name has to pass it
// through Word first.
void InputRecorder::Script(double time, std::string_view words) { Line(time, words); }

// Flushed every frame, so a run that ends in a crash keeps its input.
void InputRecorder::Frame(double time, double seconds) {
  // With time 1.5 and a length of 0.25 the line reads "1.5 dt 0.25".
  Line(time, "dt " + Exact(seconds));
  out_.flush();
}

}  // namespace prowl
