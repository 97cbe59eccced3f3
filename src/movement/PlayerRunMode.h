#pragma once
// The player's run flag, kept by the world: the state-machine driver toggles
// it (key R) and clears it when it starts; the motor's run mode reads it and
// clears it when the mana runs low.
//   if (PlayerRunMode::Of(GetWorld()).isRunning) ...

#include "platform/core/EngineSystem.h"

namespace prowl {

class PlayerRunMode : public EngineSystem {
 public:
  explicit PlayerRunMode(World&) {}
  static PlayerRunMode& Of(World& world);
  void OnPhase(FramePhase, World&) override {}

  bool isRunning = false;
};

}  // namespace prowl
