#pragma once
// A banner that flies out of the screen: the content calls FlyOutEnded at
// the end of its fly-in; the banner then plays the fly-out clip of
// `animatedObject` and goes two seconds later.

#include "missions/SOmobileFX_Abstract.h"

namespace prowl {

class SOMobileFXFlyOutGUI : public SOmobileFX_Abstract {
  PROWL_COMPONENT(SOMobileFXFlyOutGUI, SOmobileFX_Abstract)
 public:
  static constexpr float kRemovalDelay = 2.f;  // (s)

  Ref<SceneObject> animatedObject;  // carries the clip player

  void FlyOutEnded();

  static void Register(TypeBuilder<SOMobileFXFlyOutGUI>& t);
};

}  // namespace prowl
