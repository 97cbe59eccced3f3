/*
 * Mirrors colliders and rigid bodies into a Bullet world, steps that world and answers queries
 * against it. A collider's proxy either stands there as its own object or becomes a child of its
 * dynamic body's compound shape. Sync follows the scene in a fixed order: owners and shapes, then
 * bodies, then poses, with transform stamps telling what moved. Step syncs, hands forces and
 * velocities to Bullet, simulates and writes the results back. Queries map Bullet's objects back
 * to colliders and filter them one by one.
 */
#include "platform/physics/PhysicsScene.h"

#include <BulletCollision/CollisionDispatch/btSphereBoxCollisionAlgorithm.h>
#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/SceneObject.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereSweep.h"

namespace prowl {

namespace {

constexpr float kMinExtent = 1e-4f;     // (m) smallest half extent or radius built
constexpr float kBoxMargin = 0.04f;     // (m) Bullet's rounding of box edges, at most
constexpr float kFarDistance = 1e6f;    // (m) length of an "infinite" ray
constexpr float kAlong = 1e-3f;         // cosine between a sweep and a surface it only grazes

// Puts the smaller creation order first, so (7, 2) and (2, 7) share the key (2, 7) in the ignored
// set.
std::pair<uint64_t, uint64_t> PairOf(uint64_t a, uint64_t b) { return a < b ? std::pair{a, b} : std::pair{b, a}; }

// Folds the addresses of all ancestors into one number, nearest first, so that a new parent
// anywhere up the chain almost surely changes it. A full Sync compares it with the stored value to
// notice reparenting. The collider's own transform is not included.
uint64_t LineageOf(const Transform& transform) {
  uint64_t hash = 1469598103934665603ull;
  for (const Transform* t = transform.Parent(); t; t = t->Parent()) {
    hash = (hash ^ reinterpret_cast<uintptr_t>(t)) * 1099511628211ull;
  }
  return hash;
}

btTransform PoseOf(const Collider& collider) {
  Vec3 position;
  Quat rotation;
  collider.WorldPose(position, rotation);
  return ToBullet(position, rotation);
}

btTransform PoseOf(const Transform& transform) { return ToBullet(transform.Position(), transform.Rotation()); }

// Exact, without a tolerance: a needless "different" costs one extra update, while a wrong "same"
// would leave the Bullet object behind its collider.
bool SamePose(const btTransform& a, const btTransform& b) {
  return a.getOrigin() == b.getOrigin() && a.getRotation() == b.getRotation();
}

}  // namespace

// The bounding-volume tree over one mesh's triangles, shared by its colliders.
struct PhysicsScene::MeshTree {
  // Members are destroyed in reverse order, so the tree goes before the index array it reads, and
  // that array before the mesh whose buffers it points into.
  std::shared_ptr<Mesh> mesh;
  std::unique_ptr<btTriangleIndexVertexArray> triangles;
  std::unique_ptr<btBvhTriangleMeshShape> tree;
  // Proxies built on this tree: raised in MeshShape, lowered in ReleaseMesh, which erases the tree
  // at zero.
  int users = 0;
};

// Bullet's pair cache asks this before it stores an overlapping pair, so a refused pair costs no
// contact work later.
class PhysicsScene::PairFilter : public btOverlapFilterCallback {
 public:
  explicit PairFilter(const PhysicsScene& scene) : scene_(scene) {}
  bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
    return scene_.ShouldPairObjects(static_cast<const btCollisionObject*>(a->m_clientObject),
                                    static_cast<const btCollisionObject*>(b->m_clientObject));
  }

 private:
  const PhysicsScene& scene_;
};

// The dynamics world only borrows the dispatcher, broadphase, solver and configuration, so they
// must outlive it.
PhysicsScene::PhysicsScene()
    : configuration_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(configuration_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      dynamics_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                          configuration_.get())),
      pairFilter_(std::make_unique<PairFilter>(*this)) {
  // Balls against boxes (carriers in trigger zones) without the general
  // penetration solver, which costs several times more.
  sphereBox_ = std::make_unique<btSphereBoxCollisionAlgorithm::CreateFunc>();
  // The same algorithm for the box as first body, with m_swapped telling it so. Without this
  // second registration only pairs with the sphere first would take the short path.
  boxSphere_ = std::make_unique<btSphereBoxCollisionAlgorithm::CreateFunc>();
  boxSphere_->m_swapped = true;
  dispatcher_->registerCollisionCreateFunc(SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, sphereBox_.get());
  dispatcher_->registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE, boxSphere_.get());
  dynamics_->getPairCache()->setOverlapFilterCallback(pairFilter_.get());
  // Poses are pushed in by Sync; Bullet only refreshes what it moves itself.
  dynamics_->setForceUpdateAllAabbs(false);
  // Gravity is set per body in PrepareBodies instead, because each body can switch it off.
  dynamics_->setGravity(btVector3(0, 0, 0));
}

// The world removes its objects before its systems, without switching their
// components off: only Bullet's side is taken down here.
PhysicsScene::~PhysicsScene() {
  // Bodies first: DropRigid resets the child indices, so Release finds no body to take down again
  // and only deals with objects and shapes.
  for (BodyProxy* body : bodyOrder_) DropRigid(*body);
  for (ColliderProxy* proxy : order_) Release(*proxy);
}

// ---- membership ---------------------------------------------------------------------

void PhysicsScene::AddCollider(Collider& collider) {
  if (colliders_.count(&collider)) return;
  auto owned = std::make_unique<ColliderProxy>();
  ColliderProxy& proxy = *owned;
  proxy.collider = &collider;
  proxy.order = collider.Order();
  proxy.isController = dynamic_cast<CharacterController*>(&collider) != nullptr;
  colliders_[&collider] = std::move(owned);
  // Keeps order_ sorted by creation order whatever the order of joining: 5 goes between 3 and 8
  // even if it comes last. Compound children and DebugShapes follow this order.
  auto at = std::lower_bound(order_.begin(), order_.end(), proxy.order,
                             [](const ColliderProxy* p, uint64_t order) { return p->order < order; });
  order_.insert(at, &proxy);
  // Must precede ResolveOwners, which passes over components without a proxy_; a controller finds
  // itself as its own owner this way.
  collider.proxy_ = &proxy;
  if (proxy.isController) ownersDirty_ = true;  // colliders below it join its group
  ResolveOwners(proxy);
  // The shape is built at the next Sync. The counter keeps Sync from returning early while any
  // proxy still waits.
  ++unbuilt_;
}

ColliderProxy* PhysicsScene::ProxyOf(const Collider& collider) const {
  auto it = colliders_.find(&collider);
  return it == colliders_.end() ? nullptr : it->second.get();
}

void PhysicsScene::RemoveCollider(Collider& collider) {
  auto it = colliders_.find(&collider);
  if (it == colliders_.end()) return;
  ColliderProxy& proxy = *it->second;
  Release(proxy);
  // Removed before its first build, so it would otherwise be counted as waiting forever.
  if (!proxy.built) --unbuilt_;
  if (proxy.isController) ownersDirty_ = true;
  order_.erase(std::find(order_.begin(), order_.end(), &proxy));
  collider.proxy_ = nullptr;
  // Destroys the proxy, so it comes after everything that reaches it through the reference.
  colliders_.erase(it);
}

