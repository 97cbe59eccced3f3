#pragma once
// The analytics component (FbAnalytics) as the mission director sees it.

#include <cstdint>
#include <string>

namespace prowl {

class AnalyticsReporter {
 public:
  static constexpr const char* kPartnerName = "analytics";

  // "level_success" / "level_fail" with the level name ("Level" + index) and "Score".
  virtual void LogLevelSuccess(std::string levelName, int64_t score) = 0;
  virtual void LogLevelFail(std::string levelName, int64_t score) = 0;

 protected:
  ~AnalyticsReporter() = default;
};

}  // namespace prowl
