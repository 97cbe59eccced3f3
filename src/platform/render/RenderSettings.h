#pragma once
// The look of the scene that is not tied to an object: fog, ambient light
// and the sky's colours. Scene state: a scene sets them by placing this
// component; of the enabled ones the first created counts (they register
// with the render system while enabled, so no frame scans the world for
// them). Code reads and changes them
// through Current(), which adds a "RenderSettings" object with the
// defaults to a scene that has none (removed with the scene, like any other).

#include "platform/core/Component.h"
#include "platform/render/RenderFrame.h"

namespace prowl {

class World;

class RenderSettings : public Component {
  PROWL_COMPONENT(RenderSettings, Component)

 public:
  bool fog = false;
  FogMode fogMode = FogMode::ExponentialSquared;
  Color fogColor{0.5f, 0.5f, 0.5f, 1.f};
  float fogDensity = 0.01f;  // per metre
  Color ambientLight{0.21f, 0.23f, 0.26f, 1.f};
  Color skyTopColor{0.32f, 0.52f, 0.85f, 1.f};
  Color skyHorizonColor{0.75f, 0.85f, 0.95f, 1.f};
  Color skyGroundColor{0.42f, 0.41f, 0.38f, 1.f};

  // The scene's settings, made when the scene has none.
  static RenderSettings& Current(World& world);
  // The scene's settings or null; never adds one.
  static RenderSettings* Find(const World& world);

  static void Register(TypeBuilder<RenderSettings>& t);
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace prowl
