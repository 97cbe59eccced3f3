#pragma once
// The running mission's counters and the level score, kept by the world:
// the player's mission actions and the damage carriers count meals and check
// points, the mission director counts kills into the level score and resets
// all three when a level is created. Two worlds keep counters of their own.
//   MissionProgress::Of(GetWorld()).EatCount += 1;

#include "platform/core/EngineSystem.h"

namespace prowl {

class MissionProgress : public EngineSystem {
 public:
  explicit MissionProgress(World&) {}
  static MissionProgress& Of(World& world);
  void OnPhase(FramePhase, World&) override {}

  int EatCount = 0;      // carcasses eaten in the running mission
  int CheckPoint = 0;    // check points reached in the running mission
  int currentScore = 0;  // the level score: what this level has earned so far
};

}  // namespace prowl
