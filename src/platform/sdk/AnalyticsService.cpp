/*
 * Checks analytics events, trims them and puts them in the queue, and answers a simulated
 * dependency check. The shorter LogEvent overloads wrap their value in a parameter list and end in
 * the vector overload, which does the checking, stamps time and current screen, appends to the
 * queue and then tells the recorder. The dependency check is posted to the service's own thread
 * and answers there with the configured status. The mutex guards only the current screen, which
 * SetCurrentScreen writes and LogEvent reads.
 */
#include "platform/sdk/AnalyticsService.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>

#include "platform/sdk/SdkServices.h"
#include "platform/sdk/SdkText.h"

namespace prowl {

namespace {
// Indexed by the enum's value, so the order must follow AnalyticsDependencyStatus; both the lookup
// and the parser rely on it.
constexpr std::array kStatusNames = {"Available",           "UnavailableDisabled",   "UnavailableInvalid",
                                     "UnavailableMissing",  "UnavailablePermission", "UnavailableUpdaterequired",
                                     "UnavailableUpdating", "UnavailableOther"};
}  // namespace

const char* AnalyticsDependencyStatusName(AnalyticsDependencyStatus status) {
  const auto index = static_cast<std::size_t>(status);
  // A negative value turns into a huge index in the cast, so one comparison catches both ends.
  return index < kStatusNames.size() ? kStatusNames[index] : "UnavailableOther";
}

bool ParseAnalyticsDependencyStatus(const std::string& name, AnalyticsDependencyStatus& status) {
  auto it = std::find(kStatusNames.begin(), kStatusNames.end(), name);
  if (it == kStatusNames.end()) return false;
  // The position in the table is the enum value: "UnavailableInvalid" is at index 2 and so gives
  // 2. On an unknown name `status` is left as it was.
  status = static_cast<AnalyticsDependencyStatus>(it - kStatusNames.begin());
  return true;
}

// The result is the tail of a log sentence ("... dropped: the name must start with a letter"), so
// new messages must read on from there.
std::string AnalyticsService::CheckName(const std::string& name) {
  if (name.empty() || name.size() > kMaxNameLength) return "must be 1 to 40 characters";
  if (!std::isalpha(static_cast<unsigned char>(name.front()))) return "must start with a letter";
  const bool plain = std::all_of(name.begin(), name.end(), [](char c) {
    const auto u = static_cast<unsigned char>(c);
    // The 0x80 test keeps out letters a locale might add, and the unsigned cast is needed because
    // isalnum is undefined for negative chars.
    return u < 0x80 && (std::isalnum(u) || c == '_');
  });
  if (!plain) return "may hold only letters, digits and underscores";
  for (const char* reserved : {"firebase_", "google_", "ga_"}) {
    if (name.starts_with(reserved)) return std::string("uses the reserved prefix ") + reserved;
  }
  return {};
}

AnalyticsService::AnalyticsService(SdkServices& sdk, AnalyticsSettings settings, const std::filesystem::path& folder)
    : sdk_(sdk),
      settings_(settings),
      queue_(folder.empty() ? std::make_unique<AnalyticsQueue>() : std::make_unique<AnalyticsQueue>(folder)),
      thread_("analytics", sdk.Clock()) {}

// Stopped before the members go, as a posted check reaches sdk_ through `this`.
AnalyticsService::~AnalyticsService() { thread_.Stop(); }

void AnalyticsService::CheckAndFixDependenciesAsync(std::function<void(AnalyticsDependencyStatus)> continuation) {
  const AnalyticsDependencyStatus status = settings_.dependencyStatus;
  // Set before the post, so that "checking" cannot overwrite the answer even when the latency is
  // 0.
  sdk_.Recorder().SetValue("analyticsDependencyStatus", "checking");
  thread_.Post(sdk_.Clock().Now() + settings_.checkLatency, [this, status, continuation = std::move(continuation)] {
    sdk_.Recorder().SetValue("analyticsDependencyStatus", AnalyticsDependencyStatusName(status));
    if (continuation) continuation(status);
  });
}

bool AnalyticsService::LogEvent(const std::string& name) { return LogEvent(name, std::vector<AnalyticsParameter>{}); }

bool AnalyticsService::LogEvent(const std::string& name, const std::string& parameterName, const std::string& value) {
  return LogEvent(name, {{parameterName, value}});
}

bool AnalyticsService::LogEvent(const std::string& name, const std::string& parameterName, const char* value) {
  // A null pointer is logged as empty text; building a std::string from it would be undefined.
  return LogEvent(name, parameterName, std::string(value ? value : ""));
}

bool AnalyticsService::LogEvent(const std::string& name, const std::string& parameterName, std::int64_t value) {
  return LogEvent(name, {{parameterName, value}});
}

bool AnalyticsService::LogEvent(const std::string& name, const std::string& parameterName, double value) {
  return LogEvent(name, {{parameterName, value}});
}

bool AnalyticsService::LogEvent(const std::string& name, std::vector<AnalyticsParameter> parameters) {
  if (std::string problem = CheckName(name); !problem.empty()) {
    sdk_.LogLine("Analytics: event \"" + PrintableText(name, 64) + "\" dropped: the name " + problem);
    return false;
  }
  AnalyticsEvent event;
  event.name = name;
  event.at = sdk_.Clock().Now();
  event.screen = CurrentScreen();
  // Every parameter is checked before the list is cut, so a bad name in 26th place still drops the
  // whole event.
  for (AnalyticsParameter& parameter : parameters) {
    if (std::string problem = CheckName(parameter.name); !problem.empty()) {
      sdk_.LogLine("Analytics: event \"" + name + "\" dropped: parameter \"" + PrintableText(parameter.name, 64) +
                   "\" " + problem);
      return false;
    }
    if (auto* text = std::get_if<std::string>(&parameter.value)) *text = PrintableText(*text, kMaxTextValueLength);
    // JSON has no NaN or infinity; the service would not report one either.
    if (auto* number = std::get_if<double>(&parameter.value); number && !std::isfinite(*number)) *number = 0.0;
  }
  if (parameters.size() > kMaxParameters) {
    sdk_.LogLine("Analytics: event \"" + name + "\" keeps its first 25 parameters");
    parameters.resize(kMaxParameters);
  }
  event.parameters = std::move(parameters);
  // Append fills in id and session, so the JSON for the recorder must be made after it; an event
  // that was not stored is not recorded.
  if (!queue_->Append(event)) return false;
  sdk_.Recorder().Add("analyticsEvents", event.ToJson());
  return true;
}

void AnalyticsService::SetCurrentScreen(const std::string& screenName, const std::string& screenClass) {
  // Cleaned before the lock is taken, which then covers just the assignment.
  const std::string screen = PrintableText(screenName, kMaxTextValueLength);
  {
    std::lock_guard<std::mutex> lock(mutex_);
    screen_ = screen;
  }
  sdk_.Recorder().SetValue("analyticsScreen", {{"name", screen}, {"class", PrintableText(screenClass, 100)}});
}

std::string AnalyticsService::CurrentScreen() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return screen_;
}

}  // namespace prowl
