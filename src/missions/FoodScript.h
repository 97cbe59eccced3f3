#pragma once
// A prey animal's reaction in the first mission: when the player's creature
// touches its trigger it plays "Kang|IdleB".

#include "platform/core/Component.h"

namespace prowl {

class Animation;

class FoodScript : public Component {
  PROWL_COMPONENT(FoodScript, Component)
 public:
  Ref<Animation> Eat;  // the prey's own clip player, found at start

  void Start() override;
  void OnTriggerEnter(Collider& other) override;

  static void Register(TypeBuilder<FoodScript>& t);
};

}  // namespace prowl
