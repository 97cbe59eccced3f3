// A window run without --dt under Xvfb: its frames have their measured
// length, --seconds counts real time, and calls its frames may never reach
// are refused (before the run for --seconds, at its end for --frames).

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "WindowShot.h"

namespace prowl::e2e {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

class RealTimeRun : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = fs::temp_directory_path() /
             ("prowl-realtime-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(folder);
  }
  void TearDown() override { fs::remove_all(folder); }

  ProcessResult Run(std::vector<std::string> args) {
    args.insert(args.begin(), {"--content", PROWL_E2E_CONTENT, "--data-dir", (folder / "data").string(),
                               "--scene", "Mini"});
    return RunUnderXvfb(PROWL_E2E_BINARY, std::move(args));
  }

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
  EXPECT_NE(realtime, frames / 60.0) << "frames of their measured length, not 1/60 s each";
  EXPECT_EQ(dump["sdk"]["timing"], "realtime");
}

TEST_F(RealTimeRun, WithDtEveryFrameHasThatLength) {
  const ProcessResult result = Run({"--dt", "0.015625", "--frames", "8", "--dump", "scene", "--dump", "sdk"});
  ASSERT_EQ(result.status, 0) << result.err;
  const Json dump = Json::parse(result.out, nullptr, false);
  ASSERT_FALSE(dump.is_discarded()) << result.out;
  EXPECT_EQ(dump["scene"]["time"]["realtime"].get<double>(), 0.125);
  EXPECT_EQ(dump["sdk"]["timing"], "simulated");
}

TEST_F(RealTimeRun, CallsTheRunCannotReachAreRefused) {
  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
  const Case cases[] = {
      {{"--seconds", "0.3", "--call-at", "0.3:Game/Scorer.Save"}, "is due at 0.300000 s, but the run ends at 0.300000 s"},
      {{"--frames", "3", "--call-at", "60:Game/Scorer.Save"}, "was due at 60.000000 s, but the run ended at"},
  };
  for (const Case& c : cases) {
    const ProcessResult result = Run(c.args);
    EXPECT_EQ(result.status, 2) << c.message;
    EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
    EXPECT_TRUE(result.out.empty()) << result.out;
  }
}

}  // namespace
}  // namespace prowl::e2e
