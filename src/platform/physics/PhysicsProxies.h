#pragma once
// What the physics world keeps for each collider and rigid body (inside the
// physics library only).

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/physics/ColliderShape.h"

namespace prowl {

class Collider;
class Rigidbody;
struct BodyProxy;

// Kinds of btCollisionObject user indices: what the user pointer points at.
enum ProxyKind : int { kColliderObject = 1, kBodyObject = 2 };

struct ColliderProxy {
  Collider* collider = nullptr;
  uint64_t order = 0;  // the collider's creation order
  bool built = false;  // built at the first sync after joining, so fields set right after AddComponent count
  bool hasShape = false;
  ColliderShape shape;                  // as built, world units
  btCollisionShape* btShape = nullptr;  // ownedShape, or a mesh tree shared with other colliders
  std::unique_ptr<btCollisionShape> ownedShape;
  std::unique_ptr<btCollisionObject> object;  // standing alone; null inside a dynamic body
  BodyProxy* body = nullptr;                  // the rigid body it moves with
  int childIndex = -1;                        // place in the body's compound shape, when part of it
  const void* group = nullptr;                // colliders of one group (body, controller) never pair
  bool isTrigger = false;
  std::string layer;      // the collider's layer, as built
  uint32_t layerBit = 1;  // of that layer
  bool isController = false;
  bool mover = false;        // moves with a rigid body or a controller: its pairs report
  uint64_t syncedStamp = 0;  // transform stamp the pose was read at
  uint64_t placedStamp = 0;  // a controller: syncedStamp of its own last move
  uint64_t lineage = 0;      // hash of the ancestors, to notice reparenting
};

struct BodyProxy {
  Rigidbody* rigidbody = nullptr;
  bool dynamic = false;  // as built
  bool needsRebuild = true;
  float builtMass = 0.f;
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btCollisionShape> emptyShape;  // a dynamic body with no solid collider
  std::unique_ptr<btRigidBody> rigid;            // dynamic bodies only
  std::vector<ColliderProxy*> children;          // compound children by index
  uint64_t syncedStamp = 0;
  Vec3 stepVelocity{0.f};  // (m/s) going into the last step, what contacts report
  Vec3 writtenVelocity{0.f};
  Vec3 writtenAngularVelocity{0.f};
};

}  // namespace prowl
