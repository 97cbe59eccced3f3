/*
 * Rolls each entry once when the component wakes and places a copy of every template that passes,
 * so entries are independent and several can drop together.
 */
#include "roleplay/DropItemC.h"

#include "platform/core/Transform.h"
#include "platform/core/World.h"

namespace prowl {

void DropItemC::Awake() {
  const Vec3 origin = GetTransform().Position();
  for (const ItemDrop& drop : itemDropSetting) {
    // The draw comes before the template test, so an entry without a template still uses up a
    // random number.
    if (Rng().Range(0, 100) > drop.dropChance || !drop.itemPrefab) continue;
    const float u = Rng().Range(0.f, randomPosition);
    const float v = Rng().Range(0.f, randomPosition);
    const SceneObject& item = *drop.itemPrefab;
    // The copy keeps its template's rotation, not this object's.
    GetWorld().Instantiate(item, origin + Vec3(u, dropUpward, v), item.GetTransform().Rotation());
  }
}

void DropItemC::ItemDrop::Register(TypeBuilder<ItemDrop>& t) {
  t.Field("itemPrefab", &ItemDrop::itemPrefab).Field("dropChance", &ItemDrop::dropChance);
}

void DropItemC::Register(TypeBuilder<DropItemC>& t) {
  t.Field("itemDropSetting", &DropItemC::itemDropSetting)
      .Field("randomPosition", &DropItemC::randomPosition)
      .Field("dropUpward", &DropItemC::dropUpward);
}

PROWL_REGISTER_COMPONENT(DropItemC);

}  // namespace prowl
