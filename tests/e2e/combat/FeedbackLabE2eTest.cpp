// The feedback lab through the real executable, headless at 1/64 s frames:
// the player's widget bars easing and following, regeneration pulses, an
// experience reward, and the scenery's bob, spin and drift.

#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "RunProcess.h"
#include "SceneDump.h"

namespace prowl::e2e {
namespace {

using Json = nlohmann::json;

class FeedbackLab : public ::testing::Test {
 protected:
  void SetUp() override {
    dataDir = std::filesystem::temp_directory_path() /
              ("prowl-e2e-feedback-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(dataDir);
    std::filesystem::create_directories(dataDir);
  }
  void TearDown() override { std::filesystem::remove_all(dataDir); }

  // The runner refuses a timeline with lines after the run's end, so the
  // short run goes without it (its one line is due at 1 s).
  Json Run(const std::string& seconds, bool withTimeline) {
    std::vector<std::string> args{
        "--headless", "--content", PROWL_GAME_CONTENT, "--scene", "FeedbackLab", "--data-dir", dataDir.string(),
        "--dt",       "0.015625",  "--seed",           "1",       "--seconds",   seconds,      "--dump",
        "scene"};
    if (withTimeline) args.insert(args.end(), {"--input", PROWL_FEEDBACK_TIMELINE});
    const ProcessResult result = RunProcess(PROWL_BINARY, args);
    EXPECT_EQ(result.status, 0) << result.err;
    Json dump = Json::parse(result.out, nullptr, false);
    EXPECT_FALSE(dump.is_discarded()) << result.out;
    return dump;
  }
  static Json Field(const Json& dump, const std::string& path, const std::string& type, const std::string& field) {
    const Json* object = FindObject(dump, path);
    const Json* component = object ? FindComponent(*object, type) : nullptr;
    return component ? (*component)["fields"][field] : Json();
  }
  static float Fill(const Json& dump, const std::string& bar) {
    return Field(dump, "Canvas/Bars/" + bar, "Image", "fillAmount").get<float>();
  }
  static std::string Label(const Json& dump, const std::string& bar) {
    return Field(dump, "Canvas/Bars/" + bar + "/Text", "Text", "text").get<std::string>();
  }
  static Json Position(const Json& dump, const std::string& path) { return (*FindObject(dump, path))["position"]; }

  std::filesystem::path dataDir;
};

// 20 frames: the health fill is on its way from full to 0.4.
TEST_F(FeedbackLab, AfterAFifthOfASecondTheHealthBarEasesAndTheRestShowAtOnce) {
  const Json dump = Run("0.3", false);
  EXPECT_FLOAT_EQ(Fill(dump, "Hp"), 0.6875f);
  EXPECT_FLOAT_EQ(Fill(dump, "Mp"), 0.5f);
  EXPECT_EQ(Label(dump, "Hp"), "40/100");
  EXPECT_EQ(Label(dump, "Mp"), "50/100");
  EXPECT_FLOAT_EQ(Position(dump, "Bob")[1].get<float>(), 1.5625f);
}

// 640 frames: regeneration pulses on frames 193, 386 and 579; the reward at 1 s.
TEST_F(FeedbackLab, AfterTenSecondsThreePulsesAndTheRewardShow) {
  const Json dump = Run("10", true);
  EXPECT_EQ(Field(dump, "Player", "StatusC", "health"), 55);
  EXPECT_FLOAT_EQ(Field(dump, "Player", "StatusC", "mana").get<float>(), 59.f);
  EXPECT_EQ(Label(dump, "Hp"), "55/100");
  EXPECT_EQ(Label(dump, "Mp"), "59/100");
  EXPECT_EQ(Label(dump, "Exp"), "150/100");
  EXPECT_FLOAT_EQ(Fill(dump, "Hp"), 0.55f);
  EXPECT_FLOAT_EQ(Fill(dump, "Mp"), 0.59f);
  EXPECT_FLOAT_EQ(Fill(dump, "Exp"), 1.f);
  EXPECT_FLOAT_EQ(Position(dump, "Bob")[1].get<float>(), 0.78125f);
  EXPECT_FLOAT_EQ(Field(dump, "Bob", "UpDownObjectC", "moveY").get<float>(), -5.f);
  EXPECT_NEAR((*FindObject(dump, "Spin"))["rotation"][1].get<float>(), 50.f, 1e-3f);
  EXPECT_NEAR(Position(dump, "Mover")[0].get<float>(), 10.f, 1e-4f);
}

}  // namespace
}  // namespace prowl::e2e