// Only registers the body. The next Sync, prompted by ownersDirty_, lets each collider look for
// its owner again and builds the Bullet body; adding the same one twice does nothing.
void PhysicsScene::AddBody(Rigidbody& rigidbody) {
  if (bodies_.count(&rigidbody)) return;
  auto owned = std::make_unique<BodyProxy>();
  owned->rigidbody = &rigidbody;
  rigidbody.proxy_ = owned.get();
  bodyOrder_.push_back(owned.get());
  bodies_[&rigidbody] = std::move(owned);
  ownersDirty_ = true;
}

void PhysicsScene::RemoveBody(Rigidbody& rigidbody) {
  auto it = bodies_.find(&rigidbody);
  if (it == bodies_.end()) return;
  BodyProxy& body = *it->second;
  DropRigid(body);
  // Cleared before the loop so that ResolveOwners cannot find this body again. Its colliders then
  // attach to a body further up or stand alone, and those already built are rebuilt in that form.
  rigidbody.proxy_ = nullptr;
  for (ColliderProxy* proxy : order_) {
    if (proxy->body != &body) continue;
    proxy->body = nullptr;
    ResolveOwners(*proxy);
    if (proxy->built) Rebuild(*proxy);
  }
  bodyOrder_.erase(std::find(bodyOrder_.begin(), bodyOrder_.end(), &body));
  bodies_.erase(it);
  ownersDirty_ = true;
}

// Kinematic bodies and bodies not yet synced have no btRigidBody, so they count as awake.
bool PhysicsScene::IsSleeping(const Rigidbody& rigidbody) const {
  auto it = bodies_.find(&rigidbody);
  return it != bodies_.end() && it->second->rigid && !it->second->rigid->isActive();
}

// ---- building ------------------------------------------------------------------------

// Finds the rigid body and the controller the collider moves with. True when
// that changed.
bool PhysicsScene::ResolveOwners(ColliderProxy& proxy) {
  // Walks up from the collider's own object to the nearest registered body, finishing that
  // object's components before it stops. A controller is therefore found only at or below that
  // body. Components without a proxy_ are not in the physics world and are passed over.
  Rigidbody* rigidbody = nullptr;
  CharacterController* controller = nullptr;
  for (Transform* t = &proxy.collider->GetTransform(); t && !rigidbody; t = t->Parent()) {
    for (const auto& component : t->Object().Components()) {
      if (auto* body = dynamic_cast<Rigidbody*>(component.get()); body && body->proxy_ && !rigidbody) {
        rigidbody = body;
      }
      if (auto* mover = dynamic_cast<CharacterController*>(component.get()); mover && mover->proxy_ && !controller) {
        controller = mover;
      }
    }
  }
  BodyProxy* body = rigidbody ? rigidbody->proxy_ : nullptr;
  // Colliders with the same group cannot touch. The body comes first, then the controller, and a
  // collider with neither is a group by itself.
  const void* group = rigidbody ? static_cast<const void*>(rigidbody)
                                : controller ? static_cast<const void*>(controller)
                                             : static_cast<const void*>(proxy.collider);
  // Colliders riding on a controller move with it, like those of a body.
  const bool mover = body || controller;
  proxy.lineage = LineageOf(proxy.collider->GetTransform());
  const bool changed = body != proxy.body || group != proxy.group || mover != proxy.mover;
  if (body != proxy.body) {
    // Both compounds are now wrong: the old body's still holds this collider and the new one's
    // lacks it.
    if (proxy.body) proxy.body->needsRebuild = true;
    if (body) body->needsRebuild = true;
  }
  proxy.body = body;
  proxy.group = group;
  proxy.mover = mover;
  return changed;
}

// True for a solid box, sphere or capsule under a dynamic body; triggers, controllers, meshes and
// the colliders of kinematic bodies stand alone. It reads isKinematic as it is now, so the answer
// can change before RefreshBody has caught up.
bool PhysicsScene::WantsCompound(const ColliderProxy& proxy) const {
  return proxy.body && !proxy.body->rigidbody->isKinematic && !proxy.isTrigger && !proxy.isController &&
         proxy.hasShape && proxy.shape.kind != ColliderShape::Kind::Mesh;
}

// Takes the old form down and builds a new one from the collider's present fields. When no shape
// results the proxy still counts as built and stays out of the world, until the comparison in a
// full Sync finds that a shape has become available.
void PhysicsScene::Rebuild(ColliderProxy& proxy) {
  Release(proxy);
  if (!proxy.built) --unbuilt_;
  proxy.built = true;
  Collider& collider = *proxy.collider;
  proxy.isTrigger = collider.isTrigger && !proxy.isController;
  proxy.hasShape = collider.BuildShape(collider.GetTransform().LossyScale(), proxy.shape) && CreateShape(proxy);
  // The latest stamp of any transform, not just this one: the pose is read right after, so every
  // change up to now is covered.
  proxy.syncedStamp = Transform::LatestChangeStamp();
  if (proxy.hasShape) Represent(proxy);
}

void PhysicsScene::Release(ColliderProxy& proxy) {
  if (proxy.object) {
    dynamics_->removeCollisionObject(proxy.object.get());
    proxy.object.reset();
  }
  if (proxy.childIndex >= 0 && proxy.body) {
    // The body's shape holds this one: take the body down until it is rebuilt.
    DropRigid(*proxy.body);
    proxy.body->needsRebuild = true;
  }
  proxy.childIndex = -1;
  // Needs the old hasShape and shape, which together tell that a user of the mesh tree is held.
  // Clearing hasShape first would leak that user, and Rebuild overwrites the shape only after
  // Release.
  if (proxy.hasShape && proxy.shape.kind == ColliderShape::Kind::Mesh) ReleaseMesh(proxy.shape);
  proxy.ownedShape.reset();
  proxy.btShape = nullptr;
  proxy.hasShape = false;
}

bool PhysicsScene::CreateShape(ColliderProxy& proxy) {
  if (proxy.shape.kind == ColliderShape::Kind::Mesh) {
    proxy.btShape = MeshShape(proxy.shape, proxy.ownedShape);
  } else {
    proxy.ownedShape = PrimitiveShape(proxy.shape);
    proxy.btShape = proxy.ownedShape.get();
  }
  return proxy.btShape != nullptr;
}

std::unique_ptr<btCollisionShape> PhysicsScene::PrimitiveShape(const ColliderShape& shape) const {
  switch (shape.kind) {
    case ColliderShape::Kind::Box: {
      // Flat boxes are thickened to a usable minimum. The margin below follows the thinnest side:
      // a half extent of 0.01 m gives 0.005 m, and from 0.08 m up it stays at 0.04 m.
      const Vec3 half = glm::max(shape.halfExtents, Vec3(kMinExtent));
      auto box = std::make_unique<btBoxShape>(ToBullet(half));
      // The margin rounds the edges inside the box; keep it small on thin boxes.
      box->setMargin(std::min(kBoxMargin, 0.5f * std::min({half.x, half.y, half.z})));
      return box;
    }
    case ColliderShape::Kind::Sphere:
      return std::make_unique<btSphereShape>(std::max(shape.radius, kMinExtent));
    case ColliderShape::Kind::Capsule: {
      const float radius = std::max(shape.radius, kMinExtent);
      // Bullet wants the length of the straight part between the end spheres. A height of 2 with
      // radius 0.5 gives 1; a height under twice the radius gives 0, which is a sphere.
      const float cylinder = std::max(shape.height - 2.f * radius, 0.f);
      if (shape.axis == 0) return std::make_unique<btCapsuleShapeX>(radius, cylinder);
      if (shape.axis == 2) return std::make_unique<btCapsuleShapeZ>(radius, cylinder);
      return std::make_unique<btCapsuleShape>(radius, cylinder);
    }
    case ColliderShape::Kind::Mesh:
      break;
  }
  return nullptr;
}

