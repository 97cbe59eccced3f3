/*
 * Turns game events into calls on the world's analytics service, with one method for each kind of
 * report. Start publishes the component and begins an asynchronous dependency check, whose answer
 * arrives in DependenciesChecked and leads to the game start event. The other reports go straight
 * to the service when called and do not consult `dependencyStatus`.
 */
#include "monetization/FbAnalytics.h"

#include "game/SharedInstance.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneManager.h"
#include "platform/sdk/SdkServices.h"

namespace prowl {

void FbAnalytics::Start() {
  // The latest component to start takes the place of an earlier one.
  SharedInstance<FbAnalytics>::Of(GetWorld()) = this;
  SdkServices& sdk = SdkServices::Of(GetWorld());
  // The answer may come after this component is gone, so the callback holds a Ref and tests it
  // instead of using `this`.
  Ref<FbAnalytics> self = this;
  sdk.Analytics().CheckAndFixDependenciesAsync(
      sdk.HandOff().Wrap<AnalyticsDependencyStatus>([self](AnalyticsDependencyStatus status) {
        if (FbAnalytics* analytics = self.Get()) analytics->DependenciesChecked(status);
      }));
}

void FbAnalytics::DependenciesChecked(AnalyticsDependencyStatus status) {
  // Stored before the test, so a failed status can be read afterwards too.
  dependencyStatus = status;
  if (status != AnalyticsDependencyStatus::Available) {
    LogError("Could not resolve all Firebase dependencies: ", AnalyticsDependencyStatusName(status));
    // Only the automatic game start report is skipped here; nothing retries the check.
    return;
  }
  Log("All Firebase dependencies: ", AnalyticsDependencyStatusName(status));
  LogGameStart();
}

// Looked up at each call, so no reference to the service is kept in the component.
AnalyticsService& FbAnalytics::Service() { return SdkServices::Of(GetWorld()).Analytics(); }

void FbAnalytics::LogGameStart() { Service().LogEvent(EVENT_GAME_START); }

void FbAnalytics::LogLevelStart(std::string levelName) {
  Service().LogEvent(AnalyticsService::kEventLevelStart, AnalyticsService::kParameterLevelName, levelName);
}

void FbAnalytics::LogLevelWrongAnswer(std::string levelName) {
  Service().LogEvent(EVENT_LEVEL_WRONG_ANSWER, AnalyticsService::kParameterLevelName, levelName);
}

void FbAnalytics::LogAdRewardPrompt(std::string adUnitId) {
  Service().LogEvent(EVENT_AD_REWARD_PROMPT, PARAM_AD_UNIT_ID, adUnitId);
}

void FbAnalytics::LogAdRewardImpression(std::string adUnitId) {
  Service().LogEvent(EVENT_AD_REWARD_IMPRESSION, PARAM_AD_UNIT_ID, adUnitId);
}

void FbAnalytics::LogLevelSuccess(std::string levelName, int64_t score) {
  // Two parameters of different types, text and integer, go in one list; the name is the method's
  // own copy and can be moved into it.
  Service().LogEvent(EVENT_LEVEL_SUCCESS,
                     {{AnalyticsService::kParameterLevelName, std::move(levelName)}, {PARAM_Score, score}});
}

void FbAnalytics::LogLevelFail(std::string levelName, int64_t score) {
  Service().LogEvent(EVENT_LEVEL_FAIL,
                     {{AnalyticsService::kParameterLevelName, std::move(levelName)}, {PARAM_Score, score}});
}

void FbAnalytics::LogGameComplete(int numberOfCorrectAnswers) {
  // Widened explicitly so that the value goes out as a 64-bit integer, like the scores.
  Service().LogEvent(EVENT_GAME_COMPLETE, PARAM_NUMBER_OF_CORRECT_ANSWERS, std::int64_t{numberOfCorrectAnswers});
}

void FbAnalytics::SetScreenName(std::string screenName) { Service().SetCurrentScreen(screenName, ""); }

void FbAnalytics::next() { SceneManager::Of(GetWorld()).LoadScene(1); }

void FbAnalytics::Register(TypeBuilder<FbAnalytics>& t) {
  // Only these three are registered by name; the reports that take a level name, ad unit or screen
  // name are reached from C++ alone as far as this table goes.
  t.Method("LogGameStart", &FbAnalytics::LogGameStart)
      .Method("LogGameComplete", &FbAnalytics::LogGameComplete)
      .Method("next", &FbAnalytics::next);
}

PROWL_REGISTER_COMPONENT(FbAnalytics);

}  // namespace prowl
