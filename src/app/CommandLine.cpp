/*
 * Turns the program's arguments into RunOptions, or into one error message. ParseCommandLine reads
 * one option at a time and hands its text to the small parsers above it, which check the form and
 * range of a value. Reading stops at the first error. Rules that involve several options are
 * checked after the loop, because options may come in any order. Nothing is opened or run here;
 * whether a scene, file or folder exists is left to the code that uses it.
 */
#include "app/CommandLine.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>

#include "platform/scene/DumpTargets.h"

namespace prowl {

namespace {
// The whole text has to be a number: "", "12x", " 3" and "+3" all fail, and so does a value that
// overflows 64 bits. After a failure `out` may still have changed, since "12x" stores 12 before it
// is refused.
bool ParseInt64(const std::string& text, std::int64_t& out) {
  const char* end = text.data() + text.size();
  const auto [at, failure] = std::from_chars(text.data(), end, out);
  return failure == std::errc() && at == end && !text.empty();
}

// An unsigned from_chars does not accept a minus sign, so "-1" fails and does not wrap to a huge
// number.
bool ParseUint64(const std::string& text, std::uint64_t& out) {
  const char* end = text.data() + text.size();
  const auto [at, failure] = std::from_chars(text.data(), end, out);
  return failure == std::errc() && at == end && !text.empty();
}

// strtod has to stop exactly at the end of the text, so "1.5s" fails. It would accept "inf" and
// "nan" and turns "1e999" into infinity; the isfinite test refuses these.
bool ParseDouble(const std::string& text, double& out) {
  if (text.empty()) return false;
  char* end = nullptr;
  out = std::strtod(text.c_str(), &end);
  return end == text.c_str() + text.size() && std::isfinite(out);
}

// KEY=int:3, KEY=float:0.5, KEY=string:text; without a type, a whole number
// is an int, another number a float, anything else text.
bool ParsePrefSeed(const std::string& text, PrefSeed& out, std::string& error) {
  // The first '=' separates key and value, so a value may contain more of them: "a=b=c" stores
  // "b=c" under "a". An empty key is refused, an empty value is stored as text.
  const size_t equals = text.find('=');
  if (equals == std::string::npos || equals == 0) {
    error = "--set-pref takes KEY=VALUE (VALUE may be int:N, float:X or string:TEXT), got \"" + text + "\"";
    return false;
  }
  out.key = text.substr(0, equals);
  const std::string value = text.substr(equals + 1);
  std::int64_t whole = 0;
  double number = 0.0;
  // Shared by "int:N" and by untyped whole numbers. It parses 64 bits first, so that a number
  // outside the 32-bit range gets a message and is not cut off.
  auto asInt = [&](const std::string& digits) {
    if (!ParseInt64(digits, whole) || whole < INT32_MIN || whole > INT32_MAX) {
      error = "--set-pref " + out.key + ": \"" + digits + "\" is not a 32-bit integer";
      return false;
    }
    out.value = static_cast<std::int32_t>(whole);
    return true;
  };
  if (value.rfind("int:", 0) == 0) return asInt(value.substr(4));
  if (value.rfind("float:", 0) == 0) {
    // The number has to stay finite as a float too: 1e39 is a valid double but too large for a
    // float.
    if (!ParseDouble(value.substr(6), number) || !std::isfinite(static_cast<float>(number))) {
      error = "--set-pref " + out.key + ": \"" + value.substr(6) + "\" is not a finite float";
      return false;
    }
    out.value = static_cast<float>(number);
    return true;
  }
  // The prefix forces text where the value would otherwise be read as a number: "string:3" stores
  // "3".
  if (value.rfind("string:", 0) == 0) {
    out.value = value.substr(7);
    return true;
  }
  // Whole numbers are tried first because "3" would also parse as a float. One that fits 64 bits
  // but not 32, such as 3000000000, is an error and does not become a float. "1e2" becomes the
  // float 100, and "nan" ends up as text.
  if (ParseInt64(value, whole)) return asInt(value);
  if (ParseDouble(value, number) && std::isfinite(static_cast<float>(number))) {
    out.value = static_cast<float>(number);
    return true;
  }
  out.value = value;
  return true;
}

bool ParseTimedCall(const std::string& text, bool timed, TimedCall& out, std::string& error) {
  std::string target = text;
  // Keeps the argument as typed, with its time, for the messages of Runner. Without `timed`, the
  // time is left at its default here and filled in by ParseCommandLine.
  out.text = text;
  if (timed) {
    // The first colon ends the time: "2.5:Door/Lock.Open=1" gives 2.5 s and the call
    // "Door/Lock.Open=1".
    const size_t colon = text.find(':');
    if (colon == std::string::npos || !ParseDouble(text.substr(0, colon), out.time) || out.time < 0.0) {
      error = "--call-at takes SECONDS:OBJECT/COMPONENT.METHOD[=INT] with SECONDS 0 or more, got \"" + text + "\"";
      return false;
    }
    target = text.substr(colon + 1);
  }
  std::string reason;
  if (!MethodCall::Parse(target, out.call, reason)) {
    error = std::string(timed ? "--call-at: " : "--call: ") + reason;
    return false;
  }
  return true;
}

// "1600x720": both sides 200 to 8192 points.
bool ParseWindowSize(const std::string& text, int& width, int& height) {
  const size_t x = text.find('x');
  std::int64_t w = 0, h = 0;
  // Each side has to be a whole number by itself, so "1600x720x2" fails on its second part. The
  // results are written after both checks, so a refused size leaves the caller's defaults in
  // place.
  if (x == std::string::npos || !ParseInt64(text.substr(0, x), w) || !ParseInt64(text.substr(x + 1), h)) return false;
  if (w < 200 || w > 8192 || h < 200 || h > 8192) return false;
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}

// Refusing an unknown name here is what lets Runner::Finish dereference the result of
// DumpTargets::Find without a check.
bool KnownDump(const std::string& name) { return DumpTargets::Find(name) != nullptr; }

std::string KnownDumps() {
  std::string names;
  for (const std::string& name : DumpTargets::Names()) {
    if (!names.empty()) names += ", ";
    names += name;
  }
  return names;
}
}  // namespace

// Check `error` before using `options`: after an error the options may be partly filled or hold a
// refused value.
ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args) {
  ParsedCommandLine parsed;
  RunOptions& options = parsed.options;
  std::string& error = parsed.error;
  std::vector<size_t> untimed;  // calls whose time is one frame, once --dt is known
  bool windowGiven = false;

  for (size_t i = 0; i < args.size() && error.empty(); ++i) {
    std::string name = args[i];
    std::optional<std::string> inlineValue;
    // Splits "--name=value" at the first '=', so "--set=a.b=1" is the option --set with the value
    // "a.b=1". Arguments without the two dashes are left whole.
    if (name.rfind("--", 0) == 0) {
      if (const size_t equals = name.find('='); equals != std::string::npos) {
        inlineValue = name.substr(equals + 1);
        name = name.substr(0, equals);
      }
    }
    // Takes the inline value, or else the next argument, which it consumes by advancing the loop's
    // index. That argument is accepted whatever it starts with, so "--dt -1" reaches the range
    // check and gets its message. An empty inline value, as in "--scene=", counts as given.
    auto value = [&](std::string& out) {
      if (inlineValue) {
        out = *inlineValue;
      } else if (i + 1 < args.size()) {
        out = args[++i];
      } else {
        error = name + " needs a value (see prowl --help)";
        return false;
      }
      return true;
    };
    // For options without a value: "--headless=1" is an error, not a way to switch the flag.
    auto flag = [&](bool& out) {
      if (inlineValue) {
        error = name + " takes no value";
        return;
      }
      out = true;
    };
    std::string text;
    if (name == "--help" || name == "-h") {
      flag(options.help);
    } else if (name == "--headless") {
      flag(options.headless);
    } else if (name == "--analytics-events") {
      flag(options.analyticsEvents);
    } else if (name == "--scene") {
      if (value(text) && text.empty()) error = "--scene needs a scene name";
      options.scene = text;
    } else if (name == "--frames") {
      std::int64_t frames = 0;
      // The range test follows value() with &&, so a missing value keeps its own message and is
      // not reported as a bad number. The options below use the same pattern.
      if (value(text) && (!ParseInt64(text, frames) || frames < 0 || frames > 1'000'000'000)) {
        error = "--frames takes a whole number of frames from 0, got \"" + text + "\"";
      }
      options.frames = frames;
    } else if (name == "--seconds") {
      double seconds = 0.0;
      if (value(text) && (!ParseDouble(text, seconds) || seconds < 0.0)) {
        error = "--seconds takes a number of seconds from 0, got \"" + text + "\"";
      }
      options.seconds = seconds;
    } else if (name == "--dt") {
      options.dtGiven = true;
      // Zero has to be refused because Runner divides by the frame length to count frames.
      if (value(text) && (!ParseDouble(text, options.dt) || options.dt <= 0.0 || options.dt > 1.0)) {
        error = "--dt takes a frame length in seconds, above 0 and at most 1, got \"" + text + "\"";
      }
    } else if (name == "--seed") {
      if (value(text) && !ParseUint64(text, options.seed)) {
        error = "--seed takes a whole number from 0, got \"" + text + "\"";
      }
    } else if (name == "--data-dir") {
      if (value(text) && text.empty()) error = "--data-dir needs a folder";
      options.dataDir = text;
    } else if (name == "--content") {
      if (value(text) && text.empty()) error = "--content needs a folder";
      options.contentDir = text;
    } else if (name == "--log") {
      if (value(text) && text.empty()) error = "--log needs a file";
      options.logFile = text;
    } else if (name == "--input") {
      if (value(text) && text.empty()) error = "--input needs a timeline file";
      options.inputScript = text;
    } else if (name == "--call" || name == "--call-at") {
      TimedCall call;
      if (value(text) && ParseTimedCall(text, name == "--call-at", call, error)) {
        // The index is noted before the push, so it is the position the call is about to get. Its
        // time has to wait, since --dt may still follow on the line.
        if (name == "--call") untimed.push_back(options.calls.size());
        options.calls.push_back(std::move(call));
      }
    } else if (name == "--dump") {
      if (value(text) && !KnownDump(text)) {
        error = "--dump takes one of " + KnownDumps() + ", got \"" + text + "\"";
      } else if (std::find(options.dumps.begin(), options.dumps.end(), text) == options.dumps.end()) {
        options.dumps.push_back(text);
      }
    } else if (name == "--set-pref") {
      PrefSeed seed;
      if (value(text) && ParsePrefSeed(text, seed, error)) options.prefs.push_back(std::move(seed));
    } else if (name == "--set") {
      // Just the form is checked, a key before the first '='. Runner::Start gives the text to
      // Config, which interprets key and value.
      if (value(text) && (text.find('=') == std::string::npos || text.find('=') == 0)) {
        error = "--set takes key=value (a dotted configuration key), got \"" + text + "\"";
      }
      options.configOverrides.push_back(text);
    } else if (name == "--screenshot") {
      if (value(text) && text.empty()) error = "--screenshot needs a file";
      options.screenshot = text;
    } else if (name == "--window") {
      // Remembered separately because "--window 1280x720" leaves the same sizes as no option at
      // all, and the check against --headless has to tell them apart.
      windowGiven = true;
      if (value(text) && !ParseWindowSize(text, options.windowWidth, options.windowHeight)) {
        error = "--window takes WIDTHxHEIGHT in points, each 200 to 8192, got \"" + text + "\"";
      }
    } else if (name.rfind("-", 0) == 0) {
      error = "unknown option " + name + " (see prowl --help)";
    } else {
      error = "unexpected argument \"" + name + "\" (see prowl --help)";
    }
  }
  if (error.empty() && options.frames && options.seconds) error = "give --frames or --seconds, not both";
  if (error.empty() && options.headless && !options.screenshot.empty()) {
    error = "--screenshot needs the game window: leave out --headless";
  }
  if (error.empty() && options.headless && windowGiven) error = "--window needs the game window: leave out --headless";
  // A call without a time is due one frame length into the run, which is the start of frame 2.
  for (size_t index : untimed) options.calls[index].time = options.dt;
  return parsed;
}

// The defaults in this text repeat those of RunOptions (1/60 s, seed 1, 1280x720) and of FramesFor
// in Runner (1 frame); nothing ties them together, so change them in both places.
std::string UsageText() {
  return R"(Usage: prowl [options]

Without options: opens the game window at the start scene (MainMenu) and
plays until it is closed. F11 or Alt+Enter toggles fullscreen, F3 the
debug view. PROWL_GL=es in the environment asks for OpenGL ES 3.0.

  --headless             run without window or audio
  --scene NAME           the scene to start (a name from content/scenes.json;
                         default MainMenu)
  --frames N             run N frames (default 1 headless; a window plays
                         until it is closed)
  --seconds S            run whole frames until S seconds of run time passed
  --dt SECONDS           length of every frame (default 1/60; 0.015625 is
                         exact in binary); without it a window measures
                         its frames and runs in real time
  --seed N               seed of the random source (default 1)
  --data-dir DIR         folder of the preferences store (default
                         $XDG_DATA_HOME/prowl or ~/.local/share/prowl)
  --content DIR          content folder (default: content/ of the source tree)
  --call OBJ/COMP.METHOD[=INT]
                         call a component method as a control would, one
                         frame into the run (may be given several times)
  --call-at T:OBJ/COMP.METHOD[=INT]
                         the same, in the first frame starting at or after
                         T seconds of run time
  --set-pref KEY=VALUE   store a preference before the run; VALUE is int:N,
                         float:X or string:TEXT, or untyped (a whole number
                         is an int, another number a float, else text)
  --set KEY=VALUE        override a configuration value (dotted key; VALUE
                         is read as JSON when it is JSON, else as text)
  --dump NAME            print JSON on stdout at the end: prefs, scene, or
                         another registered dump (several allowed)
  --analytics-events     list the analytics events queued in the data folder
                         (JSON) instead of running
  --log FILE             also write the development log to FILE
  --input SCRIPT         feed an input timeline (docs/input-timeline.md)
                         instead of devices
  --screenshot FILE      window mode: save the last frame as a PNG and exit
                         (after one frame unless --frames/--seconds say)
  --window WxH           window mode: the window's size in points (default
                         1280x720; 1600x720 is a 20:9 phone)
  --help                 this text

Exit status: 0 ok, 2 bad argument, 3 content error, 4 no window (no
display: use --headless).
)";
}

}  // namespace prowl
