#pragma once
// The Bullet side of a physics world (inside the physics library only): the
// collision objects of colliders and rigid bodies, bringing transforms into
// them, the rules for which pairs may touch, and the queries. One class in
// files by job: PhysicsScene.cpp (membership and building), PhysicsSceneShapes,
// PhysicsSceneSync (sync and step), PhysicsScenePairs and PhysicsSceneQueries.

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/Transform.h"
#include "platform/physics/PhysicsProxies.h"
#include "platform/physics/RaycastHit.h"

namespace prowl {

class Collider;
class Rigidbody;
class SceneObject;
struct DebugShape;

// Which colliders a query sees.
struct QueryFilter {
  bool hitTriggers = false;
  uint32_t layers = ~0u;                 // layer bits seen (PhysicsWorld::LayerBit)
  const SceneObject* exclude = nullptr;  // skip colliders on this object and below it
  const ColliderProxy* mover = nullptr;  // skip what this mover may not touch (its own group, ignored pairs)
};

// A swept shape's first blocking contact.
struct SweepHit {
  float fraction = 1.f;  // of the sweep, 0..1
  Vec3 point{0.f};
  Vec3 normal{0.f};  // facing the swept shape
  ColliderProxy* proxy = nullptr;
};

class PhysicsScene final : private TransformWatcher {
 public:
  PhysicsScene();
  ~PhysicsScene();
  PhysicsScene(const PhysicsScene&) = delete;
  PhysicsScene& operator=(const PhysicsScene&) = delete;

  void AddCollider(Collider& collider);
  ColliderProxy* ProxyOf(const Collider& collider) const;
  void RemoveCollider(Collider& collider);
  void AddBody(Rigidbody& rigidbody);
  void RemoveBody(Rigidbody& rigidbody);
  bool IsSleeping(const Rigidbody& rigidbody) const;

  // Brings the transforms that moved since the last sync into the world (the
  // transforms of colliders and bodies are watched); `full` also takes up
  // changed shapes, trigger flags, body modes and reparenting (once per step).
  void Sync(bool full);
  // Poses brought in by syncs so far, one per moved collider or body.
  uint64_t PosesSynced() const { return posesSynced_; }
  // Pairs whose contacts Bullet worked out, over all steps so far.
  uint64_t PairsWorkedOut() const { return pairsWorkedOut_; }
  // One fixed step of the simulation (forces, Bullet step, poses written back).
  void Step(float seconds, const Vec3& gravity);

  // Pair rules. Two colliders may touch when one of them moves (has a rigid
  // body or is a controller), they are not of one group, and the pair is not ignored.
  bool ShouldPair(const ColliderProxy& a, const ColliderProxy& b) const;
  bool MayTouch(const ColliderProxy& mover, const ColliderProxy& other) const;
  void SetIgnored(const Collider& a, const Collider& b, bool ignore);
  bool IsIgnored(uint64_t a, uint64_t b) const;
  void ForgetIgnored(uint64_t order);

  // The collider behind a collision object (and compound child index).
  ColliderProxy* Resolve(const btCollisionObject* object, int childIndex) const;
  // (m/s) a dynamic body's as it went into the last step.
  Vec3 VelocityOf(const ColliderProxy& proxy) const;

  bool Raycast(const Vec3& from, const Vec3& to, const QueryFilter& filter, RaycastHit& hit) const;
  std::vector<RaycastHit> RaycastAll(const Vec3& from, const Vec3& to, const QueryFilter& filter) const;
  std::vector<Collider*> OverlapSphere(const Vec3& center, float radius, const QueryFilter& filter);
  // Sweeps `shape` (a controller's capsule, or one of its end spheres) for
  // the mover; triggers never block.
  bool Sweep(const ColliderProxy& mover, const btConvexShape& shape, const Vec3& from, const Vec3& to,
             SweepHit& hit) const;
  // The deepest overlap of a controller's capsule placed at `center` with a
  // solid collider placed or moved after stamp `since` (0: any): the direction
  // out (unit) and how deep (m, positive).
  bool DeepestOverlap(ColliderProxy& mover, const Vec3& center, uint64_t since, Vec3& outward, float& depth);
  // Moves a controller's capsule in the world after a move.
  void Place(ColliderProxy& proxy, const Vec3& center);

