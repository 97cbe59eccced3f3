#pragma once
// Puts the SDK stand-ins' ads on the screen: each frame's immediate-mode
// pass draws the full-screen ad (as a window over everything, so widgets
// beneath get no presses) and the banners from AdOverlay::View(). Presses
// reach the ad through SdkServices (the same path headless runs use); this
// only draws. SdkServices makes one, kept across scene loads, when it first
// shows something.

#include "platform/core/Component.h"

namespace prowl {

class AdOverlayPresenter : public Component {
  PROWL_COMPONENT(AdOverlayPresenter, Component)
 public:
  // Above the game's own immediate-mode windows.
  static constexpr int kWindowId = 0x5AD5;

  void OnGUI() override;

  static void Register(TypeBuilder<AdOverlayPresenter>&) {}
};

}  // namespace prowl
