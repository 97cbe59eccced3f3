/*
 * Keeps the state of one full-screen ad from load to show. Load asks the network, whose answer
 * sets the loaded flag on the network's thread; Show clears the flag and hands the ad to
 * SdkServices::Present. The callbacks hold the shared state, not this object, and check it before
 * they report.
 */
#include "platform/sdk/SimulatedAd.h"

namespace prowl {

SimulatedAd::SimulatedAd(SdkServices& sdk, std::string networkKey, AdFormat format)
    : sdk_(sdk), network_(sdk.Network(networkKey)), format_(format) {}

void SimulatedAd::Load(const std::string& id, bool testRequested, std::function<void()> loaded,
                       std::function<void(const std::string&)> failed, const nlohmann::json& details) {
  if (state_->destroyed) return;
  // If load 1 is answered after load 2 was asked for, its answer finds serial 2 and is dropped.
  const std::uint64_t serial = ++state_->serial;
  state_->loaded = false;
  {
    std::lock_guard<std::mutex> lock(state_->mutex);
    state_->id = id;
  }
  network_.RequestLoad(
      format_, id, testRequested,
      [state = state_, serial, loaded = std::move(loaded), failed = std::move(failed)](const AdLoadAnswer& answer) {
        if (state->destroyed || state->serial != serial) return;  // superseded
        state->test = answer.test;
        state->loaded = answer.filled;
        if (answer.filled) {
          if (loaded) loaded();
        } else if (failed) {
          failed(answer.message);
        }
      },
      details);
}

bool SimulatedAd::Show(AdPresentation presentation) {
  if (state_->destroyed || !state_->loaded) return false;
  // Checks for Destroy when the callback runs, not when the ad is shown. An empty callback becomes
  // a wrapper that does nothing.
  auto guard = [state = state_](auto callback) {
    return [state, callback = std::move(callback)](auto... args) {
      if (callback && !state->destroyed) callback(args...);
    };
  };
  presentation.format = format_;
  {
    std::lock_guard<std::mutex> lock(state_->mutex);
    presentation.unit = state_->id;
  }
  presentation.test = state_->test;
  presentation.opened = guard(std::move(presentation.opened));
  presentation.watchedToEnd = guard(std::move(presentation.watchedToEnd));
  presentation.clicked = guard(std::move(presentation.clicked));
  presentation.closed = guard(std::move(presentation.closed));
  state_->loaded = false;
  // A newer load's answer must not mark this shown ad as loaded again.
  ++state_->serial;
  if (sdk_.Present(network_.Key(), std::move(presentation))) return true;
  // Present refused the ad, so it is not used up and a later Show may try again.
  state_->loaded = true;
  return false;
}

void SimulatedAd::Destroy() {
  state_->destroyed = true;
  state_->loaded = false;
}

}  // namespace prowl
