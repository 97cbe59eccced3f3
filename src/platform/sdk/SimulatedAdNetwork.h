#pragma once
// One local ad network standing in for a real one: it answers load requests
// after the configured latency, fills them at the configured rate (drawn
// from its own seeded source, in request order, so runs repeat exactly),
// serves test ads to test requests, and calls back on its own thread.
//
// Unit and placement ids come from the remote document, so they are treated
// as hostile: an empty, overlong or unprintable id fails its load.

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/Random.h"
#include "platform/sdk/AdNetworkSettings.h"
#include "platform/sdk/SdkThread.h"

namespace prowl {

class SdkRecorder;

enum class AdFormat { Interstitial, RewardedVideo, Banner };
// "interstitial", "rewardedVideo", "banner" (also the keys of testUnits).
const char* AdFormatName(AdFormat format);

struct AdLoadAnswer {
  bool filled = false;
  bool test = false;    // a test ad
  std::string message;  // why it failed (empty when filled)
};

class SimulatedAdNetwork {
 public:
  static constexpr std::size_t kMaxIdBytes = 256;

  SimulatedAdNetwork(std::string key, AdNetworkSettings settings, const SdkClock& clock, SdkRecorder& recorder,
                     std::uint64_t seed);

  const std::string& Key() const { return key_; }
  AdNetworkSettings Settings() const;
  void SetSettings(AdNetworkSettings settings);

  // Whether a request for `id` gets test ads: the network is in test mode,
  // the request asks for test ads, or the id is a published test unit or
  // carries a test placement prefix.
  bool IsTestRequest(const std::string& id, bool testRequested) const;

  // Any thread. The answer is decided now; `answer` runs on the network's
  // thread once the latency has passed. `details` (the request's options)
  // go into the record of the load.
  void RequestLoad(AdFormat format, const std::string& id, bool testRequested,
                   std::function<void(const AdLoadAnswer&)> answer, const nlohmann::json& details = {});

  SdkThread& Thread() { return thread_; }
  SdkRecorder& Recorder() { return recorder_; }
  const SdkClock& Clock() const { return clock_; }

  // Empty when `id` may be used, else why not.
  static std::string CheckId(const std::string& id);

 private:
  AdLoadAnswer Decide(const std::string& id, bool test);

  std::string key_;
  const SdkClock& clock_;
  SdkRecorder& recorder_;
  mutable std::mutex mutex_;
  AdNetworkSettings settings_;
  Random random_;
  int loadsDecided_ = 0;
  SdkThread thread_;
};

}  // namespace prowl
