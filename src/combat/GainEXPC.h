#pragma once
// An experience reward left in a big enemy's death body: when it starts, the
// player gains `expGain` (and sees the amount as a pop-up).

#include "platform/core/Component.h"

namespace prowl {

class GainEXPC : public Component {
  PROWL_COMPONENT(GainEXPC, Component)
 public:
  int expGain = 20;
  Ref<SceneObject> player;

  void Start() override;

  static void Register(TypeBuilder<GainEXPC>& t);
};

}  // namespace prowl
