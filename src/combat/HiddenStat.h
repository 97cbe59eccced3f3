#pragma once
// Hidden abilities that equipment grants a character.

#include "platform/core/TypeRegistry.h"

namespace prowl {

struct HiddenStat {
  PROWL_RECORD(HiddenStat)
  bool doubleJump = false;  // a second jump in the air
  int drainTouch = 0;       // (%) of melee damage dealt returned to the attacker as health
  int autoGuard = 0;        // (%) chance to guard a hit: a draw of 0..99 at most this guards
  int mpReduce = 0;         // (%) off every skill's mana cost

  static void Register(TypeBuilder<HiddenStat>& t);
};

}  // namespace prowl
