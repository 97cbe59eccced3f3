/*
 * Keeps a world's enabled minimap markers as weak references in the order they were added, and
 * hands out those still alive.
 */
#include "platform/sdk/MinimapSystem.h"

#include <algorithm>

#include "platform/core/World.h"
#include "platform/sdk/MinimapMarker.h"

namespace prowl {

MinimapSystem& MinimapSystem::Of(World& world) { return world.System<MinimapSystem>(); }

void MinimapSystem::Add(MinimapMarker& marker) {
  // Also drops dead references, and a marker added twice moves to the end, not listed twice.
  Remove(marker);
  markers_.emplace_back(marker);
}

void MinimapSystem::Remove(const MinimapMarker& marker) {
  std::erase_if(markers_, [&](const Ref<MinimapMarker>& ref) { return !ref || ref.Get() == &marker; });
}

void MinimapSystem::Markers(std::vector<MinimapMarker*>& live) const {
  live.clear();
  for (const Ref<MinimapMarker>& ref : markers_) {
    if (MinimapMarker* marker = ref.Get()) live.push_back(marker);
  }
}

}  // namespace prowl
