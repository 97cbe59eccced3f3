#pragma once
// AppLovin interstitials: set-up gives the SDK its key, starts it, names the
// sequencer's object as the listener of its messages and preloads one
// interstitial, unless one is preloaded or on its way (repeated set-ups
// would otherwise restart it). The SDK loads nothing by itself.

#include <string>

#include "platform/core/TypeRegistry.h"
#include "platform/sdk/AppLovin.h"

namespace prowl {

class AdRunState;

class ApplovinInit {
 public:
  ApplovinInit(SdkServices& sdk, AdRunState& ads) : appLovin_(sdk.GetAppLovin()), ads_(ads) {}

  void initialize(const std::string& id);
  bool ShowInterstitial();
  // The SDK's message to its listener ("LOADEDINTER", "LOADINTERFAILED"...).
  void OnSdkEvent(const std::string& event);

  Json DebugState() const;

 private:
  AppLovin& appLovin_;
  AdRunState& ads_;
  bool preloading_ = false;
};

}  // namespace prowl
