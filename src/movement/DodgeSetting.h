#pragma once
// Settings of the player's dodge roll. Only staminaUse is read: the roll
// receives its clip from whoever starts it.

#include "platform/animation/AnimationClip.h"
#include "platform/core/TypeRegistry.h"

namespace prowl {

struct DodgeSetting {
  PROWL_RECORD(DodgeSetting)
  bool canDodgeRoll = false;
  int staminaUse = 25;  // sprint stamina spent per roll
  AssetRef<AnimationClip> dodgeForward;
  AssetRef<AnimationClip> dodgeLeft;
  AssetRef<AnimationClip> dodgeRight;
  AssetRef<AnimationClip> dodgeBack;

  static void Register(TypeBuilder<DodgeSetting>& t);
};

}  // namespace prowl