// Builds the tree on the first use of a mesh and shares it after that. At unit scale it returns
// the shared tree and leaves owned empty; otherwise owned receives a scaled wrapper and the result
// points to that. Each call adds a user, to be matched by one ReleaseMesh.
btCollisionShape* PhysicsScene::MeshShape(const ColliderShape& shape, std::unique_ptr<btCollisionShape>& owned) {
  const Mesh* mesh = shape.mesh.get();
  auto& slot = meshTrees_[mesh];
  if (!slot) {
    slot = std::make_unique<MeshTree>();
    // Holding the mesh also keeps its address, the key of meshTrees_, from being reused by another
    // mesh while the tree lives.
    slot->mesh = shape.mesh;
    // Describes the mesh's own arrays to Bullet, which reads them in place: three 32-bit indices
    // make a stride of 12 bytes. The arrays must stay where they are as long as the tree exists.
    btIndexedMesh part;
    part.m_numTriangles = static_cast<int>(mesh->TriangleCount());
    part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(mesh->indices.data());
    part.m_triangleIndexStride = 3 * sizeof(uint32_t);
    part.m_numVertices = static_cast<int>(mesh->positions.size());
    part.m_vertexBase = reinterpret_cast<const unsigned char*>(mesh->positions.data());
    part.m_vertexStride = sizeof(Vec3);
    part.m_indexType = PHY_INTEGER;
    part.m_vertexType = PHY_FLOAT;
    slot->triangles = std::make_unique<btTriangleIndexVertexArray>();
    slot->triangles->addIndexedMesh(part, PHY_INTEGER);
    slot->tree = std::make_unique<btBvhTriangleMeshShape>(slot->triangles.get(), true);
  }
  ++slot->users;
  const Vec3 scale = glm::abs(shape.meshScale);
  if (scale == Vec3(1.f)) return slot->tree.get();
  // Scaled copies read the same tree (slower rays; terrain is unscaled).
  owned = std::make_unique<btScaledBvhTriangleMeshShape>(slot->tree.get(), ToBullet(scale));
  return owned.get();
}

// Finds the tree by the mesh pointer in the shape, so it needs the very shape that was given to
// MeshShape.
void PhysicsScene::ReleaseMesh(const ColliderShape& shape) {
  auto it = meshTrees_.find(shape.mesh.get());
  if (it != meshTrees_.end() && --it->second->users <= 0) meshTrees_.erase(it);
}

