#pragma once
// A panel's banner: while the panel is enabled the live ad sequencer shows a
// banner of kind `BanerArgue` (0 the fixed-size banner, 1 the top smart
// banner, others none); disabling the panel takes the banners down.

#include "platform/core/Component.h"

namespace prowl {

class ShowNativeBanner : public Component {
  PROWL_COMPONENT(ShowNativeBanner, Component)
 public:
  int BanerArgue = 0;
  int Nativeargu = 0;  // not consulted

  void OnEnable() override;
  void OnDisable() override;

  static void Register(TypeBuilder<ShowNativeBanner>& t) {
    t.Field("BanerArgue", &ShowNativeBanner::BanerArgue).Field("Nativeargu", &ShowNativeBanner::Nativeargu);
  }
};

}  // namespace prowl