  btDiscreteDynamicsWorld& Dynamics();
  const std::vector<ColliderProxy*>& Colliders() const { return order_; }
  std::vector<DebugShape> DebugShapes() const;

 private:
  struct MeshTree;
  class PairFilter;
  class Dispatcher;
  class DynamicsWorld;

  static bool IsMesh(const btCollisionObject* object);
  bool GatherSphereReach(const ColliderProxy& mover, float radius, const btVector3& from, const btVector3& to) const;
  void SweepSphereOverMeshes(const ColliderProxy& mover, float radius, const btVector3& from, const btVector3& to,
                             SweepHit& hit) const;
  bool PassesObject(const btCollisionObject* object, const QueryFilter& filter) const;
  bool Passes(const ColliderProxy& proxy, const QueryFilter& filter) const;
  bool ShouldPairObjects(const btCollisionObject* a, const btCollisionObject* b) const;
  bool NeedsContacts(const btCollisionObject* a, const btCollisionObject* b) const;
  void Rebuild(ColliderProxy& proxy);
  void Release(ColliderProxy& proxy);
  bool CreateShape(ColliderProxy& proxy);
  void Represent(ColliderProxy& proxy);
  bool WantsCompound(const ColliderProxy& proxy) const;
  bool ResolveOwners(ColliderProxy& proxy);
  void RefreshBody(BodyProxy& body);
  void MarkForRebuild(BodyProxy& body);
  void DropRigid(BodyProxy& body);
  void UpdatePose(ColliderProxy& proxy);
  void TeleportBody(BodyProxy& body);
  void RefreshPairs(ColliderProxy& proxy);
  void Watch(Transform& transform, ColliderProxy* proxy, BodyProxy* body);
  void Unwatch(Transform& transform, const ColliderProxy* proxy, const BodyProxy* body);
  void PoseChanged(Transform& transform) override;
  void CheckColliders(bool full, bool checkOwners);
  void SyncMoved();
  void PrepareBodies(float seconds, const Vec3& gravity);
  void WriteBackBodies();
  std::unique_ptr<btCollisionShape> PrimitiveShape(const ColliderShape& shape) const;
  btCollisionShape* MeshShape(const ColliderShape& shape, std::unique_ptr<btCollisionShape>& owned);
  void ReleaseMesh(const ColliderShape& shape);

  std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btCollisionAlgorithmCreateFunc> sphereBox_, boxSphere_, sphereMesh_, meshSphere_;
  std::unique_ptr<btDbvtBroadphase> broadphase_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<DynamicsWorld> dynamics_;
  std::unique_ptr<PairFilter> pairFilter_;

  std::unordered_map<const Collider*, std::unique_ptr<ColliderProxy>> colliders_;
  std::vector<ColliderProxy*> order_;  // creation order of the colliders
  std::unordered_map<const Rigidbody*, std::unique_ptr<BodyProxy>> bodies_;
  std::vector<BodyProxy*> bodyOrder_;  // registration order
  std::unordered_map<const Mesh*, std::unique_ptr<MeshTree>> meshTrees_;
  std::set<std::pair<uint64_t, uint64_t>> ignored_;
  bool ownersDirty_ = false;  // a rigid body or controller came or went
  int unbuilt_ = 0;           // colliders waiting for their first build
  bool bodiesDirty_ = false;  // some body waits for RefreshBody
  // The colliders and bodies on each watched transform, and the transforms
  // whose pose went stale since the last sync (a stale entry is skipped).
  struct Watched {
    std::vector<ColliderProxy*> colliders;
    std::vector<BodyProxy*> bodies;
  };
  std::unordered_map<const Transform*, Watched> watched_;
  std::vector<Transform*> moved_;
  std::vector<Transform*> syncing_;  // moved_ as taken by a sync (kept for its storage)
  uint64_t posesSynced_ = 0;
  uint64_t pairsWorkedOut_ = 0;
  mutable std::vector<const btCollisionObject*> nearMeshes_;  // a sweep's meshes in reach (for its storage)
};

}  // namespace prowl
