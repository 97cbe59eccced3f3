/*
 * Passes each static call on to the PhysicsWorld of the current World and keeps nothing between
 * calls, so a change of World takes effect at the next call.
 */
#include "platform/physics/Physics.h"

#include <cassert>

#include "platform/core/World.h"

namespace prowl {

// A live World is a precondition of each function here. The assert states it in debug builds only,
// so callers must make sure of it themselves.
PhysicsWorld& Physics::Current() {
  World* world = World::Current();
  assert(world && "Physics queries need a live World; create one before querying");
  return world->System<PhysicsWorld>();
}

bool Physics::Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance,
                      QueryTriggerInteraction triggers, const SceneObject* exclude) {
  return Current().Raycast(origin, direction, hit, maxDistance, triggers, exclude);
}

bool Physics::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, QueryTriggerInteraction triggers,
                      const SceneObject* exclude) {
  // The full query still runs and its hit is dropped, so this overload saves the caller a variable
  // but no work.
  RaycastHit hit;
  return Current().Raycast(origin, direction, hit, maxDistance, triggers, exclude);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                                            QueryTriggerInteraction triggers, const SceneObject* exclude) {
  return Current().RaycastAll(origin, direction, maxDistance, triggers, exclude);
}

bool Physics::Linecast(const Vec3& start, const Vec3& end, RaycastHit& hit, QueryTriggerInteraction triggers,
                       const SceneObject* exclude) {
  return Current().Linecast(start, end, hit, triggers, exclude);
}

bool Physics::Linecast(const Vec3& start, const Vec3& end, QueryTriggerInteraction triggers,
                       const SceneObject* exclude) {
  RaycastHit hit;
  return Current().Linecast(start, end, hit, triggers, exclude);
}

std::vector<Collider*> Physics::OverlapSphere(const Vec3& center, float radius, QueryTriggerInteraction triggers,
                                              const SceneObject* exclude) {
  return Current().OverlapSphere(center, radius, triggers, exclude);
}

void Physics::IgnoreCollision(const Collider& a, const Collider& b, bool ignore) {
  Current().IgnoreCollision(a, b, ignore);
}

bool Physics::GetIgnoreCollision(const Collider& a, const Collider& b) { return Current().IsIgnoringCollision(a, b); }

Vec3 Physics::Gravity() { return Current().gravity; }

// Sanitize runs before the value is stored, so Gravity() returns the sanitized vector, which need
// not equal the argument. Bodies pick the new value up when the next step prepares them.
void Physics::SetGravity(const Vec3& gravity) { Current().gravity = Sanitize(gravity); }

}  // namespace prowl
