#pragma once
// The analytics service (stand-in for Firebase Analytics): sdk.Analytics().
//
// CheckAndFixDependenciesAsync answers, after a short delay and on the
// service's own thread, with the outcome the configuration sets
// ("analytics.dependencyStatus"), so the failure path can be played. Events
// go into the durable queue in the app data folder at once, from any thread.
// As with the real service, names are checked: an event name or parameter
// name must be 1..40 letters, digits or underscores, start with a letter and
// not use a reserved prefix (firebase_, google_, ga_); such an event is
// dropped with a log line. Text values are cut to 100 characters and made
// printable; an event keeps at most 25 parameters.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/sdk/AnalyticsEvent.h"
#include "platform/sdk/AnalyticsQueue.h"
#include "platform/sdk/SdkThread.h"

namespace prowl {

class SdkServices;

// The dependency check's outcome; 0 means the service can be used.
enum class AnalyticsDependencyStatus {
  Available = 0,
  UnavailableDisabled,
  UnavailableInvalid,
  UnavailableMissing,
  UnavailablePermission,
  UnavailableUpdaterequired,
  UnavailableUpdating,
  UnavailableOther,
};
const char* AnalyticsDependencyStatusName(AnalyticsDependencyStatus status);
// False for a name that is none of the above.
bool ParseAnalyticsDependencyStatus(const std::string& name, AnalyticsDependencyStatus& status);

struct AnalyticsSettings {
  AnalyticsDependencyStatus dependencyStatus = AnalyticsDependencyStatus::Available;
  double checkLatency = 0.5;  // (s) until the dependency check answers, >= 0
};

class AnalyticsService {
 public:
  // The service's standard names.
  static constexpr const char* kEventLevelStart = "level_start";
  static constexpr const char* kEventLevelEnd = "level_end";
  static constexpr const char* kParameterLevelName = "level_name";
  static constexpr std::size_t kMaxNameLength = 40;
  static constexpr std::size_t kMaxTextValueLength = 100;
  static constexpr std::size_t kMaxParameters = 25;

  // The queue in `folder` (the app data folder); an empty folder keeps it in memory.
  AnalyticsService(SdkServices& sdk, AnalyticsSettings settings, const std::filesystem::path& folder);
  ~AnalyticsService();
  AnalyticsService(const AnalyticsService&) = delete;
  AnalyticsService& operator=(const AnalyticsService&) = delete;

  // The continuation runs on the service's thread once the check is done.
  void CheckAndFixDependenciesAsync(std::function<void(AnalyticsDependencyStatus)> continuation);

  // Any thread. False when the event was dropped (bad name) or not stored.
  bool LogEvent(const std::string& name);
  bool LogEvent(const std::string& name, const std::string& parameterName, const std::string& value);
  bool LogEvent(const std::string& name, const std::string& parameterName, const char* value);
  bool LogEvent(const std::string& name, const std::string& parameterName, std::int64_t value);
  bool LogEvent(const std::string& name, const std::string& parameterName, double value);
  bool LogEvent(const std::string& name, std::vector<AnalyticsParameter> parameters);

  // The screen later events are logged on; an empty class is allowed.
  void SetCurrentScreen(const std::string& screenName, const std::string& screenClass);
  std::string CurrentScreen() const;

  // Every event in the queue, this run's and earlier runs', oldest first.
  std::vector<AnalyticsEvent> QueuedEvents() const { return queue_->Events(); }
  const AnalyticsQueue& Queue() const { return *queue_; }
  SdkThread& Thread() { return thread_; }

  // Why a name cannot be an event or parameter name; empty when it can.
  static std::string CheckName(const std::string& name);

 private:
  SdkServices& sdk_;
  AnalyticsSettings settings_;
  std::unique_ptr<AnalyticsQueue> queue_;
  mutable std::mutex mutex_;
  std::string screen_;
  SdkThread thread_;
};

}  // namespace prowl
