// The analytics component: the dependency check and the start of the game,
// and the events of each report, as the analytics service records them.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/SharedInstance.h"
#include "monetization/FbAnalytics.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/sdk/SdkServices.h"
#include "support/TempFolder.h"

namespace prowl::test {
namespace {

using Json = nlohmann::json;

class Analytics : public ::testing::Test {
 protected:
  FbAnalytics& Start(AnalyticsDependencyStatus outcome) {
    SdkSettings settings;
    settings.dataFolder = folder.Path();
    settings.analytics.dependencyStatus = outcome;
    settings.analytics.checkLatency = 0.25;
    // Configured before the component is added, so that the check it starts gets this outcome and
    // latency. The latency of 0.25 s is 16 frames, and the 20 stepped below leave room for the
    // answer to be heard.
    sdk.Configure(settings);
    FbAnalytics& analytics = world.CreateObject("Monetization").AddComponent<FbAnalytics>();
    world.StepFrames(20, 1.0 / 64);  // the check answers after 16 frames, heard in the next
    return analytics;
  }
  Json Events() const { return sdk.Dump()["analyticsEvents"]; }

  // Declared before the world, so it is destroyed after it and the data folder outlives the
  // services that use it. The sdk reference in turn needs the world to exist already.
  TempFolder folder{"prowl-analytics"};
  World world{3};
  SdkServices& sdk = SdkServices::Of(world);
};

TEST_F(Analytics, AnAvailableServiceHearsTheStartOfTheGameOnce) {
  LogCapture log;
  FbAnalytics& analytics = Start(AnalyticsDependencyStatus::Available);
  EXPECT_EQ(SharedInstance<FbAnalytics>::Of(world).Get(), &analytics);
  EXPECT_EQ(log.Count("All Firebase dependencies: Available"), 1);
  const Json events = Events();
  ASSERT_EQ(events.size(), 1u) << events.dump();
  EXPECT_EQ(events[0]["name"], "game_start");
  // An event without parameters is recorded with an empty object, not with null.
  EXPECT_EQ(events[0]["params"], Json::object());
}

TEST_F(Analytics, AFailedCheckLogsOneErrorAndSendsNoStartButLaterEventsStillGo) {
  LogCapture log;
  FbAnalytics& analytics = Start(AnalyticsDependencyStatus::UnavailableMissing);
  int errors = 0;
  // Adds 1 for each line at error level, whatever its text, so an extra error with another message
  // would fail the test too.
  for (const LogLine& line : log.Lines()) errors += line.level == LogLevel::Error;
  EXPECT_EQ(errors, 1);
  EXPECT_EQ(log.Count("Could not resolve all Firebase dependencies: UnavailableMissing"), 1);
  EXPECT_EQ(analytics.dependencyStatus, AnalyticsDependencyStatus::UnavailableMissing);
  EXPECT_TRUE(Events().empty());
  // The failed check holds back the start event but does not block the reports, so this becomes
  // the first event recorded.
  analytics.LogLevelFail("Level3", 500);
  EXPECT_EQ(Events().size(), 1u);
}

TEST_F(Analytics, EachReportSendsItsEventWithItsParameters) {
  FbAnalytics& analytics = Start(AnalyticsDependencyStatus::Available);
  struct Case {
    std::function<void()> report;
    const char* name;
    Json params;
  };
  // Score is a number and spelt with a capital, unlike the other keys, and the comparison is exact
  // in both name and type of value.
  const Case cases[] = {
      {[&] { analytics.LogLevelStart("Level4"); }, "level_start", {{"level_name", "Level4"}}},
      {[&] { analytics.LogLevelWrongAnswer("Level2"); }, "level_wrong_answer", {{"level_name", "Level2"}}},
      {[&] { analytics.LogAdRewardPrompt("u-1"); }, "ad_reward_prompt", {{"ad_unit_id", "u-1"}}},
      {[&] { analytics.LogAdRewardImpression("u-2"); }, "ad_reward_impression", {{"ad_unit_id", "u-2"}}},
      {[&] { analytics.LogLevelSuccess("Level1", 500); }, "level_success", {{"level_name", "Level1"}, {"Score", 500}}},
      {[&] { analytics.LogLevelFail("Level2", 500); }, "level_fail", {{"level_name", "Level2"}, {"Score", 500}}},
      {[&] { analytics.LogGameComplete(7); }, "game_complete", {{"number_of_correct_answers", 7}}},
  };
  for (const Case& c : cases) {
    c.report();
    const Json events = Events();
    EXPECT_EQ(events.back()["name"], c.name);
    EXPECT_EQ(events.back()["params"], c.params) << c.name;
  }
  // The extra one is the start event sent after the successful check, so no report sent more than
  // one event.
  EXPECT_EQ(Events().size(), 1u + std::size(cases));
  // The screen is kept apart from the events, with an empty class because just the name is given.
  analytics.SetScreenName("game");
  EXPECT_EQ(sdk.Dump()["analyticsScreen"], (Json{{"class", ""}, {"name", "game"}}));
}

}  // namespace
}  // namespace prowl::test
