#pragma once
// Keeps the minimap camera above the target: each frame it takes the
// target's horizontal position and keeps its own height.

#include "platform/core/Component.h"

namespace prowl {

class MinimapCameraC : public Component {
  PROWL_COMPONENT(MinimapCameraC, Component)
 public:
  Ref<Transform> target;

  // Fills an empty target with the object tagged "Player".
  void FindTarget();
  void Update() override;

  static void Register(TypeBuilder<MinimapCameraC>& t);
};

}  // namespace prowl
