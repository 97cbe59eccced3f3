#pragma once
// Wakes a mission's placed enemies one by one: every `Activetime` seconds
// (the first after one interval) the next object of `Enemy` is switched on.

#include <vector>

#include "platform/core/Component.h"

namespace prowl {

class ActiveEnemyAfterTime : public Component {
  PROWL_COMPONENT(ActiveEnemyAfterTime, Component)
 public:
  float Activetime = 5.f;               // (s)
  std::vector<Ref<SceneObject>> Enemy;  // placed inactive
  int i = 0;                            // next to wake

  void Start() override;
  void WakeNext();

  static void Register(TypeBuilder<ActiveEnemyAfterTime>& t);
};

}  // namespace prowl
