// The prowl executable run as a player or a test script would: arguments in,
// exit status and JSON out.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "RunProcess.h"
#include "SceneDump.h"
#include "support/TempFolder.h"

namespace prowl::e2e {
namespace {

using Json = nlohmann::json;

// Starts the command-line program as a child process and checks its exit status, its error text
// and the JSON it prints. A test's arguments go through Run, which puts the common options in
// front, and RunJson adds the demand for status 0 and parseable output. The last test calls
// RunProcess itself, because it is about the game executable and its defaults. Runs within one
// test share a data folder, so what one run saves is there for the next.
class Runner : public ::testing::Test {
 protected:
  void SetUp() override {
    dataDir = tempFolder.Path();
    // Runs without --data-dir keep their store here, not in the user's folder.
    setenv("XDG_DATA_HOME", (dataDir / "xdg").c_str(), 1);
  }

  // The test runner on the test content, with a store of the test's own.
  ProcessResult Run(std::vector<std::string> args) {
    // The common options go in front of the test's own. The vector is a copy, so the caller's list
    // keeps its first element, which the failure messages of the bad-argument test print.
    args.insert(args.begin(),
                {"--headless", "--content", PROWL_E2E_CONTENT, "--data-dir", (dataDir / "data").string()});
    return RunProcess(PROWL_E2E_BINARY, args);
  }
  Json RunJson(std::vector<std::string> args) {
    ProcessResult result = Run(std::move(args));
    EXPECT_EQ(result.status, 0) << result.err;
    // With exceptions turned off, bad JSON comes back as a discarded value, so the next check can
    // print the raw output. These checks are EXPECT because ASSERT cannot be used in a function
    // that returns a value.
    Json json = Json::parse(result.out, nullptr, false);
    EXPECT_FALSE(json.is_discarded()) << result.out;
    return json;
  }

  TempFolder tempFolder{"prowl-e2e"};
  std::filesystem::path dataDir;
};

struct BadLine {
  std::vector<std::string> args;
  int status;
  // A fragment that must occur somewhere in stderr, not the whole text.
  const char* message;
};

TEST_F(Runner, BadArgumentsAndContentErrorsGiveTheirStatusAndAClearMessage) {
  const std::string content = PROWL_E2E_CONTENT;
  // Status 2 goes with the command line, including calls that name an unknown object or method;
  // status 3 goes with scenes that are missing or malformed. The --call-at row relies on the
  // default frame of 1/60 s: frame 61 is the first to start at 1 s, since 60 frames come before
  // it.
  const BadLine lines[] = {
      {{"--frames", "x"}, 2, "--frames takes a whole number of frames from 0 to 1000000000, got \"x\""},
      {{"--bogus"}, 2, "unknown option --bogus"},
      {{"stray"}, 2, "unexpected argument \"stray\""},
      {{"--frames", "2", "--seconds", "1"}, 2, "give --frames or --seconds, not both"},
      {{"--dt", "0"}, 2, "--dt takes a frame length"},
      {{"--scene"}, 2, "--scene needs a value"},
      {{"--call", "Scorer.Save"}, 2, "--call: \"Scorer.Save\" is not OBJECT/COMPONENT.METHOD[=ARG]"},
      {{"--call", "Game/Scorer.AddScore=lots"}, 2, "neither an integer nor true/false"},
      {{"--set-pref", "Score=int:many"}, 2, "--set-pref Score: \"many\" is not a 32-bit integer"},
      {{"--set", "novalue"}, 2, "--set takes key=value"},
      {{"--dump", "everything"}, 2, "--dump takes one of"},
      {{"--frames", "10", "--call-at", "1:Game/Scorer.Save"}, 2, "is due in frame 61, but the run has 10 frames"},
      {{"--input", content + "/missing.timeline"}, 2, "--input: "},
      {{"--frames", "3", "--call", "Game/Scorer.Jump"}, 2, "has no method Jump"},
      {{"--frames", "3", "--call", "Nobody/Scorer.Save"}, 2, "no object Nobody"},
      {{"--screenshot", "shot.png"}, 2, "--screenshot needs the game window"},
      {{"--scene", "Broken"}, 3, "Broken.json: /objects/0/components/0/fields/frames: expected a number, found string"},
      {{"--scene", "Nowhere"}, 3, "no scene named \"Nowhere\""},
  };
  for (const BadLine& line : lines) {
    ProcessResult result = Run(line.args);
    EXPECT_EQ(result.status, line.status) << line.args.front() << ": " << result.err;
    EXPECT_NE(result.err.find(line.message), std::string::npos) << result.err;
    EXPECT_EQ(result.out, "") << "nothing half-done reaches stdout";
  }
}

TEST_F(Runner, FramesCallsAndSeededPrefsGiveTheExpectedDump) {
  // The seeds cover typed and untyped values: a bare 0.5 becomes a float and a bare word a string,
  // while the string: prefix keeps 007 from losing its zeros. Score starts at 10 and AddScore adds
  // 5, so Save stores 15.
  const Json prefs = RunJson({"--frames", "10", "--set-pref", "Score=int:10", "--set-pref", "Name=Zoë", "--set-pref",
                              "Volume=0.5", "--set-pref", "Code=string:007", "--call", "Game/Scorer.AddScore=5",
                              "--call-at", "0.1:Game/Scorer.Save", "--dump", "prefs"});
  // Save ran in frame 7, the first starting at 0.1 s: six Updates before it.
  const Json expected = Json::parse(R"({
    "Code": {"type": "string", "value": "007"},
    "Name": {"type": "string", "value": "Zoë"},
    "Score": {"type": "int", "value": 15},
    "Volume": {"type": "float", "value": 0.5},
    "frames": {"type": "int", "value": 6},
    "jumps": {"type": "int", "value": 0}
  })");
  EXPECT_EQ(prefs, expected);

