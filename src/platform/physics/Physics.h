#pragma once
// Shortcuts for game code to the physics world of the world being stepped
// (World::Current(): the world whose Step is running; outside any Step, the
// newest live world): Physics::Raycast(origin, direction, hit, 10.f) from a
// component's Update is world.System<PhysicsWorld>().Raycast(...) of that
// component's own world. Code that queries another world, or runs outside
// its world's frame, asks that world's PhysicsWorld. See PhysicsWorld.

#include <vector>

#include "platform/physics/PhysicsWorld.h"

namespace prowl {

class Physics {
 public:
  // By default a ray has no length limit and passes through triggers; hit is meant to be read only
  // after a true result.
  static bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit,
                      float maxDistance = PhysicsWorld::kInfinity,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore,
                      const SceneObject* exclude = nullptr);
  static bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance = PhysicsWorld::kInfinity,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore,
                      const SceneObject* exclude = nullptr);
  static std::vector<RaycastHit> RaycastAll(const Vec3& origin, const Vec3& direction,
                                            float maxDistance = PhysicsWorld::kInfinity,
                                            QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore,
                                            const SceneObject* exclude = nullptr);
  // Takes no maximum distance, since the two end points already bound the query.
  static bool Linecast(const Vec3& start, const Vec3& end, RaycastHit& hit,
                       QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore,
                       const SceneObject* exclude = nullptr);
  static bool Linecast(const Vec3& start, const Vec3& end,
                       QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore,
                       const SceneObject* exclude = nullptr);
  // Unlike the ray and line queries, this one includes triggers unless told otherwise, so a caller
  // that wants solid colliders only must pass Ignore.
  static std::vector<Collider*> OverlapSphere(const Vec3& center, float radius,
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide,
                                              const SceneObject* exclude = nullptr);
  // The rule covers this one pair of colliders; passing false for ignore lifts it again.
  static void IgnoreCollision(const Collider& a, const Collider& b, bool ignore = true);
  static bool GetIgnoreCollision(const Collider& a, const Collider& b);
  static Vec3 Gravity();
  static void SetGravity(const Vec3& gravity);

 private:
  static PhysicsWorld& Current();
};

}  // namespace prowl
