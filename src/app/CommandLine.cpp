/*
 * Turns the argument list into RunOptions or a single error message. ParseCommandLine splits each
 * argument into a name and a value, finds the name in kOptions and lets that row's function check
 * and store the value. Checks that involve several options wait until the whole list is read, so
 * the order of options does not matter to them. UsageText prints the same table, and PlannedFrames
 * later turns the accepted options into a frame count.
 */
#include "app/CommandLine.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <sstream>

#include "platform/core/Quoted.h"
#include "platform/scene/DumpTargets.h"

namespace prowl {

namespace {
// The whole text must be the number: from_chars skips no leading spaces and takes no plus sign,
// and the test against end refuses leftovers such as "12x". A number too large for 64 bits fails
// as well.
bool ParseInt64(const std::string& text, std::int64_t& out) {
  const char* end = text.data() + text.size();
  const auto [at, failure] = std::from_chars(text.data(), end, out);
  return failure == std::errc() && at == end && !text.empty();
}

// As ParseInt64, but a minus sign is refused too, since from_chars accepts one only for signed
// types.
bool ParseUint64(const std::string& text, std::uint64_t& out) {
  const char* end = text.data() + text.size();
  const auto [at, failure] = std::from_chars(text.data(), end, out);
  return failure == std::errc() && at == end && !text.empty();
}

// Requires strtod to consume the whole text. The isfinite test refuses "inf", "nan" and numbers
// too large for a double. Unlike the integer parsers, this writes `out` even when it returns
// false.
bool ParseDouble(const std::string& text, double& out) {
  if (text.empty()) return false;
  char* end = nullptr;
  out = std::strtod(text.c_str(), &end);
  return end == text.c_str() + text.size() && std::isfinite(out);
}

}  // namespace

bool ParsePrefSeed(const std::string& text, PrefSeed& out, std::string& error) {
  // The first equals sign splits key from value, so a value may contain more of them: "a=b=c" is
  // key "a" with text "b=c". An empty key is refused, while an empty value is stored as empty
  // text.
  const size_t equals = text.find('=');
  if (equals == std::string::npos || equals == 0) {
    error = "--set-pref takes KEY=VALUE (VALUE may be int:N, float:X or string:TEXT), got " + Quoted(text);
    return false;
  }
  out.key = text.substr(0, equals);
  const std::string value = text.substr(equals + 1);
  std::int64_t whole = 0;
  double number = 0.0;
  // Parses in 64 bits first, so that a number just outside the 32-bit range is reported and never
  // cut down to fit.
  auto asInt = [&](const std::string& digits) {
    if (!ParseInt64(digits, whole) || whole < INT32_MIN || whole > INT32_MAX) {
      error = "--set-pref " + Excerpt(out.key) + ": " + Quoted(digits) + " is not a 32-bit integer";
      return false;
    }
    out.value = static_cast<std::int32_t>(whole);
    return true;
  };
  if (value.rfind("int:", 0) == 0) return asInt(value.substr(4));
  if (value.rfind("float:", 0) == 0) {
    // Finite as a double is not enough: 1e39 parses but lies beyond the range of a float.
    if (!ParseDouble(value.substr(6), number) || !std::isfinite(static_cast<float>(number))) {
      error = "--set-pref " + Excerpt(out.key) + ": " + Quoted(value.substr(6)) + " is not a finite float";
      return false;
    }
    out.value = static_cast<float>(number);
    return true;
  }
  // The prefix keeps text that looks like a number as text: "string:5" stores "5", where a bare
  // "5" would store an int.
  if (value.rfind("string:", 0) == 0) {
    out.value = value.substr(7);
    return true;
  }
  // Tried before the float, or every whole number would become one. Once the text parses as a
  // 64-bit integer the answer is final: 3000000000 is an error here, not a float.
  if (ParseInt64(value, whole)) return asInt(value);
  if (ParseDouble(value, number) && std::isfinite(static_cast<float>(number))) {
    out.value = static_cast<float>(number);
    return true;
  }
  out.value = value;
  return true;
}

namespace {

// Shared by --call and --call-at. With `timed`, the text before the first colon is the time:
// "1.5:Door/Lock.Open=1" gives 1.5 and the target "Door/Lock.Open=1". Without it the time stays 0
// until ParseCommandLine fills it in.
bool ParseTimedCall(const std::string& text, bool timed, TimedCall& out, std::string& error) {
  std::string target = text;
  out.text = text;
  if (timed) {
    const size_t colon = text.find(':');
    if (colon == std::string::npos || !ParseDouble(text.substr(0, colon), out.time) || out.time < 0.0) {
      error = "--call-at takes SECONDS:OBJECT/COMPONENT.METHOD[=INT] with SECONDS 0 or more, got " + Quoted(text);
      return false;
    }
    target = text.substr(colon + 1);
  }
  // MethodCall::Parse's own reason is prefixed with the option's name, so the message shows which
  // argument was wrong.
  std::string reason;
  if (!MethodCall::Parse(target, out.call, reason)) {
    error = std::string(timed ? "--call-at: " : "--call: ") + reason;
    return false;
  }
  return true;
}

// "1600x720": both sides 200 to 8192 points.
bool ParseWindowSize(const std::string& text, int& width, int& height) {
  // Splits at the first lower-case x; a second one is left in the height's text and makes it fail.
  const size_t x = text.find('x');
  std::int64_t w = 0, h = 0;
  if (x == std::string::npos || !ParseInt64(text.substr(0, x), w) || !ParseInt64(text.substr(x + 1), h)) return false;
  // Checked in 64 bits before the casts. On any failure width and height keep their former values.
  if (w < 200 || w > 8192 || h < 200 || h > 8192) return false;
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}

bool KnownDump(const std::string& name) { return DumpTargets::Find(name) != nullptr; }

// The registered names joined with commas, for the error message of --dump.
std::string KnownDumps() {
  std::string names;
  for (const std::string& name : DumpTargets::Names()) {
    if (!names.empty()) names += ", ";
    names += name;
  }
  return names;
}

// What a parse has seen so far, beyond the options themselves.
struct ParseState {
  RunOptions& options;
  std::vector<size_t> untimed;  // calls whose time is one frame, once --dt is known
  // The size itself cannot tell whether --window was given, as 1280x720 may also be typed; the
  // check against --headless needs to know.
  bool windowGiven = false;
};

using ApplyOption = bool (*)(ParseState& state, const std::string& value, std::string& error);

// One option: how --help shows it and what it does with its value. The
// parser reads only this table, so every option it knows is in the help.
struct Option {
  const char* name;
  const char* alias;  // another spelling, or null
  const char* value;  // the value's name in the help; null for a flag
  const char* help;   // lines of the help, separated by '\n'
  ApplyOption apply;  // takes the value (empty for a flag); false with the error
};

// Common body of the options that take a path: an empty value, as in "--log=", fails with the
// message `missing`.
bool Path(std::filesystem::path& out, const std::string& value, const char* missing, std::string& error) {
  out = value;
  if (value.empty()) error = missing;
  return !value.empty();
}

// Zero is accepted and plans a run of no frames. The upper limit is not tested here because it
// depends on --dt, which may come later.
bool Seconds(ParseState& state, const std::string& value, std::string& error) {
  double seconds = 0.0;
  if (!ParseDouble(value, seconds) || seconds < 0.0) {
    error = "--seconds takes a number of seconds from 0, got " + Quoted(value);
    return false;
  }
  state.options.seconds = seconds;
  return true;
}

bool Calls(ParseState& state, const std::string& value, bool timed, std::string& error) {
  TimedCall call;
  if (!ParseTimedCall(value, timed, call, error)) return false;
  // Taken before the push, so the size is the index the new call is about to get. Indices stay
  // right when the vector grows, where pointers would not.
  if (!timed) state.untimed.push_back(state.options.calls.size());
  state.options.calls.push_back(std::move(call));
  return true;
}

// The order of the rows is the order of the help. The functions capture nothing, which lets them
// convert to the plain pointer ApplyOption. A row's function that returns false must also set the
// error, since ParseCommandLine looks at the error and not at the result. The flags return the
// value of their assignment, which is true.
const Option kOptions[] = {
    {"--headless", nullptr, nullptr, "run without window or audio",
     [](ParseState& state, const std::string&, std::string&) { return state.options.headless = true; }},
    {"--scene", nullptr, "NAME", "the scene to start (a name from content/scenes.json;\ndefault MainMenu)",
     [](ParseState& state, const std::string& value, std::string& error) {
       state.options.scene = value;
       if (value.empty()) error = "--scene needs a scene name";
       return !value.empty();
     }},
    {"--frames", nullptr, "N",
     "run N frames (default 1 headless; a window plays\nuntil it is closed), at most 1000000000",
     [](ParseState& state, const std::string& value, std::string& error) {
       // Parsed into a local first, so that the optional is set only by a number within range; an
       // empty optional means the option was not given.
       std::int64_t frames = 0;
       if (!ParseInt64(value, frames) || frames < 0 || frames > kMaxFrames) {
         error = "--frames takes a whole number of frames from 0 to " + std::to_string(kMaxFrames) + ", got " +
                 Quoted(value);
         return false;
       }
       state.options.frames = frames;
       return true;
     }},
    {"--seconds", nullptr, "S", "run whole frames until S seconds of run time passed", Seconds},
    {"--dt", nullptr, "SECONDS",
     "length of every frame (default 1/60; 0.015625 is\nexact in binary); without it a window measures\nits frames "
     "and runs in real time",
     [](ParseState& state, const std::string& value, std::string& error) {
       // Records that --dt was given, which the value cannot show: 1/60 may be the default or
       // typed in.
       state.options.dtGiven = true;
       if (!ParseDouble(value, state.options.dt) || state.options.dt <= 0.0 || state.options.dt > 1.0) {
         error = "--dt takes a frame length in seconds, above 0 and at most 1, got " + Quoted(value);
         return false;
       }
       return true;
     }},
    {"--seed", nullptr, "N", "seed of the random source (default 1)",
     [](ParseState& state, const std::string& value, std::string& error) {
       state.options.seedGiven = true;
       if (ParseUint64(value, state.options.seed)) return true;
       error = "--seed takes a whole number from 0, got " + Quoted(value);
       return false;
     }},
    {"--data-dir", nullptr, "DIR",
     "folder of the preferences store (default\n$XDG_DATA_HOME/prowl or ~/.local/share/prowl)",
     [](ParseState& state, const std::string& value, std::string& error) {
       return Path(state.options.dataDir, value, "--data-dir needs a folder", error);
     }},
    {"--content", nullptr, "DIR", "content folder (default: the installed content, else\ncontent/ of the source tree)",
     [](ParseState& state, const std::string& value, std::string& error) {
       return Path(state.options.contentDir, value, "--content needs a folder", error);
     }},
    {"--call", nullptr, "OBJ/COMP.METHOD[=INT]",
     "call a component method as a control would, one\nframe into the run (may be given several times)",
     [](ParseState& state, const std::string& value, std::string& error) { return Calls(state, value, false, error); }},
    {"--call-at", nullptr, "T:OBJ/COMP.METHOD[=INT]",
     "the same, in the first frame starting at or after\nT seconds of run time",
     [](ParseState& state, const std::string& value, std::string& error) { return Calls(state, value, true, error); }},
    {"--set-pref", nullptr, "KEY=VALUE",
     "store a preference before the run; VALUE is int:N,\nfloat:X or string:TEXT, or untyped (a whole number\nis an "
     "int, another number a float, else text)",
     [](ParseState& state, const std::string& value, std::string& error) {
       PrefSeed seed;
       if (!ParsePrefSeed(value, seed, error)) return false;
       state.options.prefs.push_back(std::move(seed));
       return true;
     }},
    {"--set", nullptr, "KEY=VALUE",
     "override a configuration value (a dotted key that\na file of content/config has; VALUE is read as\nJSON when it "
     "is JSON, else as text)",
     [](ParseState& state, const std::string& value, std::string& error) {
       // Only the form is checked here: there must be an equals sign and something before it. The
       // text is stored whole, key and value together.
       if (value.find('=') == std::string::npos || value.find('=') == 0) {
         error = "--set takes key=value (a dotted configuration key), got " + Quoted(value);
         return false;
       }
       state.options.configOverrides.push_back(value);
       return true;
     }},
    {"--dump", nullptr, "NAME",
     "print JSON on stdout at the end: prefs, scene, or\nanother registered dump (several allowed)",
     [](ParseState& state, const std::string& value, std::string& error) {
       if (!KnownDump(value)) {
         error = "--dump takes one of " + KnownDumps() + ", got " + Quoted(value);
         return false;
       }
       std::vector<std::string>& dumps = state.options.dumps;
       // Naming a dump twice prints it once, in the place of its first mention.
       if (std::find(dumps.begin(), dumps.end(), value) == dumps.end()) dumps.push_back(value);
       return true;
     }},
    {"--analytics-events", nullptr, nullptr,
     "list the analytics events queued in the data folder\n(JSON) instead of running",
     [](ParseState& state, const std::string&, std::string&) { return state.options.analyticsEvents = true; }},
    {"--log", nullptr, "FILE", "also write the development log to FILE",
     [](ParseState& state, const std::string& value, std::string& error) {
       return Path(state.options.logFile, value, "--log needs a file", error);
     }},
    {"--input", nullptr, "SCRIPT", "feed an input timeline (docs/input-timeline.md)\ninstead of devices",
     [](ParseState& state, const std::string& value, std::string& error) {
       return Path(state.options.inputScript, value, "--input needs a timeline file", error);
     }},
    {"--record", nullptr, "FILE",
     "write the run's input, seed and frame lengths to FILE\nas an input timeline; --headless --input FILE\nplays "
     "the same run again",
     [](ParseState& state, const std::string& value, std::string& error) {
       return Path(state.options.recordFile, value, "--record needs a file", error);
     }},
    {"--screenshot", nullptr, "FILE",
     "window mode: save the last frame as a PNG and exit\n(after one frame unless --frames/--seconds say)",
     [](ParseState& state, const std::string& value, std::string& error) {
       return Path(state.options.screenshot, value, "--screenshot needs a file", error);
     }},
    {"--window", nullptr, "WxH",
     "window mode: the window's size in points (default\n1280x720; 1600x720 is a 20:9 phone)",
     [](ParseState& state, const std::string& value, std::string& error) {
       state.windowGiven = true;
       if (ParseWindowSize(value, state.options.windowWidth, state.options.windowHeight)) return true;
       error = "--window takes WIDTHxHEIGHT in points, each 200 to 8192, got " + Quoted(value);
       return false;
     }},
    {"--icon", nullptr, "FILE",
     "write the game's icon as a PNG and exit (make install\nputs it beside the desktop file)",
     [](ParseState& state, const std::string& value, std::string& error) {
       return Path(state.options.iconFile, value, "--icon needs a file", error);
     }},
    {"--version", nullptr, nullptr, "print the game's version and exit",
     [](ParseState& state, const std::string&, std::string&) { return state.options.version = true; }},
    {"--help", "-h", nullptr, "this text",
     [](ParseState& state, const std::string&, std::string&) { return state.options.help = true; }},
};

// Names must match in full; an abbreviation such as "--head" is unknown.
const Option* FindOption(const std::string& name) {
  for (const Option& option : kOptions) {
    if (name == option.name || (option.alias && name == option.alias)) return &option;
  }
  return nullptr;
}

// The run's frames, ⌈S / dt⌉ for --seconds (a millionth of a frame is
// rounding, not another frame), in floating point so no length overflows.
double FramesOfSeconds(double seconds, double dt) {
  // A quotient of 60.0000000001 would round up to 61 frames; less a millionth it gives 60. A real
  // remainder still counts: 1.01 s at 0.5 s is 2.02, so 3 frames. The lower bound of 1 covers a
  // quotient below a millionth, which the subtraction would otherwise bring to 0.
  const double frames = seconds / dt;
  return frames <= 0.0 ? 0.0 : std::max(1.0, std::ceil(frames - 1e-6));
}

// A stream drops trailing zeros: 0.5 prints as "0.5", where std::to_string would give "0.500000".
std::string NumberText(double value) {
  std::ostringstream text;
  text << value;
  return text.str();
}
}  // namespace

// The cast relies on ParseCommandLine having refused any --seconds that needs more than
// kMaxFrames. Options filled in by other means must keep to that limit themselves.
std::int64_t PlannedFrames(const RunOptions& options) {
  if (options.frames) return *options.frames;
  if (options.seconds) return static_cast<std::int64_t>(FramesOfSeconds(*options.seconds, options.dt));
  return 1;
}

// Stops at the first error and keeps that message; the options may then be partly filled, so a
// caller has to look at `error` before using them. A repeated option overwrites its earlier value,
// except for those that collect a list, such as --call and --set-pref.
ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args) {
  ParsedCommandLine parsed;
  std::string& error = parsed.error;
  ParseState state{parsed.options, {}, false};

  for (size_t i = 0; i < args.size() && error.empty(); ++i) {
    std::string name = args[i];
    std::optional<std::string> inlineValue;
    // Only names with two dashes are split, at the first equals sign: "--set=a.b=1" gives the name
    // "--set" and the value "a.b=1". An argument such as "-h=1" stays whole and is unknown.
    if (name.rfind("--", 0) == 0) {
      if (const size_t equals = name.find('='); equals != std::string::npos) {
        inlineValue = name.substr(equals + 1);
        name = name.substr(0, equals);
      }
    }
    const Option* option = FindOption(name);
    if (!option) {
      error = (name.rfind("-", 0) == 0 ? "unknown option " + Excerpt(name) : "unexpected argument " + Quoted(name)) +
              " (see prowl --help)";
      break;
    }
    std::string value;
    // A flag refuses an inline value even when it is empty, as in "--headless=".
    if (!option->value) {
      if (inlineValue) error = name + " takes no value";
    } else if (inlineValue) {
      value = *inlineValue;
    } else if (i + 1 < args.size()) {
      // The next argument is taken whatever it looks like, so "--scene --headless" asks for a
      // scene called "--headless". Advancing i keeps it from being read again as an option.
      value = args[++i];
    } else {
      error = name + " needs a value (see prowl --help)";
    }
    if (error.empty()) option->apply(state, value, error);
  }
  // From here on the options are compared with each other, each test guarded so that an earlier
  // error is not replaced.
  RunOptions& options = parsed.options;
  if (error.empty() && options.frames && options.seconds) error = "give --frames or --seconds, not both";
  // Compared as a double, before any cast, because a huge --seconds over a tiny --dt could exceed
  // a 64-bit integer. At 0.5 s a frame the limit is 500000000 s.
  if (error.empty() && options.seconds && FramesOfSeconds(*options.seconds, options.dt) > kMaxFrames) {
    error = "--seconds " + NumberText(*options.seconds) + " at --dt " + NumberText(options.dt) + " is more than " +
            std::to_string(kMaxFrames) + " frames, the longest run";
  }
  if (error.empty() && options.headless && !options.screenshot.empty()) {
    error = "--screenshot needs the game window: leave out --headless";
  }
  if (error.empty() && !options.recordFile.empty() && options.recordFile == options.inputScript) {
    error = "--record and --input name the same file: the recording would overwrite its own script";
  }
  if (error.empty() && options.headless && state.windowGiven) {
    error = "--window needs the game window: leave out --headless";
  }
  // Done last because --dt may follow the --call it affects: "--call A/B.C --dt 0.02" gives that
  // call the time 0.02.
  for (size_t index : state.untimed) options.calls[index].time = options.dt;
  return parsed;
}

