#pragma once
// The player's last known position, shared by every save slot: written by a
// save, a checkpoint and the player spawner, read by a load from the menu.

#include "platform/core/Math.h"

namespace prowl {

class Prefs;

namespace saved_position {

// Writes "PlayerX", "PlayerY" and "PlayerZ" (floats) in one batch.
bool StoreShared(Prefs& prefs, const Vec3& position);
Vec3 Shared(const Prefs& prefs);

}  // namespace saved_position
}  // namespace prowl
