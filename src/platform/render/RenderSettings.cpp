/*
 * Exposes the scene's look as named fields and looks up the component that holds it. Find only
 * searches, while Current builds on it and adds a component when the search fails.
 */
#include "platform/render/RenderSettings.h"

#include "platform/core/World.h"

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

RenderSettings* RenderSettings::Find(const World& world) {
  for (RenderSettings* settings : world.FindAllComponents<RenderSettings>()) {
    // Disabled components are passed over, so a scene whose only settings are disabled counts as
    // having none, and Current adds a fresh object there.
    if (settings->IsActiveAndEnabled()) return settings;
  }
  return nullptr;
}

RenderSettings& RenderSettings::Current(World& world) {
  if (RenderSettings* found = Find(world)) return *found;
  return world.CreateObject("RenderSettings").AddComponent<RenderSettings>();
}

}  // namespace prowl
