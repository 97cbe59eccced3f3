#pragma once
// The local pose of one bone (a transform under an animated model) and the
// channels a clip track animates.

#include <cstdint>

#include "platform/core/Math.h"

namespace prowl {

struct BonePose {
  Vec3 position{0.f};
  Quat rotation = IdentityQuat();
  Vec3 scale{1.f};
};

// Bit set of animated channels.
enum Channel : uint8_t {
  kChannelPosition = 1,
  kChannelRotation = 2,
  kChannelScale = 4,
};

}  // namespace prowl
