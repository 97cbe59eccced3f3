#pragma once
// Turns its object about its own axes.

#include "missions/SOmobileFX_Abstract.h"

namespace prowl {

class SOmobileFX_Rotate : public SOmobileFX_Abstract {
  PROWL_COMPONENT(SOmobileFX_Rotate, SOmobileFX_Abstract)
 public:
  Vec3 rotation{0.f};  // (degrees per second)

  void Update() override;

  static void Register(TypeBuilder<SOmobileFX_Rotate>& t);
};

}  // namespace prowl
