#pragma once
// The part every full-screen ad object of the stand-ins shares (AdMob
// interstitials and rewarded videos, Audience Network interstitials and
// rewarded videos): at most one ad loaded, a newer load supersedes an older
// one, a shown ad is used up, and nothing is reported after Destroy.
//
// The SDK classes wrap it and turn its answers into their own events.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/sdk/SdkServices.h"

namespace prowl {

class SimulatedAd {
 public:
  SimulatedAd(SdkServices& sdk, std::string networkKey, AdFormat format);

  // Any thread. `loaded` or `failed(message)` runs on the network's thread,
  // unless a newer load or Destroy came first. `details` go into the record.
  void Load(const std::string& id, bool testRequested, std::function<void()> loaded,
            std::function<void(const std::string&)> failed, const nlohmann::json& details = {});
  bool IsLoaded() const { return state_->loaded.load(); }
  // Main thread. Puts the loaded ad on screen (it is then used up); the
  // callbacks run on the network's thread and stop at Destroy. False, with
  // nothing shown, when no ad is loaded, after Destroy, or when the screen
  // is taken.
  bool Show(AdPresentation presentation);
  // Any thread; idempotent.
  void Destroy();
  bool Destroyed() const { return state_->destroyed.load(); }
  SdkServices& Sdk() { return sdk_; }

 private:
  struct State {
    std::atomic<bool> loaded{false};
    std::atomic<bool> destroyed{false};
    std::atomic<bool> test{false};
    std::atomic<std::uint64_t> serial{0};
    std::mutex mutex;
    std::string id;  // of the latest load asked for
  };

  SdkServices& sdk_;
  SimulatedAdNetwork& network_;
  AdFormat format_;
  std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace prowl
