#pragma once
// AppLovin (stand-in): the SDK's one object, sdk.GetAppLovin(). Interstitials
// are preloaded per zone (an empty zone id is the default zone) and shown
// once each; the SDK loads nothing by itself.
//
// The SDK reports to a listener object by name: its components receive the
// message "onAppLovinEventReceived" with "LOADEDINTER", "LOADINTERFAILED",
// "DISPLAYEDINTER", "CLICKED" or "HIDDENINTER", on the main thread.

#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "platform/sdk/SimulatedAd.h"

namespace prowl {

class AppLovin {
 public:
  explicit AppLovin(SdkServices& sdk);
  ~AppLovin();
  AppLovin(const AppLovin&) = delete;
  AppLovin& operator=(const AppLovin&) = delete;

  // Main thread (all of these).
  void SetSdkKey(const std::string& key);
  // Needs an SDK key; a repeated call does nothing more.
  void InitializeSdk();
  bool IsInitialized() const { return initialized_; }
  void SetUnityAdListener(std::string objectName);
  void PreloadInterstitial(const std::string& zoneId = {});
  bool HasPreloadedInterstitial(const std::string& zoneId = {}) const;
  void ShowInterstitial(const std::string& zoneId = {});

 private:
  SimulatedAd& Zone(const std::string& zoneId);
  void Notify(std::string event);

  SdkServices& sdk_;
  std::string sdkKey_;
  bool initialized_ = false;
  std::shared_ptr<std::string> listener_ = std::make_shared<std::string>();  // main thread only
  std::map<std::string, std::unique_ptr<SimulatedAd>> zones_;
};

}  // namespace prowl
