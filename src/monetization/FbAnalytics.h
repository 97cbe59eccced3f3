#pragma once
// Reports game events to the analytics service. When it starts it becomes
// its world's live analytics component (`f_base`), asks the service to check
// its dependencies and, once they are available, reports the start of the
// game.
// The mission director reports successes and retries through it
// (AnalyticsReporter); the other reports are for the scene content.

#include <cstdint>
#include <string>
#include <vector>

#include "game/AnalyticsReporter.h"
#include "platform/core/Component.h"
#include "platform/sdk/AnalyticsService.h"

namespace prowl {

class FbAnalytics : public Component, public AnalyticsReporter {
  PROWL_COMPONENT(FbAnalytics, Component)
 public:
  static constexpr const char* EVENT_AD_REWARD_PROMPT = "ad_reward_prompt";
  static constexpr const char* EVENT_AD_REWARD_IMPRESSION = "ad_reward_impression";
  static constexpr const char* EVENT_LEVEL_FAIL = "level_fail";
  static constexpr const char* EVENT_LEVEL_SUCCESS = "level_success";
  static constexpr const char* EVENT_LEVEL_WRONG_ANSWER = "level_wrong_answer";
  static constexpr const char* EVENT_GAME_START = "game_start";
  static constexpr const char* EVENT_GAME_COMPLETE = "game_complete";
  static constexpr const char* PARAM_AD_UNIT_ID = "ad_unit_id";
  static constexpr const char* PARAM_ELAPSED_TIME_SEC = "elapsed_time_sec";
  static constexpr const char* PARAM_HINT_USED = "hint_used";
  static constexpr const char* PARAM_Score = "Score";
  static constexpr const char* PARAM_NUMBER_OF_CORRECT_ANSWERS = "number_of_correct_answers";
  static constexpr const char* SCREEN_MAIN = "main";
  static constexpr const char* SCREEN_GAME = "game";

  // The dependency check's outcome, Available (0) until it answers.
  AnalyticsDependencyStatus dependencyStatus = AnalyticsDependencyStatus::Available;
  // Created empty; nothing reads or fills it.
  std::vector<std::string> EventQueue;

  void Start() override;

  void LogGameStart();
  void LogLevelStart(std::string levelName);
  void LogLevelWrongAnswer(std::string levelName);
  void LogAdRewardPrompt(std::string adUnitId);
  void LogAdRewardImpression(std::string adUnitId);
  void LogLevelSuccess(std::string levelName, int64_t score) override;
  void LogLevelFail(std::string levelName, int64_t score) override;
  void LogGameComplete(int numberOfCorrectAnswers);
  void SetScreenName(std::string screenName);
  // Loads the scene of build index 1.
  void next();

  static void Register(TypeBuilder<FbAnalytics>& t);

 private:
  void DependenciesChecked(AnalyticsDependencyStatus status);
  AnalyticsService& Service();
};

}  // namespace prowl
