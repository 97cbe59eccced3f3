#pragma once
// The rewarded reload loop: about 10 s after it starts, and then every 5 s
// (plus one frame), the live ad sequencer asks the networks whose rewarded
// marker says "Failed" to load again, while the device has a network.
// Counts game time (scaled frame time).

#include "platform/core/Component.h"

namespace prowl {

class LoadRewarded : public Component {
  PROWL_COMPONENT(LoadRewarded, Component)
 public:
  static constexpr float kFirstCheck = 10.f;  // (s)
  static constexpr float kNextCheck = 5.f;    // (s)

  float interval = kFirstCheck;  // (s) to the next check

  void Start() override;
  void Update() override;

  static void Register(TypeBuilder<LoadRewarded>& t) { t.Field("interval", &LoadRewarded::interval); }
};

}  // namespace prowl
