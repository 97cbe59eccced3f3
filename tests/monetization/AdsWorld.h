#pragma once
// A headless world stepped at 1/64 s with the ad sequencer on its kept root
// "Monetization", the SDK stand-ins on the simulated clock (every load fills
// after 0.25 s, every full-screen ad runs 1 s) and the store in memory.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "monetization/AdRunState.h"
#include "monetization/AdsSequence.h"
#include "platform/core/World.h"
#include "platform/prefs/Prefs.h"
#include "platform/sdk/SdkServices.h"

namespace prowl::test {

using Strings = std::vector<std::string>;
using Json = nlohmann::json;

inline constexpr double kFrame = 1.0 / 64.0;

class AdsWorld : public ::testing::Test {
 protected:
  AdsWorld() {
    world.Provide(store);
    for (auto& [key, network] : settings.ads.networks) {
      network.fillRate = 1.0;
      network.loadLatency = 0.25;  // 16 frames
      network.showSeconds = 1.0;
    }
  }

  // The sequencer, started (its adapters made) after one frame.
  AdsSequence& StartSequencer(bool testAds = false) {
    sdk.Configure(settings);
    ads = &world.CreateObject("Monetization").AddComponent<AdsSequence>();
    ads->Test_Ads = testAds;
    Step();
    return *ads;
  }

  // An id list of the remote document: position i holds ids[i] ("" when unset).
  static Strings Ids(std::initializer_list<std::pair<int, std::string>> given) {
    Strings ids(AdNetworkIDs::kRememberedIds);
    for (const auto& [index, id] : given) ids[static_cast<size_t>(index)] = id;
    return ids;
  }
  // Every network set up (Vungle and Chartboost have no set-up).
  static Strings AllIds() {
    return Ids({{0, "admob-inter"},
                {1, "admob-rew"},
                {2, "admob-banner"},
                {4, "applovin-key"},
                {5, "engine-game"},
                {7, "fb-inter"},
                {8, "fb-rew"}});
  }

  // The ad side's run state of this world: markers, network flag, live sequencer.
  AdRunState& Shared() { return AdRunState::Of(world); }
  AdNetworkSettings& Network(const std::string& key) { return settings.ads.networks.at(key); }
  void Step(int frames = 1) { world.StepFrames(frames, kFrame); }
  // Long enough for a load to be answered and heard (0.25 s and a frame).
  void WaitForLoads() { Step(18); }
  // Long enough for a shown ad to run to its end, close and be heard of.
  void AdRuns() { Step(70); }

  Json Sdk() const { return sdk.Dump(); }
  Json Loads(const std::string& network, const std::string& format) const {
    Json found = Json::array();
    const Json dump = sdk.Dump();
    for (const Json& load : dump["adLoads"]) {
      if (load["network"] == network && load["format"] == format) found.push_back(load);
    }
    return found;
  }
  // The networks of the full-screen ads shown so far, in order.
  Strings Shown() const {
    Strings networks;
    const Json dump = sdk.Dump();
    for (const Json& show : dump["adShows"]) {
      if (show["outcome"] != "refused") networks.push_back(show["network"]);
    }
    return networks;
  }

  Prefs store;  // in memory
  World world{7};
  SdkServices& sdk = SdkServices::Of(world);
  SdkSettings settings;
  AdsSequence* ads = nullptr;
};

}  // namespace prowl::test
