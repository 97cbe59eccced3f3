/*
 * Wraps a single simulated rewarded video and forwards its callbacks to subscribable events, with
 * a separate one for watching to the end. Callbacks hold the shared event block, not the object,
 * so the block lives as long as a callback does.
 */
#include "platform/sdk/AudienceRewardedVideoAd.h"

#include "platform/core/SceneObject.h"

namespace prowl {

void AudienceRewardedVideoAd::Events::Clear() {
  didLoad.Clear();
  didFailWithError.Clear();
  willLogImpression.Clear();
  didClick.Clear();
  didClose.Clear();
  complete.Clear();
}

AudienceRewardedVideoAd::AudienceRewardedVideoAd(SdkServices& sdk, std::string placementId)
    : sdk_(sdk), placementId_(std::move(placementId)), ad_(sdk, "audience", AdFormat::RewardedVideo) {}

AudienceRewardedVideoAd::~AudienceRewardedVideoAd() { Dispose(); }

void AudienceRewardedVideoAd::Register(const SceneObject& receiver) { receiver_ = receiver.Path(); }

void AudienceRewardedVideoAd::LoadAd() {
  // The receiver path goes along only as extra data with the load, and is left out when Register
  // was not called before.
  ad_.Load(
      placementId_, false, [events = events_] { events->didLoad.Raise(); },
      [events = events_](const std::string& error) { events->didFailWithError.Raise(error); },
      receiver_.empty() ? nlohmann::json::object() : nlohmann::json{{"receiver", receiver_}});
}

bool AudienceRewardedVideoAd::IsValid() const { return ad_.IsLoaded(); }

bool AudienceRewardedVideoAd::Show() {
  AdPresentation presentation;
  presentation.opened = [events = events_] { events->willLogImpression.Raise(); };
  presentation.watchedToEnd = [events = events_] { events->complete.Raise(); };
  presentation.clicked = [events = events_] { events->didClick.Raise(); };
  // The flag is ignored because completion has its own callback above; a reward should hang on
  // `complete`, since didClose is raised for early closes too.
  presentation.closed = [events = events_](bool) { events->didClose.Raise(); };
  return ad_.Show(std::move(presentation));
}

void AudienceRewardedVideoAd::Dispose() {
  // The ad is ended first, then the handlers are dropped.
  ad_.Destroy();
  events_->Clear();
}

}  // namespace prowl
