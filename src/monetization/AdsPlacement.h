#pragma once
// Placement names. Not slot numbers: slots are plain integers 0..4 (AdsSequence).

#include <cstdint>

#include "platform/core/TypeRegistry.h"

namespace prowl {

enum class AdsPlacement : std::int32_t {
  None = -1,
  MainMenu = 0,
  SelectionScene = 1,
  FinalScene = 2,
  OnSuccess = 3,
  OnFailure = 4,
  Gameplay = 5,
  LoadingScene1 = 6,
  onReward = 7,
};
PROWL_ENUM(AdsPlacement, {"None", -1}, {"MainMenu", 0}, {"SelectionScene", 1}, {"FinalScene", 2}, {"OnSuccess", 3},
           {"OnFailure", 4}, {"Gameplay", 5}, {"LoadingScene1", 6}, {"onReward", 7})

}  // namespace prowl
