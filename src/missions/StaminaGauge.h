#pragma once
// The sprint stamina as a gauge: shown while the player sprints or the
// stamina recovers, hidden once it is full again.

#include "platform/core/Component.h"

namespace prowl {

class Image;
class PlayerInputControllerC;

class StaminaGauge : public Component {
  PROWL_COMPONENT(StaminaGauge, Component)
 public:
  Ref<PlayerInputControllerC> player;  // the first one in the world when empty
  Ref<SceneObject> gauge;              // shown while sprinting or recovering
  Ref<Image> fill;                     // a filled image: stamina / maxStamina

  void LateUpdate() override;

  static void Register(TypeBuilder<StaminaGauge>& t);
};

}  // namespace prowl
