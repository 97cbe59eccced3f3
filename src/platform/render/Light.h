#pragma once
// A directional light (the sun): shines along its object's +z. The first
// enabled one is the scene's main light; the others are not drawn.

#include "platform/core/Component.h"

namespace prowl {

enum class LightType { Directional };
PROWL_ENUM(LightType, {"Directional", 0})

class Light : public Component {
  PROWL_COMPONENT(Light, Component)

 public:
  LightType type = LightType::Directional;
  Color color{1.f, 0.956f, 0.839f, 1.f};
  float intensity = 1.f;  // multiplies the colour; 0 switches the light's effect off

  void OnEnable() override;
  void OnDisable() override;

  static void Register(TypeBuilder<Light>& t);
};

}  // namespace prowl
