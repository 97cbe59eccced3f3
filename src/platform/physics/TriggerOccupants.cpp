/*
 * Counts colliders per object serial, so only the change from 0 to 1 and the change back to 0 name
 * the object.
 */
#include "platform/physics/TriggerOccupants.h"

#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"

namespace prowl {

SceneObject* TriggerOccupants::Enter(const Collider& other) {
  SceneObject& object = other.Object();
  // A missing key starts at 0, so the first collider makes it 1.
  return ++inside_[object.Serial()] == 1 ? &object : nullptr;
}

SceneObject* TriggerOccupants::Exit(const Collider& other) {
  SceneObject& object = other.Object();
  auto it = inside_.find(object.Serial());
  // An exit without a recorded enter changes nothing.
  if (it == inside_.end()) return nullptr;
  if (--it->second > 0) return nullptr;
  inside_.erase(it);
  return &object;
}

bool TriggerOccupants::Contains(const SceneObject& object) const { return inside_.count(object.Serial()) > 0; }

}  // namespace prowl
