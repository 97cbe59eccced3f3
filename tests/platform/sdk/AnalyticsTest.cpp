/*
 * Drives the analytics service through whole simulated runs, each a new world pointed at a
 * temporary folder, and reads the results back. Events go in through LogEvent and come out through
 * QueuedEvents, the file listing or the SDK dump, so stored and live views can be compared. The
 * dependency check is timed by stepping frames of 1/64 s. Other cases start from a damaged queue
 * file, a folder that cannot be created, rejected names, or more events than the queue holds.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "SdkTestWorld.h"
#include "platform/core/Log.h"
#include "platform/scene/DumpTargets.h"
#include "platform/sdk/AnalyticsService.h"
#include "support/TempFolder.h"

namespace prowl::test {

namespace {

// One run of the game: a world whose analytics queue is in `folder`.
struct GameRun {
  explicit GameRun(const std::filesystem::path& folder,
                   AnalyticsDependencyStatus status = AnalyticsDependencyStatus::Available) {
    SdkSettings settings;
    settings.dataFolder = folder;
    settings.analytics.dependencyStatus = status;
    settings.analytics.checkLatency = 0.25;
    sdk.Configure(settings);
  }
  // Declared before the reference below because members initialise in declaration order and the
  // services are looked up from this world.
  World world{1};
  SdkServices& sdk = SdkServices::Of(world);
  AnalyticsService& analytics() { return sdk.Analytics(); }
};

std::vector<std::string> Names(const std::vector<AnalyticsEvent>& events) {
  std::vector<std::string> names;
  for (const AnalyticsEvent& event : events) names.push_back(event.name);
  return names;
}

}  // namespace

TEST(Analytics, EventsOutliveTheRunThatLoggedThem) {
  TempFolder folder;
  {
    // The inner scope destroys this world before the second run opens the same folder, so the
    // first two events read later must come from storage.
    GameRun first(folder.Path());
    EXPECT_TRUE(first.analytics().LogEvent("game_start"));
    first.analytics().SetCurrentScreen("game", "");
    EXPECT_TRUE(first.analytics().LogEvent(
        "level_success",
        {{AnalyticsService::kParameterLevelName, std::string("Level1")}, {"Score", std::int64_t{500}}}));
  }
  GameRun second(folder.Path());
  second.analytics().LogEvent(AnalyticsService::kEventLevelStart, AnalyticsService::kParameterLevelName, "Level2");
  const std::vector<AnalyticsEvent> events = second.analytics().QueuedEvents();
  ASSERT_EQ(Names(events), (std::vector<std::string>{"game_start", "level_success", "level_start"}));
  // Sessions count up across runs that share a folder: both events of the first run belong to 1,
  // the later one to 2.
  EXPECT_EQ(events[0].session, 1);
  EXPECT_EQ(events[2].session, 2);
  EXPECT_EQ(events[1].screen, "game");
  const nlohmann::json params = events[1].ToJson()["params"];
  EXPECT_EQ(params["level_name"], "Level1");
  EXPECT_EQ(params["Score"], 500);
  // Checked apart from the value because the JSON library treats 500 and 500.0 as equal; only this
  // line notices an integer turned into a double.
  EXPECT_TRUE(params["Score"].is_number_integer());

  // The listing for `prowl --analytics-events` reads the same file.
  std::ostringstream listing;
  std::string error;
  ASSERT_TRUE(PrintAnalyticsEvents(folder.Path(), listing, error)) << error;
  const nlohmann::json listed = nlohmann::json::parse(listing.str());
  ASSERT_EQ(listed.size(), 3u);
  EXPECT_EQ(listed[1], events[1].ToJson());
  // This run's dump shows this run's events only.
  const nlohmann::json dump = (*DumpTargets::Find("sdk"))(second.world);
  ASSERT_EQ(dump["analyticsEvents"].size(), 1u);
  EXPECT_EQ(dump["analyticsEvents"][0]["params"]["level_name"], "Level2");
}

TEST(Analytics, TheDependencyCheckAnswersOnItsOwnThreadWithTheConfiguredOutcome) {
  for (AnalyticsDependencyStatus status :
       {AnalyticsDependencyStatus::Available, AnalyticsDependencyStatus::UnavailableMissing}) {
    TempFolder folder;
    GameRun run(folder.Path(), status);
    const std::thread::id main = std::this_thread::get_id();
    std::thread::id answeredOn;
    std::string seen;
    run.analytics().CheckAndFixDependenciesAsync([&](AnalyticsDependencyStatus outcome) {
      answeredOn = std::this_thread::get_id();
      // The callback runs on another thread, so it posts the write to `seen` instead of making it
      // directly; the main thread then reads that string without a race.
      run.sdk.HandOff().Post([&seen, outcome] { seen = AnalyticsDependencyStatusName(outcome); });
    });
    // Sixteen frames of 1/64 s add up to exactly the 0.25 s latency, yet nothing may be visible;
    // the single frame after them delivers the posted result.
    run.world.StepFrames(16, 1.0 / 64.0);
    EXPECT_TRUE(seen.empty());
    run.world.StepFrames(1, 1.0 / 64.0);
    EXPECT_EQ(seen, AnalyticsDependencyStatusName(status));
    EXPECT_NE(answeredOn, main);
    EXPECT_EQ(run.sdk.Dump()["analyticsDependencyStatus"], AnalyticsDependencyStatusName(status));
  }
}

TEST(Analytics, BadNamesAreDroppedAndValuesKeptInBounds) {
  TempFolder folder;
  GameRun run(folder.Path());
  LogCapture log;
  // One name per rule: empty, leading digit, hyphen, refused prefix, 41 letters, and a non-ASCII
  // letter.
  const std::string bad[] = {"", "1level", "level-start", "firebase_x", std::string(41, 'a'), "caf\xC3\xA9"};
  for (const std::string& name : bad) EXPECT_FALSE(run.analytics().LogEvent(name)) << name;
  // A valid event name does not help: one bad parameter name drops the whole event.
  EXPECT_FALSE(run.analytics().LogEvent("ok_event", "bad name", std::int64_t{1}));
  run.world.Step(1.0 / 64.0);
  // Six bad event names plus one bad parameter name make seven messages.
  EXPECT_EQ(log.Count("Analytics: event"), 7);

  // The 500 letters are cut to 100 plus three dots; the newline lies beyond the cut, so no trace
  // of it remains.
  EXPECT_TRUE(run.analytics().LogEvent("ok_event", "text", std::string(500, 'x') + "\n"));
  // JSON cannot express NaN, so the event is kept with 0.0 in its place.
  EXPECT_TRUE(run.analytics().LogEvent("ok_event", "number", std::nan("")));
  const std::vector<AnalyticsEvent> events = run.analytics().QueuedEvents();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(std::get<std::string>(events[0].parameters[0].value), std::string(100, 'x') + "...");
  EXPECT_EQ(std::get<double>(events[1].parameters[0].value), 0.0);
}

TEST(Analytics, AnUnreadableQueueIsMovedAsideAndAFreshOneStarted) {
  TempFolder folder;
  const std::filesystem::path file = folder.Path() / AnalyticsQueue::kFileName;
  // The temporary stream closes at the end of the statement, which puts the text on disk before
  // anything reads it.
  std::ofstream(file, std::ios::binary) << "this is not a database, it is a text file that is long enough";
  LogCapture log;
  std::vector<AnalyticsEvent> listed;
  std::string error;
  EXPECT_FALSE(AnalyticsQueue::ReadFolder(folder.Path(), listed, error));
  EXPECT_NE(error.find(AnalyticsQueue::kFileName), std::string::npos);

  GameRun run(folder.Path());
  EXPECT_TRUE(run.analytics().LogEvent("game_start"));
  // Recovery must end with a file-backed queue, not with the fallback that keeps events in memory.
  EXPECT_FALSE(run.analytics().Queue().InMemory());
  EXPECT_TRUE(std::filesystem::exists(file.string() + ".corrupt-1"));
  EXPECT_TRUE(log.Contains("moved it to"));
  EXPECT_EQ(run.analytics().QueuedEvents().size(), 1u);
}

TEST(Analytics, WithoutAUsableFolderEventsStayInMemory) {
  TempFolder folder;
  const std::filesystem::path blocker = folder.Path() / "file";
  std::ofstream(blocker) << "x";
  LogCapture log;
  GameRun run(blocker / "sub");  // a folder below a file cannot be made
  EXPECT_TRUE(run.analytics().Queue().InMemory());
  EXPECT_TRUE(run.analytics().LogEvent("game_start"));
  EXPECT_EQ(run.analytics().QueuedEvents().size(), 1u);
  EXPECT_TRUE(log.Contains("events are kept in memory only"));
}

TEST(Analytics, TheQueueKeepsTheNewestEvents) {
  TempFolder folder;
  GameRun run(folder.Path());
  // Logs five more than the limit, numbered from 0. Events 0 to 4 fall out, so the oldest one left
  // carries 5.
  for (std::int64_t i = 0; i < AnalyticsQueue::kMaxEvents + 5; ++i) run.analytics().LogEvent("tick", "n", i);
  const std::vector<AnalyticsEvent> events = run.analytics().QueuedEvents();
  ASSERT_EQ(static_cast<std::int64_t>(events.size()), AnalyticsQueue::kMaxEvents);
  EXPECT_EQ(std::get<std::int64_t>(events.front().parameters[0].value), 5);
}

}  // namespace prowl::test
