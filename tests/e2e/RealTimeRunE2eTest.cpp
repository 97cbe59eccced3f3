// A window run without --dt under Xvfb: its frames have their measured
// length, --seconds counts real time, calls its frames may never reach are
// refused (before the run for --seconds, at its end for --frames), and links
// start xdg-open; a --dt run records them instead.

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "WindowShot.h"
#include "support/TempFolder.h"

namespace prowl::e2e {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// gtest builds a new fixture for each test, so each has its own data folder; runs within one test
// share it.
class RealTimeRun : public ::testing::Test {
 protected:
  void SetUp() override { folder = tempFolder.Path(); }

  ProcessResult Run(std::vector<std::string> args) {
    args.insert(args.begin(),
                {"--content", PROWL_E2E_CONTENT, "--data-dir", (folder / "data").string(), "--scene", "Mini"});
    return RunUnderXvfb(PROWL_E2E_BINARY, std::move(args));
  }

  TempFolder tempFolder{"prowl-realtime"};
  fs::path folder;
};

TEST_F(RealTimeRun, SecondsCountMeasuredFramesAndTheSdkCountsRealTime) {
  const ProcessResult result = Run({"--seconds", "0.5", "--dump", "scene", "--dump", "sdk"});
  ASSERT_EQ(result.status, 0) << result.err;
  const Json dump = Json::parse(result.out, nullptr, false);
  ASSERT_FALSE(dump.is_discarded()) << result.out;
  const double realtime = dump["scene"]["time"]["realtime"].get<double>();
  const int frames = dump["scene"]["time"]["frameCount"].get<int>();
  EXPECT_GE(realtime, 0.5 - 1e-6);
  EXPECT_LT(realtime, 1.5) << "stops once the time has passed";
  EXPECT_GE(frames, 2);
  // A fixed 1/60 s step would make these equal, such as 30 frames and 0.5 s; measured lengths
  // practically never add up to exactly that.
  EXPECT_NE(realtime, frames / 60.0) << "frames of their measured length, not 1/60 s each";
  EXPECT_EQ(dump["sdk"]["timing"], "realtime");
}

TEST_F(RealTimeRun, WithDtEveryFrameHasThatLength) {
  const ProcessResult result = Run({"--dt", "0.015625", "--frames", "8", "--dump", "scene", "--dump", "sdk"});
  ASSERT_EQ(result.status, 0) << result.err;
  const Json dump = Json::parse(result.out, nullptr, false);
  ASSERT_FALSE(dump.is_discarded()) << result.out;
  // Eight steps of 1/64 s make 0.125 s, and binary floating point holds both exactly, so the
  // comparison needs no tolerance.
  EXPECT_EQ(dump["scene"]["time"]["realtime"].get<double>(), 0.125);
  EXPECT_EQ(dump["sdk"]["timing"], "simulated");
}

TEST_F(RealTimeRun, CallsTheRunCannotReachAreRefused) {
  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
  // The end itself is out of reach: a call at 0.3 s in a 0.3 s run is refused. Three frames of
  // measured length have no end time known beforehand, so the second message stops before that
  // figure.
  const Case cases[] = {
      {{"--seconds", "0.3", "--call-at", "0.3:Game/Scorer.Save"},
       "is due at 0.300000 s, but the run ends at 0.300000 s"},
      {{"--frames", "3", "--call-at", "60:Game/Scorer.Save"}, "was due at 60.000000 s, but the run ended at"},
  };
  for (const Case& c : cases) {
    const ProcessResult result = Run(c.args);
    EXPECT_EQ(result.status, 2) << c.message;
    EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
    EXPECT_TRUE(result.out.empty()) << result.out;
  }
}

// A stand-in xdg-open first on PATH writes down the arguments it was given.
TEST_F(RealTimeRun, LinksStartXdgOpenWithTheAddressAsItsOneArgument) {
  const fs::path bin = folder / "bin";
  fs::create_directories(bin);
  const fs::path launcher = bin / "xdg-open";
  // Writes the argument count, then each argument on its own line, beside the script. The rename
  // makes the .args file appear only when complete, so the wait below cannot read half of it.
  std::ofstream(launcher) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > \"$0.tmp\" && mv \"$0.tmp\" \"$0.args\"\n";
  fs::permissions(launcher, fs::perms::owner_all);
  const std::string path = std::getenv("PATH");
  setenv("PATH", (bin.string() + ":" + path).c_str(), 1);
  // Must equal the default of Scorer's link field, which OpenLink sends. A shell would split it at
  // & and ; and run the touch.
  const std::string link = "https://example.com/prowl?a=1&b=$(touch pwned);c='d' e";
  const fs::path args = bin / "xdg-open.args";

  // Goes first, while no .args file exists yet, so the check for its absence speaks for this run
  // alone.
  const ProcessResult scripted =
      Run({"--dt", "0.015625", "--frames", "4", "--call", "Game/Scorer.OpenLink", "--dump", "sdk"});
  ASSERT_EQ(scripted.status, 0) << scripted.err;
  EXPECT_EQ(Json::parse(scripted.out)["linksOpened"], Json::array({link})) << "a --dt run records it";
  EXPECT_FALSE(fs::exists(args)) << "and starts nothing";

  const ProcessResult played = Run({"--seconds", "0.3", "--call", "Game/Scorer.OpenLink", "--dump", "sdk"});
  // Put back before the ASSERT, which leaves the function when it fails.
  setenv("PATH", path.c_str(), 1);
  ASSERT_EQ(played.status, 0) << played.err;
  EXPECT_EQ(Json::parse(played.out)["linksOpened"], Json::array());
  // The launcher may finish after the game has exited, so up to 500 waits of 10 ms, about 5 s, are
  // allowed. If the file never appears, the text read is empty and the comparison fails.
  for (int i = 0; i < 500 && !fs::exists(args); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  std::ifstream in(args);
  std::stringstream given;
  given << in.rdbuf();
  EXPECT_EQ(given.str(), "1\n" + link + "\n");
  EXPECT_FALSE(fs::exists("pwned")) << "no shell saw the address";
  EXPECT_NE(played.err.find("Links: opened https://example.com/prowl"), std::string::npos) << played.err;
}

}  // namespace
}  // namespace prowl::e2e
