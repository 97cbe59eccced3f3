/*
 * Lists the light with its world's RenderSystem while it is enabled, and exposes its type, colour
 * and intensity as named fields.
 */
#include "platform/render/Light.h"

#include "platform/core/World.h"
#include "platform/render/RenderSystem.h"

namespace prowl {

PROWL_REGISTER_COMPONENT(Light);

void Light::Register(TypeBuilder<Light>& t) {
  t.Field("type", &Light::type).Field("color", &Light::color).Field("intensity", &Light::intensity);
}

void Light::OnEnable() { GetWorld().System<RenderSystem>().Add(*this); }
void Light::OnDisable() { GetWorld().System<RenderSystem>().Remove(*this); }

}  // namespace prowl