// Puts the collider into the world: on its own, or as part of its dynamic
// body's shape (built by RefreshBody).
void PhysicsScene::Represent(ColliderProxy& proxy) {
  if (WantsCompound(proxy)) {
    proxy.body->needsRebuild = true;
    return;
  }
  const btTransform pose = PoseOf(*proxy.collider);
  int flags = btCollisionObject::CF_STATIC_OBJECT;
  std::unique_ptr<btCollisionObject> object;
  if (proxy.mover) {
    // Movers are massless kinematic bodies: Bullet derives their velocity
    // from the pose change between steps, so dynamic bodies are pushed and carried.
    btRigidBody::btRigidBodyConstructionInfo info(0.f, nullptr, proxy.btShape);
    info.m_startWorldTransform = pose;
    object = std::make_unique<btRigidBody>(info);
    flags = btCollisionObject::CF_KINEMATIC_OBJECT;
  } else {
    object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(proxy.btShape);
    object->setWorldTransform(pose);
  }
  if (proxy.isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  object->setCollisionFlags(flags);
  object->setUserPointer(&proxy);
  object->setUserIndex(kColliderObject);
  // Bullet skips contacts between two inactive objects. Kept awake, this one still reports its
  // contact with a body that has fallen asleep on it.
  object->setActivationState(DISABLE_DEACTIVATION);
  proxy.object = std::move(object);
  // Open groups and masks let the object pass Bullet's own mask tests, which leaves the choice to
  // PairFilter and to the query filters.
  if (auto* rigid = btRigidBody::upcast(proxy.object.get())) {
    dynamics_->addRigidBody(rigid, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
  } else {
    dynamics_->addCollisionObject(proxy.object.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
  }
}

// The btRigidBody leaves the world and dies before the shapes it points to. The children's own
// shapes stay alive for the next compound, but their indices are reset so that none refers to a
// compound that is gone. On a body that is not up this changes nothing.
void PhysicsScene::DropRigid(BodyProxy& body) {
  if (body.rigid) dynamics_->removeRigidBody(body.rigid.get());
  body.rigid.reset();
  body.compound.reset();
  body.emptyShape.reset();
  for (ColliderProxy* child : body.children) child->childIndex = -1;
  body.children.clear();
}

void PhysicsScene::RefreshBody(BodyProxy& body) {
  DropRigid(body);
  Rigidbody& rigidbody = *body.rigidbody;
  body.dynamic = !rigidbody.isKinematic;
  body.builtMass = rigidbody.mass;
  // Colliders switch between standing alone (kinematic) and joining the body (dynamic).
  for (ColliderProxy* proxy : order_) {
    if (proxy->body != &body || !proxy->hasShape) continue;
    const bool alone = proxy->object != nullptr;
    // Equal means the wrong form: standing alone though it should join, or not standing though it
    // should. The first loses its object here, the second gets one from Represent, and the rest
    // are left as they are.
    if (alone == WantsCompound(*proxy)) {
      if (proxy->object) {
        dynamics_->removeCollisionObject(proxy->object.get());
        proxy->object.reset();
      }
      if (!WantsCompound(*proxy)) Represent(*proxy);
    }
  }
  body.needsRebuild = false;
  // A kinematic body has no Bullet object of its own; its colliders are kinematic objects that
  // UpdatePose moves one by one.
  if (!body.dynamic) return;

  const btTransform pose = PoseOf(rigidbody.GetTransform());
  // Child poses are relative to the body: unrotated, with the body at x = 5 and a collider at x =
  // 6, the child sits at x = 1.
  const btTransform inverse = pose.inverse();
  body.compound = std::make_unique<btCompoundShape>(false);
  for (ColliderProxy* proxy : order_) {
    if (proxy->body != &body || !WantsCompound(*proxy)) continue;
    // The index is the same in children and in the compound, because both grow together in this
    // loop. Resolve and UpdatePose depend on that.
    proxy->childIndex = static_cast<int>(body.children.size());
    body.children.push_back(proxy);
    body.compound->addChildShape(inverse * PoseOf(*proxy->collider), proxy->btShape);
  }
  btCollisionShape* shape = body.compound.get();
  // Bullet treats zero mass as static, hence the lower limit. The inertia on the next line serves
  // a body without children; otherwise it is computed from the compound.
  const float mass = std::max(rigidbody.mass, 1e-4f);
  btVector3 inertia(mass, mass, mass);
  // A body without solid colliders must still fall and move, so it gets a tiny sphere as its
  // shape. It has no contact response, and ShouldPairObjects refuses its pairs.
  if (body.children.empty()) {
    body.emptyShape = std::make_unique<btSphereShape>(kMinExtent);
    shape = body.emptyShape.get();
  } else {
    body.compound->calculateLocalInertia(mass, inertia);
  }
  btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
  info.m_startWorldTransform = pose;
  body.rigid = std::make_unique<btRigidBody>(info);
  body.rigid->setUserPointer(&body);
  body.rigid->setUserIndex(kBodyObject);
  // Without this flag addRigidBody would replace the body's gravity with the world's, which is
  // zero.
  body.rigid->setFlags(body.rigid->getFlags() | BT_DISABLE_WORLD_GRAVITY);
  if (body.children.empty()) {
    body.rigid->setCollisionFlags(body.rigid->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
  } else {
    // Swept-sphere checks keep small fast bodies from passing through thin floors.
    btVector3 low, high;
    body.compound->getAabb(btTransform::getIdentity(), low, high);
    const btVector3 half = (high - low) * 0.5f;
    // The thinnest side decides. A box of 1 by 0.2 by 1 m gives 0.1, so motion beyond 0.1 m in one
    // step is checked with a swept sphere of radius 0.09 m.
    const float smallest = std::max(std::min({half.x(), half.y(), half.z()}), kMinExtent);
    body.rigid->setCcdMotionThreshold(smallest);
    body.rigid->setCcdSweptSphereRadius(smallest * 0.9f);
  }
  // A rebuilt body carries on with the component's velocities. The written copies are set to
  // match, or PrepareBodies would take them for a change by game code.
  body.rigid->setLinearVelocity(ToBullet(rigidbody.velocity));
  body.rigid->setAngularVelocity(ToBullet(rigidbody.angularVelocity));
  body.writtenVelocity = rigidbody.velocity;
  body.writtenAngularVelocity = rigidbody.angularVelocity;
  body.syncedStamp = Transform::LatestChangeStamp();
  dynamics_->addRigidBody(body.rigid.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
}

// ---- syncing -------------------------------------------------------------------------

void PhysicsScene::Sync(bool full) {
  const bool anyBodyDirty =
      std::any_of(bodyOrder_.begin(), bodyOrder_.end(), [](const BodyProxy* b) { return b->needsRebuild; });
  // Fields such as isKinematic, mass or isTrigger leave no stamp when they change, so only a full
  // sync compares them. The light form relies on stamps and dirty flags and returns here when
  // nothing was touched.
  if (!full && !ownersDirty_ && !anyBodyDirty && unbuilt_ == 0 && Transform::LatestChangeStamp() == syncedAt_) {
    return;
  }

  if (full) {
    for (BodyProxy* body : bodyOrder_) {
      const Rigidbody& rigidbody = *body->rigidbody;
      if (body->dynamic != !rigidbody.isKinematic || body->builtMass != rigidbody.mass) body->needsRebuild = true;
    }
  }
  // Copied and cleared before the loop, so a flag raised while it runs is kept for the next Sync.
  const bool checkOwners = ownersDirty_;
  ownersDirty_ = false;
  for (ColliderProxy* proxy : order_) {
    const bool reparented = full && LineageOf(proxy->collider->GetTransform()) != proxy->lineage;
    bool changed = (checkOwners || reparented) && ResolveOwners(*proxy);
    if (full && proxy->built) {
      const Collider& collider = *proxy->collider;
      ColliderShape shape;
      const bool hasShape = collider.BuildShape(collider.GetTransform().LossyScale(), shape);
      // The fresh shape is compared with the one built. Gaining or losing a valid shape counts as
      // a change too, and so does a switched trigger setting, except on a controller, which is not
      // treated as a trigger.
      changed = changed || hasShape != proxy->hasShape || (hasShape && !(shape == proxy->shape)) ||
                (collider.isTrigger && !proxy->isController) != proxy->isTrigger;
    }
    changed = changed || !proxy->built;
    if (changed) Rebuild(*proxy);
  }
  // After the collider loop, so that each body sees the final owners and shapes and is rebuilt
  // once however many of its colliders changed.
  for (BodyProxy* body : bodyOrder_) {
    if (body->needsRebuild) RefreshBody(*body);
  }
  // Bodies before colliders, because UpdatePose places a compound child relative to its body's
  // pose. A body rebuilt just above already holds the latest stamp and is skipped.
  for (BodyProxy* body : bodyOrder_) {
    if (body->rigid && body->rigidbody->GetTransform().ChangeStamp() > body->syncedStamp) TeleportBody(*body);
  }
  for (ColliderProxy* proxy : order_) {
    if (proxy->hasShape && proxy->collider->GetTransform().ChangeStamp() > proxy->syncedStamp) UpdatePose(*proxy);
  }
  syncedAt_ = Transform::LatestChangeStamp();
}

void PhysicsScene::UpdatePose(ColliderProxy& proxy) {
  const Collider& collider = *proxy.collider;
  ColliderShape shape;
  // The stamp does not say what changed. A new scale alters the shape, which a mere pose update
  // would miss, so the shape is compared first.
  if (!collider.BuildShape(collider.GetTransform().LossyScale(), shape) || !(shape == proxy.shape)) {
    Rebuild(proxy);  // scaled
    return;
  }
  const btTransform pose = PoseOf(collider);
  if (proxy.object) {
    if (!SamePose(proxy.object->getWorldTransform(), pose)) {
      proxy.object->setWorldTransform(pose);
      dynamics_->updateSingleAabb(proxy.object.get());
    }
  } else if (proxy.childIndex >= 0 && proxy.body && proxy.body->compound) {
    // When the whole body was moved, the child's place inside it works out about as before; a
    // child moved within the body is what really changes the compound.
    const btTransform local = proxy.body->rigid->getWorldTransform().inverse() * pose;
    if (!SamePose(proxy.body->compound->getChildTransform(proxy.childIndex), local)) {
      proxy.body->compound->updateChildTransform(proxy.childIndex, local);
      dynamics_->updateSingleAabb(proxy.body->rigid.get());
    }
  }
  proxy.syncedStamp = Transform::LatestChangeStamp();
}

void PhysicsScene::TeleportBody(BodyProxy& body) {
  const btTransform pose = PoseOf(body.rigidbody->GetTransform());
  if (!SamePose(body.rigid->getWorldTransform(), pose)) {
    body.rigid->setWorldTransform(pose);
    // Bullet keeps this second pose beside the real one, so both must jump together. The velocity
    // is left as it was.
    body.rigid->setInterpolationWorldTransform(pose);
    // A sleeping body would otherwise hang at its new place even with nothing beneath it.
    body.rigid->activate(true);
    dynamics_->updateSingleAabb(body.rigid.get());
  }
  body.syncedStamp = Transform::LatestChangeStamp();
}

// ControllerMover::Move calls this after it has written the transform, so the stamps cover that
// write and the next Sync leaves the capsule alone. As long as the two stamps stay equal, Recover
// knows that nothing else has placed the capsule and tests only what moved since.
void PhysicsScene::Place(ColliderProxy& proxy, const Vec3& center) {
  if (!proxy.object) return;
  proxy.object->setWorldTransform(ToBullet(center, IdentityQuat()));
  dynamics_->updateSingleAabb(proxy.object.get());
  proxy.syncedStamp = proxy.placedStamp = Transform::LatestChangeStamp();
}

// ---- stepping -------------------------------------------------------------------------

void PhysicsScene::Step(float seconds, const Vec3& gravity) {
  Sync(true);
  for (BodyProxy* body : bodyOrder_) {
    Rigidbody& rigidbody = *body->rigidbody;
    Transform& transform = rigidbody.GetTransform();
    // Targets are written as ordinary transform changes, and the Sync after this loop carries them
    // into Bullet. The flags are cleared so that each target is used once.
    if (rigidbody.hasTargetRotation_) transform.SetRotation(rigidbody.targetRotation_);
    if (rigidbody.hasTargetPosition_) transform.SetPosition(rigidbody.targetPosition_);
    rigidbody.hasTargetPosition_ = rigidbody.hasTargetRotation_ = false;
  }
  Sync(false);
  PrepareBodies(seconds, gravity);
  for (BodyProxy* body : bodyOrder_) {
    // After PrepareBodies, so new velocities and impulses are included, but before the solver
    // acts. A contact thus reports the speed of approach and not the rebound.
    if (body->rigid) body->stepVelocity = ToVec3(body->rigid->getLinearVelocity());
  }
  // With zero substeps Bullet advances by exactly the given time in one step and keeps no
  // remainder for later.
  dynamics_->stepSimulation(seconds, 0, seconds);
  WriteBackBodies();
  // Lets triggers and meshes under a dynamic body follow the pose just written back, since they
  // are objects of their own.
  Sync(false);
}

void PhysicsScene::PrepareBodies(float seconds, const Vec3& gravity) {
  for (BodyProxy* body : bodyOrder_) {
    Rigidbody& rigidbody = *body->rigidbody;
    // Taken and cleared before the check for a Bullet body, so forces given to a kinematic body
    // are dropped and do not pile up until it turns dynamic.
    const Vec3 force = rigidbody.pendingForce_;
    const Vec3 impulse = rigidbody.pendingImpulse_;
    rigidbody.pendingForce_ = rigidbody.pendingImpulse_ = Vec3(0.f);
    if (!body->rigid) continue;
    btRigidBody& rigid = *body->rigid;
    rigid.setGravity(rigidbody.useGravity ? ToBullet(gravity) : btVector3(0, 0, 0));
    // Per step the speed shrinks by 1 / (1 + drag * dt); Bullet's damping d
    // shrinks it by (1 - d)^dt, so d is chosen to match.
    auto damping = [seconds](float drag) {
      // With drag 1 and a step of 0.02 s, keep is 1 / 1.02 = 0.980 and the damping 1 - 0.980^50,
      // about 0.63; Bullet then scales the speed by 0.37^0.02, again 0.980. The step length is a
      // divisor here and must be above zero.
      const float keep = 1.f / (1.f + std::max(drag, 0.f) * seconds);
      return std::clamp(1.f - std::pow(keep, 1.f / seconds), 0.f, 1.f);
    };
    rigid.setDamping(damping(rigidbody.drag), damping(rigidbody.angularDrag));
    const int c = rigidbody.constraints;
    auto keep = [c](int flag) { return (c & flag) ? 0.f : 1.f; };
    rigid.setLinearFactor(btVector3(keep(RigidbodyConstraints::FreezePositionX),
                                    keep(RigidbodyConstraints::FreezePositionY),
                                    keep(RigidbodyConstraints::FreezePositionZ)));
    rigid.setAngularFactor(btVector3(keep(RigidbodyConstraints::FreezeRotationX),
                                     keep(RigidbodyConstraints::FreezeRotationY),
                                     keep(RigidbodyConstraints::FreezeRotationZ)));
    // WriteBackBodies left the same value in both places, so a difference means that game code set
    // a velocity. Pushing it in regardless would wake a sleeping body each step.
    if (rigidbody.velocity != body->writtenVelocity) {
      rigid.setLinearVelocity(ToBullet(Sanitize(rigidbody.velocity)));
      rigid.activate(true);
    }
    if (rigidbody.angularVelocity != body->writtenAngularVelocity) {
      rigid.setAngularVelocity(ToBullet(Sanitize(rigidbody.angularVelocity)));
      rigid.activate(true);
    }
    // Follows the velocity writes, which would otherwise overwrite the impulse. An impulse changes
    // the speed at once (10 N s on 2 kg adds 5 m/s), while a force acts over the coming step.
    if (force != Vec3(0.f) || impulse != Vec3(0.f)) {
      rigid.activate(true);
      rigid.applyCentralForce(ToBullet(force));
      rigid.applyCentralImpulse(ToBullet(impulse));
    }
  }
}

void PhysicsScene::WriteBackBodies() {
  for (BodyProxy* body : bodyOrder_) {
    if (!body->rigid) continue;
    btRigidBody& rigid = *body->rigid;
    Rigidbody& rigidbody = *body->rigidbody;
    rigidbody.velocity = body->writtenVelocity = ToVec3(rigid.getLinearVelocity());
    rigidbody.angularVelocity = body->writtenAngularVelocity = ToVec3(rigid.getAngularVelocity());
    // A sleeping body's transform is left untouched, so its stamp does not rise and a light Sync
    // can still return early.
    if (!rigid.isActive()) continue;
    const btTransform& pose = rigid.getWorldTransform();
    rigidbody.GetTransform().SetPositionAndRotation(ToVec3(pose.getOrigin()), ToQuat(pose.getRotation()));
    // Read after the transform was written, or the next Sync would take this result for a
    // teleport.
    body->syncedStamp = Transform::LatestChangeStamp();
    dynamics_->updateSingleAabb(&rigid);
  }
}

// ---- pair rules -----------------------------------------------------------------------

bool PhysicsScene::IsIgnored(uint64_t a, uint64_t b) const {
  return !ignored_.empty() && ignored_.count(PairOf(a, b)) > 0;
}

// The rule shared by contacts and by queries made for a mover. It gives the same answer with its
// arguments swapped, so callers may pass the two either way round.
bool PhysicsScene::MayTouch(const ColliderProxy& mover, const ColliderProxy& other) const {
  return &mover != &other && mover.group != other.group && !IsIgnored(mover.order, other.order);
}

// Two colliders that both stand still are not paired, which keeps scenery against scenery out of
// the contact work.
bool PhysicsScene::ShouldPair(const ColliderProxy& a, const ColliderProxy& b) const {
  return (a.mover || b.mover) && MayTouch(a, b);
}

bool PhysicsScene::ShouldPairObjects(const btCollisionObject* a, const btCollisionObject* b) const {
  const int kindA = a->getUserIndex();
  const int kindB = b->getUserIndex();
  if (kindA == kColliderObject && kindB == kColliderObject) {
    return ShouldPair(*static_cast<const ColliderProxy*>(a->getUserPointer()),
                      *static_cast<const ColliderProxy*>(b->getUserPointer()));
  }
  // If either object is a body, it is a from here on, which leaves two cases: body against
  // collider and body against body.
  if (kindA == kColliderObject) std::swap(a, b);
  if (a->getUserIndex() != kBodyObject) return false;
  const auto& bodyA = *static_cast<const BodyProxy*>(a->getUserPointer());
  // The pair stands or falls as a whole: ignoring one child ignores the body.
  auto childrenMayTouch = [this](const BodyProxy& body, const ColliderProxy& other) {
    return std::all_of(body.children.begin(), body.children.end(),
                       [&](const ColliderProxy* child) { return MayTouch(*child, other); });
  };
  if (b->getUserIndex() == kColliderObject) {
    // all_of is true for an empty list, so a body without children has to be refused explicitly.
    return !bodyA.children.empty() && childrenMayTouch(bodyA, *static_cast<const ColliderProxy*>(b->getUserPointer()));
  }
  if (b->getUserIndex() != kBodyObject) return false;
  const auto& bodyB = *static_cast<const BodyProxy*>(b->getUserPointer());
  return std::all_of(bodyB.children.begin(), bodyB.children.end(),
                     [&](const ColliderProxy* child) { return childrenMayTouch(bodyA, *child); }) &&
         !bodyA.children.empty() && !bodyB.children.empty();
}

void PhysicsScene::SetIgnored(const Collider& a, const Collider& b, bool ignore) {
  if (&a == &b) return;
  const auto key = PairOf(a.Order(), b.Order());
  if (ignore == (ignored_.count(key) > 0)) return;
  if (ignore) {
    ignored_.insert(key);
  } else {
    ignored_.erase(key);
  }
  for (const Collider* collider : {&a, &b}) {
    // Bullet asks the filter when a pair begins to overlap, so pairs it already holds must be
    // dropped and found again. A collider that has not joined has no proxy and needs nothing.
    if (ColliderProxy* proxy = ProxyOf(*collider)) RefreshPairs(*proxy);
  }
}

void PhysicsScene::ForgetIgnored(uint64_t order) {
  // Either half of a key may hold the order, so the whole set is walked; erase returns the next
  // element, which keeps the iterator valid.
  for (auto it = ignored_.begin(); it != ignored_.end();) {
    it = (it->first == order || it->second == order) ? ignored_.erase(it) : std::next(it);
  }
}

// Drops and rebuilds the broadphase pairs of a collider after its pair rules changed.
void PhysicsScene::RefreshPairs(ColliderProxy& proxy) {
  if (proxy.object) {
    dynamics_->refreshBroadphaseProxy(proxy.object.get());
  } else if (proxy.body && proxy.body->rigid) {
    // A compound child has no object of its own, so the pairs of its whole body are refreshed.
    dynamics_->refreshBroadphaseProxy(proxy.body->rigid.get());
  }
}

// The index matters for bodies only; for a lone collider it may be a triangle number and is
// ignored. An index outside the body's children can still be settled when there is just one child.
// Otherwise the result is null, and callers drop that contact or hit.
ColliderProxy* PhysicsScene::Resolve(const btCollisionObject* object, int childIndex) const {
  if (!object) return nullptr;
  if (object->getUserIndex() == kColliderObject) return static_cast<ColliderProxy*>(object->getUserPointer());
  if (object->getUserIndex() != kBodyObject) return nullptr;
  const auto& body = *static_cast<const BodyProxy*>(object->getUserPointer());
  if (childIndex >= 0 && childIndex < static_cast<int>(body.children.size())) return body.children[childIndex];
  return body.children.size() == 1 ? body.children.front() : nullptr;
}

// A controller reports its last move, a collider of a dynamic body the speed going into the last
// step, one of a kinematic body the component's field, and scenery zero. The body's spin is not
// added.
Vec3 PhysicsScene::VelocityOf(const ColliderProxy& proxy) const {
  if (proxy.isController) return static_cast<const CharacterController*>(proxy.collider)->velocity;
  if (!proxy.body) return Vec3(0.f);
  if (proxy.body->rigid) return proxy.body->stepVelocity;
  return proxy.body->rigidbody->velocity;
}

// ---- queries --------------------------------------------------------------------------

bool PhysicsScene::Passes(const ColliderProxy& proxy, const QueryFilter& filter) const {
  if (proxy.isTrigger && !filter.hitTriggers) return false;
  if (filter.exclude && proxy.collider->GetTransform().IsChildOf(filter.exclude->GetTransform())) return false;
  return !filter.mover || MayTouch(*filter.mover, proxy);
}

// A coarse first test on whole objects. A body passes as soon as it has children, because only the
// later hit names the child that Passes must judge.
bool PhysicsScene::PassesObject(const btCollisionObject* object, const QueryFilter& filter) const {
  if (object->getUserIndex() == kColliderObject) {
    return Passes(*static_cast<const ColliderProxy*>(object->getUserPointer()), filter);
  }
  return object->getUserIndex() == kBodyObject &&
         !static_cast<const BodyProxy*>(object->getUserPointer())->children.empty();
}

namespace {

// For a compound Bullet puts the child's number in the triangle index. Without the info the result
// is -1, which Resolve treats as unknown.
int ChildIndexOf(const btCollisionWorld::LocalShapeInfo* info) { return info ? info->m_triangleIndex : -1; }

}  // namespace

bool PhysicsScene::Raycast(const Vec3& from, const Vec3& to, const QueryFilter& filter, RaycastHit& hit) const {
  struct Closest : btCollisionWorld::ClosestRayResultCallback {
    Closest(const PhysicsScene& scene, const QueryFilter& filter, const btVector3& a, const btVector3& b)
        : ClosestRayResultCallback(a, b), scene_(scene), filter_(filter) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
      return ClosestRayResultCallback::needsCollision(proxy) &&
             scene_.PassesObject(static_cast<const btCollisionObject*>(proxy->m_clientObject), filter_);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
      ColliderProxy* proxy = scene_.Resolve(result.m_collisionObject, ChildIndexOf(result.m_localShapeInfo));
      // Returning the unchanged fraction lets the ray go on past a refused collider at its full
      // reach.
      if (!proxy || !scene_.Passes(*proxy, filter_)) return m_closestHitFraction;
      found = proxy;
      return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
    }
    const PhysicsScene& scene_;
    const QueryFilter& filter_;
    ColliderProxy* found = nullptr;
  };
  const btVector3 a = ToBullet(from);
  const btVector3 b = ToBullet(to);
  Closest callback(*this, filter, a, b);
  dynamics_->rayTest(a, b, callback);
  if (!callback.found) return false;
  hit.collider = callback.found->collider;
  hit.point = ToVec3(callback.m_hitPointWorld);
  hit.normal = SafeNormalize(ToVec3(callback.m_hitNormalWorld));
  // The fraction runs from 0 at from to 1 at to: 0.25 on a 10 m ray is 2.5 m.
  hit.distance = glm::length(to - from) * callback.m_closestHitFraction;
  return true;
}

std::vector<RaycastHit> PhysicsScene::RaycastAll(const Vec3& from, const Vec3& to, const QueryFilter& filter) const {
  struct All : btCollisionWorld::RayResultCallback {
    All(const PhysicsScene& scene, const QueryFilter& filter) : scene_(scene), filter_(filter) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
      return RayResultCallback::needsCollision(proxy) &&
             scene_.PassesObject(static_cast<const btCollisionObject*>(proxy->m_clientObject), filter_);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
      ColliderProxy* proxy = scene_.Resolve(result.m_collisionObject, ChildIndexOf(result.m_localShapeInfo));
      if (!proxy || !scene_.Passes(*proxy, filter_)) return m_closestHitFraction;
      m_collisionObject = result.m_collisionObject;
      const btVector3 normal = normalInWorldSpace ? result.m_hitNormalLocal
                                                  : result.m_collisionObject->getWorldTransform().getBasis() *
                                                        result.m_hitNormalLocal;
      // A ray meets a mesh collider once per triangle; keep the nearest per collider.
      auto same = std::find_if(found.begin(), found.end(), [&](const auto& f) { return f.proxy == proxy; });
      if (same == found.end()) {
        found.push_back({proxy, result.m_hitFraction, normal});
      } else if (result.m_hitFraction < same->fraction) {
        *same = {proxy, result.m_hitFraction, normal};
      }
      // The fraction stays at its starting value, so the ray is not shortened by a hit and the
      // colliders behind it are reported too.
      return m_closestHitFraction;
    }
    struct Found {
      ColliderProxy* proxy;
      float fraction;
      btVector3 normal;
    };
    const PhysicsScene& scene_;
    const QueryFilter& filter_;
    std::vector<Found> found;
  };
  All callback(*this, filter);
  dynamics_->rayTest(ToBullet(from), ToBullet(to), callback);
  // Bullet visits objects in no useful order. Sorting by distance, with creation order for ties,
  // gives the same list each time.
  std::sort(callback.found.begin(), callback.found.end(), [](const auto& a, const auto& b) {
    return a.fraction != b.fraction ? a.fraction < b.fraction : a.proxy->order < b.proxy->order;
  });
  std::vector<RaycastHit> hits;
  const float length = glm::length(to - from);
  for (const auto& f : callback.found) {
    RaycastHit hit;
    hit.collider = f.proxy->collider;
    hit.point = from + (to - from) * f.fraction;
    hit.normal = SafeNormalize(ToVec3(f.normal));
    hit.distance = length * f.fraction;
    hits.push_back(hit);
  }
  return hits;
}

namespace {

// Collects the colliders a probe object overlaps (contactTest reports each
// contact point with the probe on either side).
struct OverlapCollector : btCollisionWorld::ContactResultCallback {
  template <class PassesObject, class Resolve>
  OverlapCollector(const btCollisionObject& probe, PassesObject passesObject, Resolve resolve)
      : probe_(probe), passesObject_(passesObject), resolve_(resolve) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return ContactResultCallback::needsCollision(proxy) &&
           passesObject_(static_cast<const btCollisionObject*>(proxy->m_clientObject));
  }
  btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int indexA,
                           const btCollisionObjectWrapper* b, int, int indexB) override {
    // The probe can be on either side, so the other object and its child index must both be taken
    // from the opposite one.
    const bool probeIsA = a->getCollisionObject() == &probe_;
    const btCollisionObject* other = probeIsA ? b->getCollisionObject() : a->getCollisionObject();
    ColliderProxy* proxy = resolve_(other, probeIsA ? indexB : indexA);
    if (proxy) onPoint(*proxy, point, probeIsA);
    return 0;
  }
  std::function<void(ColliderProxy&, const btManifoldPoint&, bool probeIsA)> onPoint;

 private:
  const btCollisionObject& probe_;
  std::function<bool(const btCollisionObject*)> passesObject_;
  std::function<ColliderProxy*(const btCollisionObject*, int)> resolve_;
};

}  // namespace

std::vector<Collider*> PhysicsScene::OverlapSphere(const Vec3& center, float radius, const QueryFilter& filter) {
  std::vector<Collider*> result;
  // Written as a negated comparison so that NaN is refused along with negative radii. Zero is
  // allowed and becomes the smallest sphere built.
  if (!(radius >= 0.f) || !std::isfinite(radius)) return result;
  btSphereShape sphere(std::max(radius, kMinExtent));
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  probe.setWorldTransform(ToBullet(Sanitize(center), IdentityQuat()));
  std::vector<ColliderProxy*> found;
  OverlapCollector collector(
      probe, [&](const btCollisionObject* object) { return PassesObject(object, filter); },
      [&](const btCollisionObject* object, int index) { return Resolve(object, index); });
  collector.onPoint = [&](ColliderProxy& proxy, const btManifoldPoint& point, bool) {
    if (point.getDistance() <= 0.f && Passes(proxy, filter)) found.push_back(&proxy);
  };
  dynamics_->contactTest(&probe, collector);
  // One collider can give several contact points. Sorting brings its entries together so that
  // unique can remove them, and leaves the result in creation order.
  std::sort(found.begin(), found.end(), [](const ColliderProxy* a, const ColliderProxy* b) { return a->order < b->order; });
  found.erase(std::unique(found.begin(), found.end()), found.end());
  for (ColliderProxy* proxy : found) result.push_back(proxy->collider);
  return result;
}

bool PhysicsScene::Sweep(const ColliderProxy& mover, const btConvexShape& shape, const Vec3& from, const Vec3& to,
                         SweepHit& hit) const {
  // Spheres meet triangle meshes in SweepSphereOverMeshes; everything else here.
  struct Closest : btCollisionWorld::ClosestConvexResultCallback {
    Closest(const PhysicsScene& scene, const ColliderProxy& mover, bool skipMeshes, const btVector3& a,
            const btVector3& b)
        : ClosestConvexResultCallback(a, b), scene_(scene), direction_((b - a).normalized()), skipMeshes_(skipMeshes) {
      filter_.mover = &mover;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
      const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
      if (skipMeshes_ && IsMesh(object)) return false;
      // The sweep starts inside the mover's own object, so that one is refused by address before
      // the usual filter.
      return ClosestConvexResultCallback::needsCollision(proxy) && object != filter_.mover->object.get() &&
             scene_.PassesObject(object, filter_);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
      ColliderProxy* proxy = scene_.Resolve(result.m_hitCollisionObject, ChildIndexOf(result.m_localShapeInfo));
      if (!proxy || !scene_.Passes(*proxy, filter_)) return m_closestHitFraction;
      const btVector3 normal = normalInWorldSpace ? result.m_hitNormalLocal
                                                  : result.m_hitCollisionObject->getWorldTransform().getBasis() *
                                                        result.m_hitNormalLocal;
      // Surfaces the capsule moves along or away from do not stop it. Bullet
      // reports the ground a capsule rests on, met by a level move, with a
      // normal tilted by up to about 1e-4 against the move: within kAlong
      // (about 0.06 degrees) a surface counts as parallel.
      if (normal.dot(direction_) >= -kAlong) return m_closestHitFraction;
      found = proxy;
      return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
    }
    const PhysicsScene& scene_;
    QueryFilter filter_;
    btVector3 direction_;
    bool skipMeshes_;
    ColliderProxy* found = nullptr;
  };
  // Too short to have a direction: normalizing it in the callback would divide by zero. hit is
  // left as the caller passed it.
  if (glm::length(to - from) < 1e-7f) return false;
  const btVector3 a = ToBullet(from);
  const btVector3 b = ToBullet(to);
  const bool sphere = shape.getShapeType() == SPHERE_SHAPE_PROXYTYPE;
  Closest callback(*this, mover, sphere, a, b);
  dynamics_->convexSweepTest(&shape, btTransform(btQuaternion::getIdentity(), a),
                             btTransform(btQuaternion::getIdentity(), b), callback);
  hit = SweepHit{};
  if (callback.found) {
    hit.fraction = callback.m_closestHitFraction;
    hit.point = ToVec3(callback.m_hitPointWorld);
    hit.normal = SafeNormalize(ToVec3(callback.m_hitNormalWorld));
    hit.proxy = callback.found;
  }
  // Replaces hit only with something nearer, so the fraction already found among the other
  // colliders is the one a mesh has to beat.
  if (sphere) SweepSphereOverMeshes(mover, static_cast<const btSphereShape&>(shape).getRadius(), a, b, hit);
  return hit.proxy != nullptr;
}

bool PhysicsScene::IsMesh(const btCollisionObject* object) {
  return object->getUserIndex() == kColliderObject &&
         static_cast<const ColliderProxy*>(object->getUserPointer())->shape.kind == ColliderShape::Kind::Mesh;
}

// The triangles of every mesh collider near the sweep, each solved exactly.
void PhysicsScene::SweepSphereOverMeshes(const ColliderProxy& mover, float radius, const btVector3& from,
                                         const btVector3& to, SweepHit& hit) const {
  struct Near : btBroadphaseAabbCallback {
    bool process(const btBroadphaseProxy* proxy) override {
      const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
      if (IsMesh(object)) meshes.push_back(object);
      return true;
    }
    std::vector<const btCollisionObject*> meshes;
  };
  struct Triangles : btTriangleCallback {
    void processTriangle(btVector3* triangle, int, int) override {
      SweepSphereTriangle(start, delta, radius, triangle, best);
    }
    btVector3 start, delta;
    float radius = 0.f;
    SphereSweepHit best;
  };
  // The box searched holds the sphere's whole path: both end points, widened on each side by the
  // radius.
  const btVector3 reach(radius, radius, radius);
  btVector3 low = from;
  btVector3 high = from;
  low.setMin(to);
  high.setMax(to);
  Near near;
  dynamics_->getBroadphase()->aabbTest(low - reach, high + reach, near);
  QueryFilter filter;
  filter.mover = &mover;
  for (const btCollisionObject* object : near.meshes) {
    ColliderProxy* proxy = static_cast<ColliderProxy*>(object->getUserPointer());
    if (!Passes(*proxy, filter)) continue;
    // Triangles are tested in the mesh's own space. The pose only turns and shifts, as the scale
    // is already in btShape, so the radius and the fractions mean the same in both spaces.
    const btTransform& pose = object->getWorldTransform();
    const btTransform inverse = pose.inverse();
    Triangles triangles;
    triangles.start = inverse * from;
    triangles.delta = inverse * to - triangles.start;
    triangles.radius = radius;
    triangles.best.fraction = hit.fraction;
    btVector3 localLow = triangles.start;
    btVector3 localHigh = triangles.start;
    localLow.setMin(triangles.start + triangles.delta);
    localHigh.setMax(triangles.start + triangles.delta);
    static_cast<const btConcaveShape*>(proxy->btShape)
        ->processAllTriangles(&triangles, localLow - reach, localHigh + reach);
    // The search was seeded with the best fraction so far, so a lower one is a real improvement.
    // The point goes back to world space with the full pose, the normal with the rotation alone.
    if (triangles.best.fraction < hit.fraction) {
      hit.fraction = triangles.best.fraction;
      hit.point = ToVec3(pose * triangles.best.point);
      hit.normal = SafeNormalize(ToVec3(pose.getBasis() * triangles.best.normal));
      hit.proxy = proxy;
    }
  }
}

bool PhysicsScene::DeepestOverlap(ColliderProxy& mover, const Vec3& center, uint64_t since, Vec3& outward,
                                  float& depth) {
  if (!mover.object) return false;
  // Moves the object without refreshing its broadphase box, because contactTest works out the box
  // from this transform. Recover calls Place at the end, which brings the box up to date.
  mover.object->setWorldTransform(ToBullet(center, IdentityQuat()));
  QueryFilter filter;
  filter.mover = &mover;
  float deepest = 0.f;
  // What has not moved since the capsule last stopped clear of it cannot overlap it.
  auto movedSince = [since](const btCollisionObject* object) {
    if (object->getUserIndex() == kColliderObject) {
      // With since at 10, an object stamped 12 is tested and one stamped 9 is not. Recover passes
      // 0 when something else moved the capsule, which lets through all objects with a stamp above
      // 0.
      return static_cast<const ColliderProxy*>(object->getUserPointer())->syncedStamp > since;
    }
    return static_cast<const BodyProxy*>(object->getUserPointer())->syncedStamp > since;
  };
  OverlapCollector collector(
      *mover.object,
      [&](const btCollisionObject* object) { return movedSince(object) && PassesObject(object, filter); },
      [&](const btCollisionObject* object, int index) { return Resolve(object, index); });
  collector.onPoint = [&](ColliderProxy& proxy, const btManifoldPoint& point, bool moverIsA) {
    // Distances are negative in an overlap and deepest starts at 0, so gaps and bare touches are
    // passed over, and -0.03 replaces -0.01.
    if (!Passes(proxy, filter) || point.getDistance() >= deepest) return;
    deepest = point.getDistance();
    // Bullet's normal points from B toward A.
    outward = ToVec3(moverIsA ? point.m_normalWorldOnB : -point.m_normalWorldOnB);
  };
  dynamics_->contactTest(mover.object.get(), collector);
  depth = -deepest;
  outward = SafeNormalize(outward);
  // The depth is tested first, as outward means nothing when no overlap was found. An overlap
  // without a usable direction also counts as none, because the caller could not push along it.
  return deepest < 0.f && outward != Vec3(0.f);
}

// Takes the pose from the collider as it is now but the shape as last built. The matrix holds no
// scale, because the shape is already in world units.
std::vector<DebugShape> PhysicsScene::DebugShapes() const {
  std::vector<DebugShape> shapes;
  for (const ColliderProxy* proxy : order_) {
    if (!proxy->hasShape) continue;
    Vec3 position;
    Quat rotation;
    proxy->collider->WorldPose(position, rotation);
    DebugShape shape;
    shape.shape = proxy->shape;
    shape.pose = glm::translate(Mat4(1.f), position) * glm::mat4_cast(rotation);
    shape.isTrigger = proxy->isTrigger;
    shape.isController = proxy->isController;
    shape.collider = proxy->collider;
    shapes.push_back(std::move(shape));
  }
  return shapes;
}

}  // namespace prowl
