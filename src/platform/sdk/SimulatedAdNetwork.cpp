/*
 * Decides the outcome of an ad load at the moment it is requested and delivers it later.
 * RequestLoad classifies the request, draws the result through Decide, records a pending entry,
 * then posts work that completes the entry and runs the callback. The settings, random source and
 * load counter share one mutex, which is taken briefly in separate steps, so new settings can take
 * effect between two steps of one request.
 */
#include "platform/sdk/SimulatedAdNetwork.h"

#include <algorithm>

#include "platform/sdk/SdkRecorder.h"
#include "platform/sdk/SdkText.h"

namespace prowl {

namespace {
// Folding the key into the seed gives networks with different keys their own draw sequences under
// one shared seed.
std::uint64_t Mix(std::uint64_t seed, const std::string& key) {
  std::uint64_t hash = 1469598103934665603ull;  // FNV-1a
  // The cast keeps bytes above 127 from being sign-extended, which would make the hash depend on
  // whether char is signed.
  for (char c : key) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  return seed ^ hash;
}
}  // namespace

const char* AdFormatName(AdFormat format) {
  switch (format) {
    case AdFormat::Interstitial: return "interstitial";
    case AdFormat::RewardedVideo: return "rewardedVideo";
    case AdFormat::Banner: return "banner";
  }
  return "interstitial";
}

// Members initialise in declaration order, so key_ is ready for random_ and thread_, which must
// not read the moved-from parameter. The thread comes last, when all the state its work uses
// exists.
SimulatedAdNetwork::SimulatedAdNetwork(std::string key, AdNetworkSettings settings, const SdkClock& clock,
                                       SdkRecorder& recorder, std::uint64_t seed)
    : key_(std::move(key)),
      clock_(clock),
      recorder_(recorder),
      settings_(std::move(settings)),
      random_(Mix(seed, key_)),
      thread_(key_, clock) {}

AdNetworkSettings SimulatedAdNetwork::Settings() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return settings_;
}

// Loads already decided keep their answer and due time.
void SimulatedAdNetwork::SetSettings(AdNetworkSettings settings) {
  std::lock_guard<std::mutex> lock(mutex_);
  settings_ = std::move(settings);
}

std::string SimulatedAdNetwork::CheckId(const std::string& id) {
  if (id.empty()) return "Invalid ad unit id: empty";
  // The limit is in bytes, not characters: 256 pass, 257 fail.
  if (id.size() > kMaxIdBytes) return "Invalid ad unit id: longer than " + std::to_string(kMaxIdBytes) + " bytes";
  if (!IsPrintableText(id) || id.find_first_of(" \t") != std::string::npos) {
    return "Invalid ad unit id: unprintable characters";
  }
  return {};
}

bool SimulatedAdNetwork::IsTestRequest(const std::string& id, bool testRequested) const {
  std::lock_guard<std::mutex> lock(mutex_);
  if (settings_.testMode || testRequested) return true;
  const bool testUnit = std::any_of(settings_.testUnits.begin(), settings_.testUnits.end(),
                                    [&](const auto& unit) { return unit.second == id; });
  // Empty prefixes are skipped because every id starts with an empty string, which would turn all
  // requests into test requests.
  const bool testPrefix =
      std::any_of(settings_.testPlacementPrefixes.begin(), settings_.testPlacementPrefixes.end(),
                  [&](const std::string& prefix) { return !prefix.empty() && id.starts_with(prefix); });
  return testUnit || testPrefix;
}

AdLoadAnswer SimulatedAdNetwork::Decide(const std::string& id, bool test) {
  AdLoadAnswer answer;
  answer.test = test;
  // A rejected id returns before the counter and the draws, so it neither uses up a forced failure
  // nor shifts later answers.
  if (std::string problem = CheckId(id); !problem.empty()) {
    answer.message = std::move(problem);
    return answer;
  }
  std::lock_guard<std::mutex> lock(mutex_);
  const int index = loadsDecided_++;
  // Every load draws twice, whatever it needs, so one setting change does
  // not shift the answers of the loads after it.
  const float fillDraw = random_.Value();
  const int messageDraw = random_.Range(0, static_cast<int>(settings_.failureMessages.size()));
  const double rate = test ? settings_.testFillRate : settings_.fillRate;
  // The index counts from 0: with failFirstLoads at 2, loads 0 and 1 fail and load 2 is the first
  // that can fill. A draw of 0.25 fills at a rate of 0.5.
  answer.filled = index >= settings_.failFirstLoads && fillDraw < rate;
  if (!answer.filled) {
    answer.message = settings_.failureMessages.empty() ? "No fill" : settings_.failureMessages[messageDraw];
  }
  return answer;
}

void SimulatedAdNetwork::RequestLoad(AdFormat format, const std::string& id, bool testRequested,
                                     std::function<void(const AdLoadAnswer&)> answer, const nlohmann::json& details) {
  // Both calls lock the non-recursive mutex themselves, so it must not be held here.
  const bool test = IsTestRequest(id, testRequested);
  AdLoadAnswer decided = Decide(id, test);
  const double now = clock_.Now();
  nlohmann::json entry = {{"network", key_},           {"format", AdFormatName(format)},
                          {"unit", PrintableText(id)}, {"test", test},
                          {"requestedAt", now},        {"result", "pending"}};
  if (details.is_object() && !details.empty()) entry["request"] = details;
  // Added before posting, so the work has an entry to update. If the thread stops first, the work
  // is dropped and the entry stays pending.
  const std::size_t record = recorder_.Add("adLoads", std::move(entry));
  const double latency = Settings().loadLatency;
  // A request at 10 s with a latency of 0.5 s is due at 10.5 s; answeredAt reads the clock again
  // when the work runs.
  thread_.Post(now + latency, [this, record, decided = std::move(decided), answer = std::move(answer)] {
    recorder_.Update("adLoads", record,
                     {{"result", decided.filled ? "loaded" : "failed"},
                      {"message", PrintableText(decided.message)},
                      {"answeredAt", clock_.Now()}});
    if (answer) answer(decided);
  });
}

}  // namespace prowl
