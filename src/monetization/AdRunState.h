#pragma once
// What the ad side keeps for the whole run, owned by the world, so two worlds
// never share it: the live sequencer, whether the promotion reader found a
// network, the rewarded-video availability markers the adapters keep, and
// the rewarded-completed event. It survives scene loads with its world.
// Main thread only: the adapters write it from SDK callbacks handed to the
// main thread.
//   AdRunState::Of(GetWorld()).Internet_Available

#include "monetization/RewardedCompletedEvent.h"
#include "platform/core/Component.h"
#include "platform/core/EngineSystem.h"

namespace prowl {

class AdsSequence;

// "called": a reload was asked for and its answer has not come yet.
enum class AdAvailability { Failed, Loaded, called };
PROWL_ENUM(AdAvailability, {"Failed", 0}, {"Loaded", 1}, {"called", 2})

class AdRunState : public EngineSystem {
 public:
  explicit AdRunState(World&) {}
  static AdRunState& Of(World& world);
  void OnPhase(FramePhase, World&) override {}

  // The live sequencer; null while there is none.
  Ref<AdsSequence> instance;
  // Whether the promotion reader found a network (it sets this before it downloads).
  bool Internet_Available = false;
  AdAvailability EngineRewardLoaded = AdAvailability::Failed;
  AdAvailability AdmobRewardLoaded = AdAvailability::Failed;
  AdAvailability FbRewardLoaded = AdAvailability::Failed;
  AdAvailability VungleRewardLoaded = AdAvailability::Failed;  // no Vungle adapter writes it
  RewardedCompletedEvent onRewardedVideoAdCompletedEvent;

  // Test mode of the live sequencer; false while there is none.
  bool TestMode() const;
  // Raises the rewarded-completed event on the live sequencer, if any.
  void RaiseRewardedCompleted();
  // The four markers by name, for `--dump scene`.
  Json Markers() const;
};

}  // namespace prowl
