/*
 * Enabling puts the marker on its world's list and disabling takes it off, so Minimap needs no
 * search of the scene.
 */
#include "platform/sdk/MinimapMarker.h"

#include "platform/core/World.h"
#include "platform/sdk/MinimapSystem.h"

namespace prowl {

void MinimapMarker::OnEnable() { MinimapSystem::Of(GetWorld()).Add(*this); }

void MinimapMarker::OnDisable() {
  // When no system is found there is no list to leave, and nothing is done.
  if (MinimapSystem* system = GetWorld().FindSystem<MinimapSystem>()) system->Remove(*this);
}

void MinimapMarker::Register(TypeBuilder<MinimapMarker>& t) {
  t.Field("color", &MinimapMarker::color)
      .Field("size", &MinimapMarker::size)
      .Field("rotateWithObject", &MinimapMarker::rotateWithObject)
      .Field("order", &MinimapMarker::order);
}

PROWL_REGISTER_COMPONENT(MinimapMarker);

}  // namespace prowl
