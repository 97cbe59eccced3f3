/*
 * Feeds argument lists to the command-line parser and checks the options it fills in or the error
 * text it returns. A parse reports failure through its error string, which is empty on success, so
 * bad lines can be tested without ending the process. The help text is checked against the parser,
 * and the planned frame count against run length and frame length.
 */
#include <gtest/gtest.h>

#include "app/CommandLine.h"

namespace prowl {
namespace {

// Mixes both spellings, a value after an equals sign and a value as the next argument.
TEST(CommandLine, ReadsEveryOption) {
  const ParsedCommandLine parsed = ParseCommandLine(
      {"--headless",    "--scene",        "Jungle",      "--frames=120", "--dt",
       "0.015625",      "--seed",         "42",          "--data-dir",   "/tmp/d",
       "--content",     "/tmp/c",         "--log",       "/tmp/l",       "--input",
       "play.timeline", "--call",         "A/B.C",       "--call-at",    "0.5:Canvas/MainMenu.ChooseTexture=2",
       "--dump",        "prefs",          "--dump",      "scene",        "--dump",
       "prefs",         "--set-pref",     "Score=int:3", "--set-pref",   "X=float:1.5",
       "--set-pref",    "Name=string:12", "--set-pref",  "Auto=7",       "--set-pref",
       "Ratio=0.25",    "--set-pref",     "Word=abc",    "--set",        "links.rate=x"});
  ASSERT_EQ(parsed.error, "");
  const RunOptions& options = parsed.options;
  EXPECT_TRUE(options.headless);
  EXPECT_EQ(options.scene, "Jungle");
  EXPECT_EQ(options.frames, 120);
  EXPECT_DOUBLE_EQ(options.dt, 0.015625);
  EXPECT_EQ(options.seed, 42u);
  EXPECT_EQ(options.dataDir, "/tmp/d");
  EXPECT_EQ(options.inputScript, "play.timeline");
  // "prefs" was asked for twice and is kept once, in the order of first mention.
  EXPECT_EQ(options.dumps, (std::vector<std::string>{"prefs", "scene"}));
  EXPECT_EQ(options.configOverrides, (std::vector<std::string>{"links.rate=x"}));

  ASSERT_EQ(options.calls.size(), 2u);
  EXPECT_DOUBLE_EQ(options.calls[0].time, 0.015625) << "an untimed call is due one frame in";
  EXPECT_DOUBLE_EQ(options.calls[1].time, 0.5);
  // The path ends at the last slash: "Canvas/MainMenu.ChooseTexture=2" gives the object "Canvas",
  // and the text after the equals sign becomes an int argument.
  EXPECT_EQ(options.calls[1].call.objectPath, "Canvas");
  EXPECT_EQ(std::get<int>(options.calls[1].call.arg), 2);

  using Value = std::variant<std::int32_t, float, std::string>;
  std::vector<Value> values;
  for (const PrefSeed& seed : options.prefs) values.push_back(seed.value);
  // A type prefix decides first, so string:12 stays text. Without one, 7 is read as an integer,
  // 0.25 as a float and abc as a string.
  EXPECT_EQ(values, (std::vector<Value>{3, 1.5f, std::string("12"), 7, 0.25f, std::string("abc")}));
}

TEST(CommandLine, WindowSizeDefaultsToTheReferenceAndCanTakeAnotherShape) {
  const RunOptions plain = ParseCommandLine({}).options;
  EXPECT_EQ(plain.windowWidth, 1280);
  EXPECT_EQ(plain.windowHeight, 720);
  const ParsedCommandLine wide = ParseCommandLine({"--window=1600x720", "--screenshot", "shot.png"});
  ASSERT_EQ(wide.error, "");
  EXPECT_EQ(wide.options.windowWidth, 1600);
  EXPECT_EQ(wide.options.windowHeight, 720);
}

TEST(CommandLine, RefusesBadLinesWithAReason) {
  // Each case needs only a piece of the message, so the rest of the wording can change. "1600x100"
  // is well formed and still refused, and a window size conflicts with a headless run.
  const std::pair<std::vector<std::string>, const char*> cases[] = {
      {{"--frames", "-1"}, "--frames takes"},
      {{"--frames", "1.5"}, "--frames takes"},
      {{"--seconds", "nan"}, "--seconds takes"},
      {{"--dt", "2"}, "--dt takes"},
      {{"--seed", "-3"}, "--seed takes"},
      {{"--headless=yes"}, "--headless takes no value"},
      {{"--call-at", "soon:A/B.C"}, "--call-at takes SECONDS:"},
      {{"--call-at", "-1:A/B.C"}, "--call-at takes SECONDS:"},
      {{"--set-pref", "=3"}, "--set-pref takes KEY=VALUE"},
      {{"--set-pref", "X=float:inf"}, "is not a finite float"},
      {{"--set-pref", "X=int:99999999999"}, "is not a 32-bit integer"},
      {{"--data-dir"}, "--data-dir needs a value"},
      {{"-x"}, "unknown option -x"},
      {{"--window", "16:9"}, "--window takes WIDTHxHEIGHT"},
      {{"--window", "1600x100"}, "--window takes WIDTHxHEIGHT"},
      {{"--headless", "--window", "1600x720"}, "--window needs the game window"},
  };
  for (const auto& [args, message] : cases) {
    const ParsedCommandLine parsed = ParseCommandLine(args);
    EXPECT_NE(parsed.error.find(message), std::string::npos) << args.front() << ": " << parsed.error;
  }
}

TEST(CommandLine, EveryOptionTheHelpListsIsRead) {
  const std::string help = UsageText();
  int listed = 0;
  for (size_t at = help.find("\n  -"); at != std::string::npos; at = help.find("\n  -", at + 1)) {
    // Skips the line break and two spaces, so the name starts at its dash and runs to the next
    // space, comma or line end.
    const size_t start = at + 3;
    const std::string name = help.substr(start, help.find_first_of(" ,\n", start) - start);
    const ParsedCommandLine parsed = ParseCommandLine({name});
    // The options are passed without values, so an error about a missing value is fine here. Only
    // an unknown name fails.
    EXPECT_EQ(parsed.error.find("unknown option"), std::string::npos) << name << ": " << parsed.error;
    ++listed;
  }
  // Keeps the loop from passing without checking anything if the layout of the help changes.
  EXPECT_GE(listed, 19) << help;
  EXPECT_NE(help.find("--help, -h"), std::string::npos) << "the short spelling is listed too";
}

TEST(CommandLine, RunsAreWholeFramesOfTheirSeconds) {
  struct Case {
    double seconds;
    double dt;
    std::int64_t frames;
  };
  // Part frames round up: 0.51 s at 60 frames a second is 30.6, so 31, and even 1e-10 s gets one
  // frame. Whole results must not gain a frame through rounding error, so a third of a second
  // stays at 20.
  const Case cases[] = {
      {1e-10, 1.0 / 60, 1},    {0.0, 1.0 / 60, 0},   {0.5, 0.015625, 32},         {0.5, 1.0 / 60, 30},
      {1.0 / 3, 1.0 / 60, 20}, {0.51, 1.0 / 60, 31}, {1e6, 1.0 / 60, 60'000'000},
  };
  for (const Case& c : cases) {
    RunOptions options;
    options.seconds = c.seconds;
    options.dt = c.dt;
    EXPECT_EQ(PlannedFrames(options), c.frames) << c.seconds << " s at " << c.dt;
  }
}

}  // namespace
}  // namespace prowl
