/*
 * Shared steps of a pick-up's life. Arm comes first because it fills `master`, the root object
 * that Taken examines and Remove destroys.
 */
#include "roleplay/PickUp.h"

#include "game/DamagePopUp.h"
#include "game/Partner.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "roleplay/InventoryC.h"

namespace prowl::pickup {

void Arm(Component& self, Ref<SceneObject>& master, float duration) {
  master = Ref<SceneObject>(self.GetTransform().Root().Object());
  if (Collider* own = self.GetComponent<Collider>()) own->isTrigger = true;
  // A zero or negative duration sets no timer, so the pick-up stays until removed.
  if (duration > 0.f) self.GetWorld().Destroy(*master, duration);
}

bool Taken(const Component& self, const Ref<SceneObject>& master) {
  // The root is checked too, since Remove marks the root rather than the pick-up's own object.
  return self.Object().IsRemovalPending() || (master && master->IsRemovalPending());
}

InventoryC* InventoryOf(SceneObject* player) { return player ? player->GetComponentInParent<InventoryC>() : nullptr; }

void ShowPopUp(const Component& self, const Ref<SceneObject>& popup, const std::string& text) {
  if (!popup) return;
  const Transform& here = self.GetTransform();
  SceneObject& shown = self.GetWorld().Instantiate(*popup, here.Position(), here.Rotation());
  if (auto* label = PartnerOn<DamagePopUp>(self, shown, "the pick-up's text is not shown")) label->SetDamage(text);
}

void Remove(const Component& self, const Ref<SceneObject>& master) {
  // Without a master, the pick-up's own object goes.
  self.GetWorld().Destroy(master ? *master : self.Object());
}

}  // namespace prowl::pickup
