#pragma once
// The command line of the `prowl` executable (docs/runner.md).

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/core/MethodCall.h"

namespace prowl {

// A value to store before the run (--set-pref KEY=VALUE).
struct PrefSeed {
  std::string key;
  std::variant<std::int32_t, float, std::string> value;
};

// A call made during the run, in the first frame that starts at or after
// `time` seconds of run time (a --call without a time: one frame in, when
// the first scene has had its Start).
struct TimedCall {
  double time = 0.0;
  MethodCall call;
  std::string text;  // as given, for messages
};

struct RunOptions {
  bool headless = false;
  bool help = false;
  bool version = false;
  bool analyticsEvents = false;    // list the analytics queue instead of running
  std::filesystem::path iconFile;  // write the game's icon as a PNG instead of running
  std::string scene;
  std::optional<std::int64_t> frames;
  std::optional<double> seconds;
  double dt = 1.0 / 60.0;  // (s) length of every frame
  // --dt was given. A window run without it steps frames of their measured
  // length, and its SDK stand-ins count real time.
  bool dtGiven = false;
  std::uint64_t seed = 1;
  bool seedGiven = false;         // else a recording's own seed is used
  std::filesystem::path dataDir;  // empty: the app data folder
  // Empty: the installed content (PREFIX/share/prowl/content beside PREFIX/bin/prowl), else content/ of
  // the source tree.
  std::filesystem::path contentDir;
  std::filesystem::path logFile;
  std::filesystem::path inputScript;  // an input timeline (docs/input-timeline.md)
  std::filesystem::path recordFile;   // the run's input is written here as a timeline
  std::filesystem::path screenshot;   // window mode only
  // Window mode: the window's size in points (other phone shapes than 16:9).
  int windowWidth = 1280;
  int windowHeight = 720;
  std::vector<TimedCall> calls;
  std::vector<std::string> dumps;
  std::vector<PrefSeed> prefs;
  std::vector<std::string> configOverrides;  // "key=value"
};

struct ParsedCommandLine {
  RunOptions options;
  std::string error;  // empty when the line is good
};

// KEY=int:3, KEY=float:0.5, KEY=string:text; without a type, a whole number
// is an int, another number a float, anything else text (--set-pref, and a
// recording's stored values).
bool ParsePrefSeed(const std::string& text, PrefSeed& out, std::string& error);

// The longest run, in frames (about 190 days at 1/60 s): --frames and
// --seconds asking for more are refused.
inline constexpr std::int64_t kMaxFrames = 1'000'000'000;

// `args` excludes the program name. Every option is in UsageText().
ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args);
std::string UsageText();
// The frames a run has: --frames N, ⌈S / dt⌉ for --seconds S (at least one
// for any S above 0), else 1.
std::int64_t PlannedFrames(const RunOptions& options);

}  // namespace prowl
