#pragma once
// A click on the button on this object takes the banners down (the pause
// panel's Resume).

#include "monetization/ButtonClick.h"
#include "platform/core/Component.h"

namespace prowl {

class DestroyNativeBanner : public Component {
  PROWL_COMPONENT(DestroyNativeBanner, Component)
 public:
  void OnEnable() override;
  void OnDisable() override;

  static void Register(TypeBuilder<DestroyNativeBanner>&) {}

 private:
  ButtonClick click_;
};

}  // namespace prowl
