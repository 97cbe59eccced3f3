#pragma once
// A pick-up that gives an item stack or a piece of equipment to the player
// who touches it, then goes (with its root, `master`); a full inventory
// leaves it lying. Unclaimed, it goes after `duration` game seconds.

#include <string>

#include "platform/core/Component.h"
#include "roleplay/ItemDataC.h"

namespace prowl {

class AddItemC : public Component {
  PROWL_COMPONENT(AddItemC, Component)
 public:
  int itemID = 0;
  int itemQuantity = 1;
  std::string textPopup;  // shown in `popup` when taken; "" none
  ItType itemType = ItType::Usable;
  float duration = 30.f;    // (s) until it goes untaken; 0 or less: stays
  Ref<SceneObject> master;  // the pick-up's root, removed with it
  Ref<SceneObject> popup;   // template showing `textPopup`

  void Awake() override;
  void OnTriggerEnter(Collider& other) override;
  void AddItemToPlayer(Ref<SceneObject> other);

  static void Register(TypeBuilder<AddItemC>& t);
};

}  // namespace prowl
