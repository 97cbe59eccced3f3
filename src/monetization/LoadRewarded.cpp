/*
 * Counts down by frame time and then asks the live ad sequencer for a rewarded reload; the
 * countdown restarts first, so a check without network or sequencer just waits another interval.
 */
#include "monetization/LoadRewarded.h"

#include "monetization/AdsSequence.h"
#include "platform/core/World.h"

namespace prowl {

void LoadRewarded::Start() { interval = kFirstCheck; }

void LoadRewarded::Update() {
  if (interval > 0.f) {
    interval -= Time().DeltaTime();
    return;
  }
  interval = kNextCheck;
  const AdRunState& ads = AdRunState::Of(GetWorld());
  if (AdsSequence* sequencer = ads.instance.Get(); ads.Internet_Available && sequencer) sequencer->LoadRewarded();
}

PROWL_REGISTER_COMPONENT(LoadRewarded);

}  // namespace prowl
