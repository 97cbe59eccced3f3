/*
 * Registers the scene's look with the render system while the component is enabled, and finds it
 * again through that system instead of searching the scene's objects.
 */
#include "platform/render/RenderSettings.h"

#include "platform/core/World.h"
#include "platform/render/RenderSystem.h"

namespace prowl {

PROWL_REGISTER_COMPONENT(RenderSettings);

void RenderSettings::Register(TypeBuilder<RenderSettings>& t) {
  t.Field("fog", &RenderSettings::fog)
      .Field("fogMode", &RenderSettings::fogMode)
      .Field("fogColor", &RenderSettings::fogColor)
      .Field("fogDensity", &RenderSettings::fogDensity)
      .Field("ambientLight", &RenderSettings::ambientLight)
      .Field("skyTopColor", &RenderSettings::skyTopColor)
      .Field("skyHorizonColor", &RenderSettings::skyHorizonColor)
      .Field("skyGroundColor", &RenderSettings::skyGroundColor);
}

void RenderSettings::OnEnable() { GetWorld().System<RenderSystem>().Add(*this); }
void RenderSettings::OnDisable() { GetWorld().System<RenderSystem>().Remove(*this); }

RenderSettings* RenderSettings::Find(const World& world) {
  const RenderSystem* system = world.FindSystem<RenderSystem>();
  // Null covers two cases: a world without a render system, and one where no settings are
  // registered.
  return system ? system->CurrentSettings() : nullptr;
}

RenderSettings& RenderSettings::Current(World& world) {
  // A disabled component is not registered, so it does not count as found, and a new object is
  // added beside it.
  if (RenderSettings* found = Find(world)) return *found;
  return world.CreateObject("RenderSettings").AddComponent<RenderSettings>();
}

}  // namespace prowl
