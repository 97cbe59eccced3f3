/*
 * Keeps one ad object per zone and turns its callbacks into named messages for a listener object.
 * Initialisation needs a valid key, and preloading needs initialisation; showing needs a zone that
 * was preloaded. Ad callbacks go through Notify, which posts to the main thread, where the
 * listener is looked up by name.
 */
#include "platform/sdk/AppLovin.h"

#include "platform/core/World.h"
#include "platform/sdk/SdkText.h"

namespace prowl {

AppLovin::AppLovin(SdkServices& sdk) : sdk_(sdk) {}

AppLovin::~AppLovin() {
  // The load and show callbacks hold `this`, so the ads are destroyed while the object is still
  // whole.
  for (auto& [zone, ad] : zones_) ad->Destroy();
}

void AppLovin::SetSdkKey(const std::string& key) { sdkKey_ = key; }

void AppLovin::InitializeSdk() {
  if (initialized_) return;
  if (std::string problem = SimulatedAdNetwork::CheckId(sdkKey_); !problem.empty()) {
    sdk_.LogLine("AppLovin: initialisation failed: SDK key: " + problem);
    // The flag stays false here, so the game can set another key and call again.
    return;
  }
  initialized_ = true;
  sdk_.Recorder().SetValue("appLovin", {{"sdkKey", PrintableText(sdkKey_)}});
}

// The shared string is changed in place, so messages already posted go to the new listener.
void AppLovin::SetUnityAdListener(std::string objectName) { *listener_ = std::move(objectName); }

SimulatedAd& AppLovin::Zone(const std::string& zoneId) {
  auto& ad = zones_[zoneId];
  // The map lookup leaves a null entry for a new zone, which is filled once and then reused.
  if (!ad) ad = std::make_unique<SimulatedAd>(sdk_, "applovin", AdFormat::Interstitial);
  return *ad;
}

// Network thread: the listener hears of it on the main thread.
void AppLovin::Notify(std::string event) {
  // The task captures the world and the shared listener name instead of `this`, so it does not
  // depend on this object when it runs. An unset name or a missing scene object drops the message.
  sdk_.HandOff().Post([&world = sdk_.GetWorld(), listener = listener_, event = std::move(event)] {
    if (listener->empty()) return;
    if (SceneObject* receiver = world.Find(*listener)) receiver->SendMessage("onAppLovinEventReceived", event);
  });
}

void AppLovin::PreloadInterstitial(const std::string& zoneId) {
  if (!initialized_) {
    sdk_.LogLine("AppLovin: preload before the SDK was initialised; ignored");
    return;
  }
  // Only the ad unit gets the name "default"; the map key stays the empty id, which the other
  // methods look up.
  const std::string unit = zoneId.empty() ? "default" : zoneId;
  Zone(zoneId).Load(
      unit, false, [this] { Notify("LOADEDINTER"); }, [this](const std::string&) { Notify("LOADINTERFAILED"); },
      {{"sdkKey", PrintableText(sdkKey_)}});
}

bool AppLovin::HasPreloadedInterstitial(const std::string& zoneId) const {
  auto it = zones_.find(zoneId);
  return it != zones_.end() && it->second->IsLoaded();
}

void AppLovin::ShowInterstitial(const std::string& zoneId) {
  auto it = zones_.find(zoneId);
  AdPresentation presentation;
  presentation.opened = [this] { Notify("DISPLAYEDINTER"); };
  presentation.clicked = [this] { Notify("CLICKED"); };
  presentation.closed = [this](bool) { Notify("HIDDENINTER"); };
  // An unknown zone stops the test before Show, so no ad is created just to be refused.
  if (it == zones_.end() || !it->second->Show(std::move(presentation))) {
    sdk_.LogLine("AppLovin: no preloaded interstitial to show");
  }
}

}  // namespace prowl
