#pragma once
// Toggles the player between normal and aimed (over-the-shoulder) camera
// modes with the P key, through the attack controller of the same object:
// its aimingType, its camera (Maincam) and its zoom point (cameraZoomPoint).

#include "platform/core/Component.h"

namespace prowl {

class SwitchAimModeC : public Component {
  PROWL_COMPONENT(SwitchAimModeC, Component)
 public:
  float targetHeightNormal = 1.6f;   // (m) camera aim height in the normal mode
  float targetHeightRayCast = 1.2f;  // (m) in the aimed mode

  void SwitchMode();
  void Update() override;

  static void Register(TypeBuilder<SwitchAimModeC>& t);
};

}  // namespace prowl
