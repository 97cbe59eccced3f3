#pragma once
// The role-playing layer's shared world values, by the name its content and
// save slots use. The values themselves (eventVar, freezeAll, freezePlayer,
// interacting, playerId) belong to the world, so no scene load resets them
// and two worlds never share them: SharedWorldValues::Of(world).

#include "game/SharedWorldValues.h"
#include "platform/core/Component.h"

namespace prowl {

class GlobalConditionC : public Component {
  PROWL_COMPONENT(GlobalConditionC, Component)
 public:
  static constexpr int kEventVars = SharedWorldValues::kEventVars;

  static void Register(TypeBuilder<GlobalConditionC>& t);
};

}  // namespace prowl
