/*
 * Answers questions about the ad side on behalf of whichever sequencer is live, and stays usable
 * while there is none. TestMode then says false and a finished video grants nothing, so the
 * adapters can call in without checking for a sequencer themselves.
 */
#include "monetization/AdRunState.h"

#include "monetization/AdsSequence.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace prowl {

AdRunState& AdRunState::Of(World& world) { return world.System<AdRunState>(); }

bool AdRunState::TestMode() const {
  const AdsSequence* live = instance.Get();
  return live && live->Test_Ads;
}

void AdRunState::RaiseRewardedCompleted() {
  if (AdsSequence* live = instance.Get()) {
    // The sequencer raises the event kept in this same object, so subscribers stay attached when
    // the sequencer changes.
    live->onRewardedVideoAdCompleted();
  } else {
    Log("AdsSequence: a rewarded video was watched with no ad sequencer alive; nothing is granted");
  }
}

Json AdRunState::Markers() const {
  const auto name = [](AdAvailability marker) { return ValueCodec<AdAvailability>::Write(marker); };
  return Json{{"EngineRewardLoaded", name(EngineRewardLoaded)},
              {"AdmobRewardLoaded", name(AdmobRewardLoaded)},
              {"FbRewardLoaded", name(FbRewardLoaded)},
              {"VungleRewardLoaded", name(VungleRewardLoaded)}};
}

}  // namespace prowl
