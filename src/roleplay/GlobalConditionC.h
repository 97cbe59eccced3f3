#pragma once
// The world values the role-playing layer shares for the whole run of the
// program: the world-event variables and the freeze and interaction flags.
// They are created at program start and no scene load resets them; only a
// save-slot load rewrites eventVar.

#include <array>

#include "platform/core/Component.h"

namespace prowl {

class GlobalConditionC : public Component {
  PROWL_COMPONENT(GlobalConditionC, Component)
 public:
  static constexpr int kEventVars = 20;

  // World-event variables, saved per save slot as "GlobalVar" + i.
  static inline std::array<int, kEventVars> eventVar{};
  // Creatures, patrols, monster skills and the player's controls hold still.
  static inline bool freezeAll = false;
  // Only the player's own controls, attacks and abnormal states hold still.
  static inline bool freezePlayer = false;
  // A shop or crafting window is open.
  static inline bool interacting = false;
  // The chosen character's index in the character database.
  static inline int playerId = 0;

  // The values as JSON, for `--dump scene`.
  static Json SharedState();

  static void Register(TypeBuilder<GlobalConditionC>& t);
};

}  // namespace prowl
