#pragma once
// The hint a stall or a loom shows at the bottom centre while the player
// stands in its volume: its picture with its text ("E: Shop") over it.

#include <string>

#include "platform/core/Asset.h"

namespace prowl {

void DrawStationHint(const Asset* picture, const std::string& text);

}  // namespace prowl
