#pragma once
// How one simulated ad network behaves (content/config/adnetworks.json,
// "networks" → one entry per network). Times are unscaled seconds.

#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace prowl {

// What the simulated viewer does with an ad on screen.
enum class AdViewer {
  Watch,       // watches to the end, then closes it
  CloseEarly,  // closes it after `closeAfter` seconds (a rewarded video then earns nothing)
  Manual,      // waits for a click on the close button (a person at the window)
};

struct AdNetworkSettings {
  std::string displayName;                              // shown on the ad ("AdMob")
  double fillRate = 1.0;                                // 0..1, chance that a load fills
  double testFillRate = 1.0;                            // 0..1, the same for test requests
  double loadLatency = 1.0;                             // (s) from a load request to its answer, >= 0
  int failFirstLoads = 0;                               // the first N loads fail whatever the fill rate, >= 0
  std::vector<std::string> failureMessages{"No fill"};  // one is drawn for each failed load
  bool testMode = false;                                // every request from this device is a test request
  double showSeconds = 5.0;                             // (s) length of a full-screen ad, > 0
  AdViewer viewer = AdViewer::Watch;
  double closeAfter = 2.0;  // (s) when a CloseEarly viewer closes, >= 0
  // Ad units (AdMob) that always serve test ads, by format name
  // ("interstitial", "rewardedVideo", "banner"); the game reads them from here.
  std::map<std::string, std::string> testUnits;
  // Placement ids starting with one of these serve test ads (Audience Network).
  std::vector<std::string> testPlacementPrefixes;
  // Placements the network serves (EngineAds); the first is the default one.
  std::vector<std::string> placements;
  std::string rewardType = "coins";  // what a watched rewarded video reports
  double rewardAmount = 1.0;
};

struct AdNetworksSettings {
  // Keys: "admob", "audience", "engineads", "applovin".
  std::map<std::string, AdNetworkSettings> networks;
  std::string houseAdTitle = "Prowl";
  std::string houseAdText = "Hunt. Eat. Grow.";

  // The built-in behaviour, used for every value the configuration leaves out.
  static AdNetworksSettings Defaults();
  // Reads the configuration over the defaults. Each bad value keeps its
  // default and adds a line to `errors` naming the key and the reason;
  // unknown keys are reported the same way (a misspelt key does nothing).
  static AdNetworksSettings FromJson(const nlohmann::json& json, std::vector<std::string>& errors);
};

const char* AdViewerName(AdViewer viewer);

}  // namespace prowl
