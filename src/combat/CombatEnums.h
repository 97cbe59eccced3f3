#pragma once
// Element numbers of the damage tables and the two kinds of attack.

#include "platform/core/TypeRegistry.h"

namespace prowl {

// Index into a character's element table (StatusC::elementEffective).
enum class Elementala { Normal = 0, Fire = 1, Ice = 2, Earth = 3, Lightning = 4 };
PROWL_ENUM(Elementala, {"Normal", 0}, {"Fire", 1}, {"Ice", 2}, {"Earth", 3}, {"Lightning", 4})

// Physic hits go through StatusC::OnDamage, Magic ones through OnMagicDamage.
enum class AtkType { Physic = 0, Magic = 1 };
PROWL_ENUM(AtkType, {"Physic", 0}, {"Magic", 1})

}  // namespace prowl