  // The store lives in --data-dir and the next run sees it.
  const Json again = RunJson({"--frames", "1", "--dump", "prefs"});
  EXPECT_EQ(again["Score"]["value"], 15);
}

TEST_F(Runner, AnInputTimelineDrivesButtonsAndCalls) {
  // A frame of 0.015625 s is exactly 1/64 in binary, so frame start times add up without rounding
  // and a timed call lands in a predictable frame.
  const Json prefs = RunJson({"--frames", "40", "--dt", "0.015625", "--input",
                              std::string(PROWL_E2E_CONTENT) + "/jumps.timeline", "--dump", "prefs"});
  // Save was called in frame 27 (start 0.40625 s), after 26 Updates.
  EXPECT_EQ(prefs["jumps"]["value"], 2) << prefs;
  EXPECT_EQ(prefs["frames"]["value"], 26) << prefs;
}

TEST_F(Runner, TheSceneDumpShowsTheLoadedSceneKeptObjectsFieldsAndTimeScale) {
  // A call at time 0 falls in frame 1, which leaves two of the three frames for the second scene.
  const Json dump = RunJson({"--frames", "3", "--call-at", "0:Game/Scorer.Leave", "--dump", "scene"});
  EXPECT_EQ(dump["scene"], Json::parse(R"({"name": "Second", "index": 1})"));
  EXPECT_EQ(dump["timeScale"], 0.5);
  EXPECT_EQ(dump["time"]["frameCount"], 3);
  EXPECT_EQ(FindObject(dump, "Game"), nullptr) << "the first scene is gone";

  const Json* pad = FindObject(dump, "Pad");
  // FindObject gives a null pointer for an absent path, so the test must stop here before it
  // dereferences one.
  ASSERT_TRUE(pad);
  EXPECT_EQ((*pad)["kept"], true);
  EXPECT_EQ((*pad)["position"], Json::parse("[1, 2, 3]"));
  // A child's path is its parent's path, a slash and its own name.
  const Json* light = FindObject(dump, "Pad/Light");
  ASSERT_TRUE(light);
  EXPECT_EQ((*light)["parent"], "Pad");
  EXPECT_EQ((*light)["active"], false);

  const Json* crate = FindObject(dump, "Crate 1");
  ASSERT_TRUE(crate);
  EXPECT_EQ((*crate)["tag"], "Crate");
  ASSERT_EQ((*crate)["components"].size(), 1u);
  const Json& scorer = (*crate)["components"][0];
  EXPECT_EQ(scorer["type"], "Scorer");
  EXPECT_EQ(scorer["enabled"], true);
  EXPECT_EQ(scorer["fields"]["frames"], 2) << "created at the end of frame 1, updated in frames 2 and 3";
}

TEST_F(Runner, RunsAreDeterministicForASeedAndCountWholeFrames) {
  const std::vector<std::string> args{"--seconds", "0.5", "--dt", "0.015625", "--seed", "7", "--dump", "scene"};
  const Json first = RunJson(args);
  // Compares the complete dumps, so a difference in any dumped value fails the test.
  EXPECT_EQ(first, RunJson(args));
  const Json* game = FindObject(first, "Game");
  ASSERT_TRUE(game);
  // 0.5 s at 1/64 s a frame is 32 frames. The component's own count and the engine's frameCount
  // must both say so.
  EXPECT_EQ((*game)["components"][0]["fields"]["frames"], 32);
  EXPECT_EQ(first["time"]["frameCount"], 32);

  const Json other = RunJson({"--frames", "1", "--seed", "8", "--dump", "scene"});
  EXPECT_NE((*FindObject(other, "Game"))["components"][0]["fields"]["roll"],
            (*game)["components"][0]["fields"]["roll"]);

  // With one --dump the output is that dump itself; with several it is an object holding each dump
  // under its name.
  const Json both = RunJson({"--frames", "1", "--dump", "prefs", "--dump", "scene"});
  EXPECT_TRUE(both.contains("prefs") && both.contains("scene")) << both;
}

TEST_F(Runner, QuittingEndsTheRunAfterThatFrameWithItsDumps) {
  // 0.046875 s is 3/64 s, the start of frame 4, so the run should stop there and not at frame 100.
  // Two dumps are asked for, hence the extra "scene" and "sdk" level in the lookups below.
  const Json dumps =
      RunJson({"--scene", "Mini", "--dt", "0.015625", "--frames", "100", "--set", "app.packageId=com.example.test",
               "--call-at", "0.046875:Game/Scorer.Quit", "--dump", "scene", "--dump", "sdk"});
  EXPECT_EQ(dumps["scene"]["time"]["frameCount"], 4) << "the call's frame is the last";
  EXPECT_EQ(dumps["sdk"]["app"]["quitRequested"], true);
  EXPECT_EQ(dumps["sdk"]["app"]["packageId"], "com.example.test");
}

TEST_F(Runner, TheGameExecutableRunsItsStartSceneAndItsHelp) {
  // The window itself is tested under Xvfb (tests/e2e/render).
  ProcessResult start = RunProcess(PROWL_BINARY, {"--headless", "--frames", "2"});
  EXPECT_EQ(start.status, 0) << start.err;
  EXPECT_NE(start.out.find("headless: 2 frames"), std::string::npos) << start.out;
  // This run had no --data-dir, so its store belongs under the XDG_DATA_HOME that SetUp exported.
  EXPECT_TRUE(std::filesystem::exists(dataDir / "xdg" / "prowl" / "prefs.sqlite"));

  ProcessResult help = RunProcess(PROWL_BINARY, {"--help"});
  EXPECT_EQ(help.status, 0);
  // Searching backwards from position 0 can only match at the very start, so this is a prefix
  // test.
  EXPECT_EQ(help.out.rfind("Usage: prowl", 0), 0u);
  ProcessResult version = RunProcess(PROWL_BINARY, {"--version"});
  EXPECT_EQ(version.status, 0);
  // "prowl " and the newline take 7 characters, so a size above 8 asks for a version of at least
  // two.
  EXPECT_TRUE(version.out.starts_with("prowl ") && version.out.ends_with("\n") && version.out.size() > 8)
      << version.out;

  ProcessResult dump = RunProcess(
      PROWL_BINARY, {"--headless", "--scene", "Demo", "--dump", "scene", "--data-dir", (dataDir / "data").string()});
  EXPECT_EQ(dump.status, 0) << dump.err;
  const Json scene = Json::parse(dump.out, nullptr, false);
  ASSERT_FALSE(scene.is_discarded()) << dump.out;
  EXPECT_EQ(scene["scene"]["name"], "Demo");
  // Tied to the shipped Demo scene: adding or removing an object there means changing this number.
  EXPECT_EQ(scene["objects"].size(), 10u);
}

}  // namespace
}  // namespace prowl::e2e
