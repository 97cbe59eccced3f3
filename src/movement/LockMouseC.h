#pragma once
// Locks and hides the pointer of the input layer when it starts (mouse
// motion then steers the camera).

#include "platform/core/Component.h"

namespace prowl {

class LockMouseC : public Component {
  PROWL_COMPONENT(LockMouseC, Component)
 public:
  void Start() override;
};

}  // namespace prowl
