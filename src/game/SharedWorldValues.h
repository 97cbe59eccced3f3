#pragma once
// The world values the game shares across scene loads (GlobalConditionC's
// values in the role-playing layer's vocabulary): the world-event variables
// and the freeze and interaction flags. Fresh with the world; no scene load
// resets them; only a save-slot load rewrites eventVar.
//   if (SharedWorldValues::Of(GetWorld()).freezeAll) return;

#include <array>

#include "platform/core/EngineSystem.h"

namespace prowl {

class SharedWorldValues : public EngineSystem {
 public:
  static constexpr int kEventVars = 20;

  explicit SharedWorldValues(World&) {}
  static SharedWorldValues& Of(World& world);
  void OnPhase(FramePhase, World&) override {}

  // World-event variables, saved per save slot as "GlobalVar" + i.
  std::array<int, kEventVars> eventVar{};
  // Creatures, patrols, monster skills and the player's controls hold still.
  bool freezeAll = false;
  // Only the player's own controls, attacks and abnormal states hold still.
  bool freezePlayer = false;
  // A shop or crafting window is open.
  bool interacting = false;
  // The chosen character's index in the character database.
  int playerId = 0;
};

}  // namespace prowl