// Lays the help out in two columns, the option on the left and its text from kHelpColumn on.
std::string UsageText() {
  constexpr size_t kHelpColumn = 25;
  std::string text = R"(Usage: prowl [options]

Without options: opens the game window at the start scene (MainMenu) and
plays until it is closed. F11 or Alt+Enter toggles fullscreen, F3 the
frame-time overlay, Shift+F3 the collider view; F12 saves a screenshot in
the data folder's screenshots/ folder. PROWL_GL=es in the environment asks
for OpenGL ES 3.0.

)";
  for (const Option& option : kOptions) {
    // "  --frames N" is 12 characters, so 13 spaces bring the text to column 25. A left part of 24
    // or more leaves no room for a gap of two spaces, and its help starts on a new line.
    std::string left = std::string("  ") + option.name;
    if (option.alias) left += std::string(", ") + option.alias;
    if (option.value) left += std::string(" ") + option.value;
    text += left;
    // A long option name puts its help on the lines below.
    if (left.size() + 1 >= kHelpColumn) text += "\n" + std::string(kHelpColumn, ' ');
    else text += std::string(kHelpColumn - left.size(), ' ');
    std::string_view help = option.help;
    // Each line but the last is written with the indent of the one after it; what remains when no
    // newline is left is the last line.
    for (size_t newline = help.find('\n'); newline != std::string_view::npos; newline = help.find('\n')) {
      text += std::string(help.substr(0, newline)) + "\n" + std::string(kHelpColumn, ' ');
      help.remove_prefix(newline + 1);
    }
    text += std::string(help) + "\n";
  }
  return text + R"(
Exit status: 0 ok, 2 bad argument, 3 content error, 4 no window (no
display: use --headless).
)";
}

}  // namespace prowl
