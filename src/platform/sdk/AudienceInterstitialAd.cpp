/*
 * Wraps a single simulated ad and forwards its load and show callbacks to events the game
 * subscribes to. The callbacks share ownership of the event block instead of holding `this`, so a
 * late one still finds valid memory. Dispose ends both the ad and the subscriptions.
 */
#include "platform/sdk/AudienceInterstitialAd.h"

#include "platform/core/SceneObject.h"

namespace prowl {

void AudienceInterstitialAd::Events::Clear() {
  didLoad.Clear();
  didFailWithError.Clear();
  willLogImpression.Clear();
  didClick.Clear();
  didClose.Clear();
}

AudienceInterstitialAd::AudienceInterstitialAd(SdkServices& sdk, std::string placementId)
    : sdk_(sdk), placementId_(std::move(placementId)), ad_(sdk, "audience", AdFormat::Interstitial) {}

AudienceInterstitialAd::~AudienceInterstitialAd() { Dispose(); }

// Keeps the path rather than the object, so the receiver need not outlive this call. LoadAd reads
// it, so a later Register affects only the next load.
void AudienceInterstitialAd::Register(const SceneObject& receiver) { receiver_ = receiver.Path(); }

void AudienceInterstitialAd::LoadAd() {
  ad_.Load(
      placementId_, false, [events = events_] { events->didLoad.Raise(); },
      [events = events_](const std::string& error) { events->didFailWithError.Raise(error); },
      receiver_.empty() ? nlohmann::json::object() : nlohmann::json{{"receiver", receiver_}});
}

bool AudienceInterstitialAd::IsValid() const { return ad_.IsLoaded(); }

bool AudienceInterstitialAd::Show() {
  AdPresentation presentation;
  presentation.opened = [events = events_] { events->willLogImpression.Raise(); };
  presentation.clicked = [events = events_] { events->didClick.Raise(); };
  presentation.closed = [events = events_](bool) { events->didClose.Raise(); };
  return ad_.Show(std::move(presentation));
}

// The destructor calls this again after an explicit Dispose, so both steps must bear repeating.
void AudienceInterstitialAd::Dispose() {
  ad_.Destroy();
  events_->Clear();
}

}  // namespace prowl
