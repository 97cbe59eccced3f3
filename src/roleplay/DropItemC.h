#pragma once
// Drops when its object is created (a death body): each entry's template
// comes out with its chance, scattered over the ground beside the object.

#include <vector>

#include "platform/core/Component.h"

namespace prowl {

class DropItemC : public Component {
  PROWL_COMPONENT(DropItemC, Component)
 public:
  struct ItemDrop {
    PROWL_RECORD(ItemDrop)
    Ref<SceneObject> itemPrefab;
    int dropChance = 20;  // (%) a draw of 0..99 at most this drops: 20 drops 21 times in 100
    static void Register(TypeBuilder<ItemDrop>& t);
  };

  std::vector<ItemDrop> itemDropSetting = std::vector<ItemDrop>(1);
  float randomPosition = 1.f;  // (m) the largest x and z offset
  float dropUpward = 0.f;      // (m) above the object

  void Awake() override;

  static void Register(TypeBuilder<DropItemC>& t);
};

}  // namespace prowl
