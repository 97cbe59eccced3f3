#pragma once
// The chase state of a creature's AI (AIsetC::followState).

#include "platform/core/TypeRegistry.h"

namespace prowl {

// Patrol is declared for content but never entered; in it the AI does nothing.
enum class AIState { Moving = 0, Pausing = 1, Idle = 2, Patrol = 3 };
PROWL_ENUM(AIState, {"Moving", 0}, {"Pausing", 1}, {"Idle", 2}, {"Patrol", 3})

}  // namespace prowl
