#pragma once
// A per-object view of the colliders inside a trigger: contacts arrive per
// collider pair, so an object with two colliders enters twice. Fed from
// OnTriggerEnter/OnTriggerExit, it answers the object when its first collider
// comes in and when its last one leaves, so one creature is one arrival.

#include <cstddef>
#include <cstdint>
#include <unordered_map>

namespace prowl {

class Collider;
class SceneObject;

class TriggerOccupants {
 public:
  // The other collider's object when this is the first of its colliders in; null otherwise.
  SceneObject* Enter(const Collider& other);
  // The other collider's object when this was the last of its colliders in; null otherwise.
  SceneObject* Exit(const Collider& other);
  bool Contains(const SceneObject& object) const;
  // Objects with at least one collider in.
  size_t Count() const { return inside_.size(); }

 private:
  std::unordered_map<uint64_t, int> inside_;  // object serial -> colliders in
};

}  // namespace prowl
