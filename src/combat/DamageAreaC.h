#pragma once
// A fixed hazard (thorns, acid): each time the player's creature comes into
// its trigger volume it takes `damage` (element Normal, answer not shown).

#include "platform/core/Component.h"
#include "platform/physics/TriggerOccupants.h"

namespace prowl {

class DamageAreaC : public Component {
  PROWL_COMPONENT(DamageAreaC, Component)
 public:
  int damage = 50;

  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

  static void Register(TypeBuilder<DamageAreaC>& t);

 private:
  TriggerOccupants occupants_;
};

}  // namespace prowl
