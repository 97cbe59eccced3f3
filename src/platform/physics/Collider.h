#pragma once
// Base of every collider: a shape that follows its object's transform and
// takes part in contacts and queries while it is enabled and its object is
// active. A collider belongs to the nearest enabled Rigidbody on its object or
// above it (a child collider moves with its parent's body).
//
// Contacts (see PhysicsWorld): a trigger reports OnTriggerEnter/Stay/Exit, two
// solid colliders OnCollisionEnter/Stay/Exit, to the components of both
// objects and to the owner of the rigid body when the collider sits on a child.
// Only pairs that a component on either side hears (has the hooks of their
// kind) or that hold a dynamic body are worked out: a component that comes to
// listen to a pair already touching hears it enter.

#include <cstdint>
#include <string>

#include "platform/core/Component.h"
#include "platform/physics/ColliderShape.h"

namespace prowl {

class PhysicsWorld;
class Rigidbody;
struct ColliderProxy;

class Collider : public Component {
  PROWL_COMPONENT(Collider, Component)
 public:
  Collider();

  // A trigger reports contacts but stops nothing; may change at run time
  // (taken up at the next physics step).
  bool isTrigger = false;
  Vec3 center{0.f};  // (m) shape centre in the object's local space
  // The layer queries select by (PhysicsWorld::LayerBit); content names it,
  // like a tag. A change is taken up at the next physics step.
  std::string layer = "Default";

  // The rigid body this collider moves with, or null (also while switched off).
  Rigidbody* AttachedRigidbody() const;
  // Creation order of colliders; contacts and overlaps are sorted by it.
  uint64_t Order() const { return order_; }

  // The shape in world units for the object's lossy scale; false when there
  // is nothing to collide with (a mesh collider without triangles).
  virtual bool BuildShape(const Vec3& lossyScale, ColliderShape& shape) const = 0;
  // World position and rotation of the shape's centre.
  virtual void WorldPose(Vec3& position, Quat& rotation) const;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  static void Register(TypeBuilder<Collider>& t);

 private:
  friend class PhysicsScene;
  PhysicsWorld* physics_ = nullptr;
  ColliderProxy* proxy_ = nullptr;  // set while the physics world holds this collider
  uint64_t order_ = 0;
};

}  // namespace prowl
