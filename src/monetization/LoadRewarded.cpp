#include "monetization/LoadRewarded.h"

#include "monetization/AdsSequence.h"

namespace prowl {

void LoadRewarded::Start() { interval = kFirstCheck; }

void LoadRewarded::Update() {
  if (interval > 0.f) {
    interval -= Time().DeltaTime();
    return;
  }
  interval = kNextCheck;
  AdsSequence* sequencer = AdsSequence::instance.Get();
  if (AdsSequence::Internet_Available && sequencer) sequencer->LoadRewarded();
}

PROWL_REGISTER_COMPONENT(LoadRewarded);

}  // namespace prowl
