#pragma once
// A checkpoint volume: the player walking in has its position remembered as
// the last known one (the shared position keys, not a save slot).

#include "platform/core/Component.h"

namespace prowl {

class CheckPointC : public Component {
  PROWL_COMPONENT(CheckPointC, Component)
 public:
  Ref<SceneObject> player;

  // Stores "PreviousSave" = 10 and the player's position; logs "Saved".
  void SaveData();

  void OnTriggerEnter(Collider& other) override;

  static void Register(TypeBuilder<CheckPointC>& t);
};

}  // namespace prowl
