#pragma once
// What the two pick-ups (items, cash) share: becoming a timed trigger when
// created, finding the toucher's inventory, showing a pop-up text and going
// once, however many of the player's colliders touch it in one step.

#include <string>

#include "platform/core/Component.h"

namespace prowl {

class InventoryC;

namespace pickup {

// `master` ← the root; the own collider becomes a trigger; with a positive
// `duration` the root goes after that many game seconds.
void Arm(Component& self, Ref<SceneObject>& master, float duration);
// Whether the pick-up is already on its way out (taken this step).
bool Taken(const Component& self, const Ref<SceneObject>& master);
// The inventory of a player object: its own or a parent's.
InventoryC* InventoryOf(SceneObject* player);
// A copy of `popup` at the pick-up showing `text`.
void ShowPopUp(const Component& self, const Ref<SceneObject>& popup, const std::string& text);
void Remove(const Component& self, const Ref<SceneObject>& master);

}  // namespace pickup
}  // namespace prowl
