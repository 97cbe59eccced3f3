#pragma once
// How the player aims its shots (the attack controller's aimingType):
// straight ahead, or along the camera's aim rotation over the shoulder.

#include "platform/core/TypeRegistry.h"

namespace prowl {

enum class AimType { Normal = 0, Raycast = 1 };
PROWL_ENUM(AimType, {"Normal", 0}, {"Raycast", 1})

}  // namespace prowl
