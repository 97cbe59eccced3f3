#pragma once
// A pick-up of money: the player who touches it gets `cashMin` to
// `cashMax` - 1, shown as "Money <amount>" in `popup`, and it goes with its
// root, `master`. Unclaimed, it goes after `duration` game seconds.

#include "platform/core/Component.h"

namespace prowl {

class AddCashC : public Component {
  PROWL_COMPONENT(AddCashC, Component)
 public:
  int cashMin = 10;
  int cashMax = 50;       // excluded
  float duration = 30.f;  // (s) until it goes untaken; 0 or less: stays
  Ref<SceneObject> master;
  Ref<SceneObject> popup;

  void Awake() override;
  void OnTriggerEnter(Collider& other) override;
  void AddCashToPlayer(Ref<SceneObject> other);

  static void Register(TypeBuilder<AddCashC>& t);
};

}  // namespace prowl
