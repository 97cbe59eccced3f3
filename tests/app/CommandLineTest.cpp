/*
 * Feeds argument lists to ParseCommandLine and checks the options or the error text that comes
 * back. Accepted lines must leave the error empty; refused ones must name their reason.
 */
#include <gtest/gtest.h>

#include "app/CommandLine.h"

namespace prowl {
namespace {

TEST(CommandLine, ReadsEveryOption) {
  // Both spellings of a value are covered: `--frames=120` in one argument and `--dt 0.015625` in
  // two.
  const ParsedCommandLine parsed = ParseCommandLine(
      {"--headless", "--scene", "Jungle", "--frames=120", "--dt", "0.015625", "--seed", "42", "--data-dir", "/tmp/d",
       "--content", "/tmp/c", "--log", "/tmp/l", "--input", "play.timeline", "--call", "A/B.C", "--call-at",
       "0.5:Canvas/MainMenu.ChooseTexture=2", "--dump", "prefs", "--dump", "scene", "--dump", "prefs",
       "--set-pref", "Score=int:3", "--set-pref", "X=float:1.5", "--set-pref", "Name=string:12",
       "--set-pref", "Auto=7", "--set-pref", "Ratio=0.25", "--set-pref", "Word=abc", "--set", "links.rate=x"});
  ASSERT_EQ(parsed.error, "");
  const RunOptions& options = parsed.options;
  EXPECT_TRUE(options.headless);
  EXPECT_EQ(options.scene, "Jungle");
  EXPECT_EQ(options.frames, 120);
  EXPECT_DOUBLE_EQ(options.dt, 0.015625);
  EXPECT_EQ(options.seed, 42u);
  EXPECT_EQ(options.dataDir, "/tmp/d");
  EXPECT_EQ(options.inputScript, "play.timeline");
  // "prefs" was asked for twice and is kept once, at its first place.
  EXPECT_EQ(options.dumps, (std::vector<std::string>{"prefs", "scene"}));
  EXPECT_EQ(options.configOverrides, (std::vector<std::string>{"links.rate=x"}));

  ASSERT_EQ(options.calls.size(), 2u);
  // The expected time is the value given to --dt above.
  EXPECT_DOUBLE_EQ(options.calls[0].time, 0.015625) << "an untimed call is due one frame in";
  EXPECT_DOUBLE_EQ(options.calls[1].time, 0.5);
  // The text after the time splits into the object path "Canvas", the part after the slash and the
  // argument, where 2 is read as an int.
  EXPECT_EQ(options.calls[1].call.objectPath, "Canvas");
  EXPECT_EQ(std::get<int>(options.calls[1].call.arg), 2);

  using Value = std::variant<std::int32_t, float, std::string>;
  std::vector<Value> values;
  for (const PrefSeed& seed : options.prefs) values.push_back(seed.value);
  // A type prefix decides the type, so `string:12` stays text. Without one, 7 becomes an integer,
  // 0.25 a float and abc a string. The comparison also fixes the order of the seeds.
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
  // Each message is a fragment searched for in the error, so the wording around it may change.
  // Some lines are well formed and fail on range: 1600x100 as a window, 99999999999 as a 32-bit
  // integer. The last case joins two options that are each accepted alone.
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

}  // namespace
}  // namespace prowl
