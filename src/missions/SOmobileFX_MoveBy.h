#pragma once
// Drifts its object along its own axes (mist).

#include "missions/SOmobileFX_Abstract.h"

namespace prowl {

class SOmobileFX_MoveBy : public SOmobileFX_Abstract {
  PROWL_COMPONENT(SOmobileFX_MoveBy, SOmobileFX_Abstract)
 public:
  Vec3 moveby{0.f};  // (units per second)

  void Update() override;

  static void Register(TypeBuilder<SOmobileFX_MoveBy>& t);
};

}  // namespace prowl
