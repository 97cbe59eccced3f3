// Membership and building: colliders and bodies joining and leaving, and
// each collider put into Bullet's world on its own or in its body's shape.
#include <BulletCollision/CollisionDispatch/btSphereBoxCollisionAlgorithm.h>

#include <algorithm>

#include "platform/physics/CharacterController.h"
#include "platform/physics/PhysicsSceneInternals.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/TriggerSphereMesh.h"

namespace prowl {

// Colliders and rigid bodies that join get a proxy here, owned by a map, while the ordered lists,
// the watched transforms and the body's children hold plain pointers to it and must let go before
// the map entry is erased. Joining only records the proxy and flags work for a later sync. Rebuild
// then reads the component and makes its shape, and Represent either adds an object of its own or
// marks the body, whose RefreshBody gathers the solid colliders into one compound shape. Teardown
// runs the other way: objects leave Bullet's world before the shapes they point to are freed.
PhysicsScene::PhysicsScene()
    : configuration_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<Dispatcher>(configuration_.get(), *this)),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      dynamics_(
          std::make_unique<DynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), configuration_.get())),
      pairFilter_(std::make_unique<PairFilter>(*this)) {
  // Balls against boxes (carriers in trigger zones) without the general
  // penetration solver, which costs several times more.
  sphereBox_ = std::make_unique<btSphereBoxCollisionAlgorithm::CreateFunc>();
  boxSphere_ = std::make_unique<btSphereBoxCollisionAlgorithm::CreateFunc>();
  // Bullet picks the function by the ordered pair of shape types, so each order needs its own
  // entry; the swapped flag tells this one that the box comes first.
  boxSphere_->m_swapped = true;
  dispatcher_->registerCollisionCreateFunc(SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, sphereBox_.get());
  dispatcher_->registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE, boxSphere_.get());
  // Trigger spheres against meshes (carriers on the terrain) touch or not.
  sphereMesh_ = std::make_unique<TriggerSphereMesh::CreateFunc>(
      *configuration_->getCollisionAlgorithmCreateFunc(SPHERE_SHAPE_PROXYTYPE, TRIANGLE_MESH_SHAPE_PROXYTYPE), false);
  // The last argument marks the order with the mesh first. Both functions get Bullet's stock ones
  // by reference, and those belong to configuration_, which is declared earlier and so outlives
  // them.
  meshSphere_ = std::make_unique<TriggerSphereMesh::CreateFunc>(
      *configuration_->getCollisionAlgorithmCreateFunc(TRIANGLE_MESH_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE), true);
  dispatcher_->registerCollisionCreateFunc(SPHERE_SHAPE_PROXYTYPE, TRIANGLE_MESH_SHAPE_PROXYTYPE, sphereMesh_.get());
  dispatcher_->registerCollisionCreateFunc(TRIANGLE_MESH_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE, meshSphere_.get());
  // Installed before any object is added, because Bullet asks the filter when a pair is formed.
  dynamics_->getPairCache()->setOverlapFilterCallback(pairFilter_.get());
  // Poses are pushed in by Sync; Bullet only refreshes what it moves itself.
  dynamics_->setForceUpdateAllAabbs(false);
  // Gravity is handed to Step instead, and RefreshBody opts its bodies out of the world's own.
  dynamics_->setGravity(btVector3(0, 0, 0));
}

// The world removes its objects before its systems, without switching their
// components off: only Bullet's side is taken down here.
PhysicsScene::~PhysicsScene() {
  // Bodies go first: DropRigid resets the childIndex of their colliders, so Release below finds no
  // body to take down or mark, and no compound still points to a shape being freed.
  for (BodyProxy* body : bodyOrder_) DropRigid(*body);
  for (ColliderProxy* proxy : order_) Release(*proxy);
}

btDiscreteDynamicsWorld& PhysicsScene::Dynamics() { return *dynamics_; }

// ---- membership ---------------------------------------------------------------------

void PhysicsScene::AddCollider(Collider& collider) {
  // Joining twice is harmless: the second call changes nothing, so the unbuilt count and the watch
  // lists stay right.
  if (colliders_.count(&collider)) return;
  auto owned = std::make_unique<ColliderProxy>();
  ColliderProxy& proxy = *owned;
  proxy.collider = &collider;
  proxy.order = collider.Order();
  proxy.isController = dynamic_cast<CharacterController*>(&collider) != nullptr;
  colliders_[&collider] = std::move(owned);
  // Keeps order_ sorted by creation even when colliders join late: with 3, 7 and 9 present, 8 goes
  // in before 9.
  auto at = std::lower_bound(order_.begin(), order_.end(), proxy.order,
                             [](const ColliderProxy* p, uint64_t order) { return p->order < order; });
  order_.insert(at, &proxy);
  // Must precede ResolveOwners, which counts a controller only once its proxy_ is set; a
  // controller finds itself that way and becomes a mover.
  collider.proxy_ = &proxy;
  Watch(collider.GetTransform(), &proxy, nullptr);
  if (proxy.isController) ownersDirty_ = true;  // colliders below it join its group
  ResolveOwners(proxy);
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
  // Needs the proxy whole: it takes the collider out of the world or its body, and gives back a
  // mesh tree.
  Release(proxy);
  // A built collider was already taken off the count by its first Rebuild.
  if (!proxy.built) --unbuilt_;
  if (proxy.isController) ownersDirty_ = true;
  order_.erase(std::find(order_.begin(), order_.end(), &proxy));
  Unwatch(collider.GetTransform(), &proxy, nullptr);
  collider.proxy_ = nullptr;
  // Frees the proxy, so this comes after order_ and the watch list have dropped their pointers.
  colliders_.erase(it);
}

void PhysicsScene::AddBody(Rigidbody& rigidbody) {
  if (bodies_.count(&rigidbody)) return;
  auto owned = std::make_unique<BodyProxy>();
  owned->rigidbody = &rigidbody;
  // From here on ResolveOwners accepts this body as an owner; colliders that joined earlier are
  // picked up through ownersDirty_.
  rigidbody.proxy_ = owned.get();
  Watch(rigidbody.GetTransform(), nullptr, owned.get());
  bodyOrder_.push_back(owned.get());
  bodies_[&rigidbody] = std::move(owned);
  ownersDirty_ = true;
  bodiesDirty_ = true;  // built by the next sync
}

void PhysicsScene::RemoveBody(Rigidbody& rigidbody) {
  auto it = bodies_.find(&rigidbody);
  if (it == bodies_.end()) return;
  BodyProxy& body = *it->second;
  // Clears the childIndex of its colliders, so the Rebuild calls below do not try to take this
  // body down again.
  DropRigid(body);
  Unwatch(rigidbody.GetTransform(), nullptr, &body);
  // Cleared before the loop, so that ResolveOwners passes over this body even if its component is
  // still on the object, and may find another one higher up.
  rigidbody.proxy_ = nullptr;
  for (ColliderProxy* proxy : order_) {
    if (proxy->body != &body) continue;
    // Detached by hand first; otherwise ResolveOwners would see a change of owner and mark the
    // departing body for a rebuild.
    proxy->body = nullptr;
    ResolveOwners(*proxy);
    if (proxy->built) Rebuild(*proxy);
  }
  bodyOrder_.erase(std::find(bodyOrder_.begin(), bodyOrder_.end(), &body));
  bodies_.erase(it);
  ownersDirty_ = true;
}

// A transform just watched may be stale already without telling: it counts as moved.
void PhysicsScene::Watch(Transform& transform, ColliderProxy* proxy, BodyProxy* body) {
  Watched& entry = watched_[&transform];
  if (proxy) entry.colliders.push_back(proxy);
  if (body) entry.bodies.push_back(body);
  transform.SetWatcher(this);
  moved_.push_back(&transform);
}

void PhysicsScene::Unwatch(Transform& transform, const ColliderProxy* proxy, const BodyProxy* body) {
  auto it = watched_.find(&transform);
  if (it == watched_.end()) return;
  // Callers pass null for the kind they do not mean. Watch stores no nulls, so that erase removes
  // nothing.
  std::erase(it->second.colliders, proxy);
  std::erase(it->second.bodies, body);
  if (!it->second.colliders.empty() || !it->second.bodies.empty()) return;
  watched_.erase(it);
  transform.SetWatcher(nullptr);
}

// Only notes the transform, perhaps several times over; the pose itself is read by a later sync.
void PhysicsScene::PoseChanged(Transform& transform) { moved_.push_back(&transform); }

// False as well for a body that is unknown, kinematic or not built yet, since none of these has a
// btRigidBody.
bool PhysicsScene::IsSleeping(const Rigidbody& rigidbody) const {
  auto it = bodies_.find(&rigidbody);
  return it != bodies_.end() && it->second->rigid && !it->second->rigid->isActive();
}

// ---- building ------------------------------------------------------------------------

// Finds the rigid body and the controller the collider moves with. True when
// that changed.
bool PhysicsScene::ResolveOwners(ColliderProxy& proxy) {
  Rigidbody* rigidbody = nullptr;
  CharacterController* controller = nullptr;
  // Walks up from the collider's own object, and the nearest owner of each kind wins. The walk
  // ends at the object holding the rigid body, so a controller above that body is not seen.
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
  // The address serves only as an identity to compare. A body outranks a controller, and a
  // collider with neither is a group of its own.
  const void* group = rigidbody    ? static_cast<const void*>(rigidbody)
                      : controller ? static_cast<const void*>(controller)
                                   : static_cast<const void*>(proxy.collider);
  // Colliders riding on a controller move with it, like those of a body.
  const bool mover = body || controller;
  proxy.lineage = LineageOf(proxy.collider->GetTransform());
  const bool changed = body != proxy.body || group != proxy.group || mover != proxy.mover;
  if (body != proxy.body) {
    // Both sides change shape: the old body loses a child and the new one may gain it.
    if (proxy.body) MarkForRebuild(*proxy.body);
    if (body) MarkForRebuild(*body);
  }
  proxy.body = body;
  proxy.group = group;
  proxy.mover = mover;
  return changed;
}

void PhysicsScene::MarkForRebuild(BodyProxy& body) {
  body.needsRebuild = true;
  bodiesDirty_ = true;
}

// Triggers, controllers and meshes stand alone even under a dynamic body. It reads isKinematic
// live, so the answer can differ from what is built until RefreshBody runs.
bool PhysicsScene::WantsCompound(const ColliderProxy& proxy) const {
  return proxy.body && !proxy.body->rigidbody->isKinematic && !proxy.isTrigger && !proxy.isController &&
         proxy.hasShape && proxy.shape.kind != ColliderShape::Kind::Mesh;
}

void PhysicsScene::Rebuild(ColliderProxy& proxy) {
  // Comes before proxy.shape is overwritten, since the old shape names the mesh tree to give back.
  Release(proxy);
  if (!proxy.built) --unbuilt_;
  proxy.built = true;
  Collider& collider = *proxy.collider;
  proxy.isTrigger = collider.isTrigger && !proxy.isController;
  proxy.layer = collider.layer;
  proxy.layerBit = PhysicsWorld::LayerBit(collider.layer);
  // If either step fails, the collider stays built but without a shape, and nothing enters the
  // world.
  proxy.hasShape = collider.BuildShape(collider.GetTransform().LossyScale(), proxy.shape) && CreateShape(proxy);
  proxy.syncedStamp = Transform::LatestChangeStamp();
  if (proxy.hasShape) Represent(proxy);
}

void PhysicsScene::Release(ColliderProxy& proxy) {
  if (proxy.object) {
    // Movers were added as rigid bodies; Bullet's removeCollisionObject recognises those and
    // removes them as such.
    dynamics_->removeCollisionObject(proxy.object.get());
    proxy.object.reset();
  }
  if (proxy.childIndex >= 0 && proxy.body) {
    // The body's shape holds this one: take the body down until it is rebuilt.
    DropRigid(*proxy.body);
    MarkForRebuild(*proxy.body);
  }
  proxy.childIndex = -1;
  // hasShape is cleared below, so a second Release does not give the same tree back twice.
  if (proxy.hasShape && proxy.shape.kind == ColliderShape::Kind::Mesh) ReleaseMesh(proxy.shape);
  proxy.ownedShape.reset();
  proxy.btShape = nullptr;
  proxy.hasShape = false;
}

// Puts the collider into the world: on its own, or as part of its dynamic
// body's shape (built by RefreshBody).
void PhysicsScene::Represent(ColliderProxy& proxy) {
  if (WantsCompound(proxy)) {
    MarkForRebuild(*proxy.body);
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
  // Replaces the static flag Bullet gives a massless body. It has to happen before addRigidBody,
  // which lists only non-static bodies among those whose kinematic state is saved each step.
  object->setCollisionFlags(flags);
  // Set before the object joins the world, as pairs can form from then on and the filter is handed
  // nothing but the objects.
  object->setUserPointer(&proxy);
  object->setUserIndex(kColliderObject);
  // Movers stay awake; static scenery sleeps, so a step does not refresh its
  // bounds (its pairs with movers are still found: a pair needs one awake side).
  object->setActivationState(proxy.mover ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
  proxy.object = std::move(object);
  if (auto* rigid = btRigidBody::upcast(proxy.object.get())) {
    dynamics_->addRigidBody(rigid, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
  } else {
    dynamics_->addCollisionObject(proxy.object.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
  }
}

void PhysicsScene::DropRigid(BodyProxy& body) {
  // Does nothing for a body not built. The rigid body goes before its shapes, and the child shapes
  // survive because the compound merely points to them. Callers that want the body back mark it
  // for a rebuild.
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
    // Equal means wrong: standing alone but wanted in the compound, so the object is removed; or
    // neither, so it is represented now. Unequal means the collider is already as it should be.
    if (alone == WantsCompound(*proxy)) {
      if (proxy->object) {
        dynamics_->removeCollisionObject(proxy->object.get());
        proxy->object.reset();
      }
      if (!WantsCompound(*proxy)) Represent(*proxy);
    }
  }
  body.needsRebuild = false;
  if (!body.dynamic) return;

  const btTransform pose = PoseOf(rigidbody.GetTransform());
  // Turns world poses into the body's space: with an unrotated body at x = 10 and a collider at x
  // = 12, the child sits at x = 2.
  const btTransform inverse = pose.inverse();
  body.compound = std::make_unique<btCompoundShape>(false);
  for (ColliderProxy* proxy : order_) {
    if (proxy->body != &body || !WantsCompound(*proxy)) continue;
    // The index matches both children and the compound, as each is appended to once per pass;
    // Resolve relies on such an index to name the collider.
    proxy->childIndex = static_cast<int>(body.children.size());
    body.children.push_back(proxy);
    body.compound->addChildShape(inverse * PoseOf(*proxy->collider), proxy->btShape);
  }
  btCollisionShape* shape = body.compound.get();
  // Bullet takes zero mass as static, so a mass of 0 or less becomes 0.0001. builtMass keeps the
  // value as set.
  const float mass = std::max(rigidbody.mass, 1e-4f);
  btVector3 inertia(mass, mass, mass);
  if (body.children.empty()) {
    // Bullet needs some shape; this tiny ball stands in, and the flag below keeps it from pushing
    // anything.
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
  // Set before addRigidBody, which would otherwise give the body the world's gravity.
  body.rigid->setFlags(body.rigid->getFlags() | BT_DISABLE_WORLD_GRAVITY);
  if (body.children.empty()) {
    body.rigid->setCollisionFlags(body.rigid->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
  } else {
    // Swept-sphere checks keep small fast bodies from passing through thin floors.
    btVector3 low, high;
    body.compound->getAabb(btTransform::getIdentity(), low, high);
    const btVector3 half = (high - low) * 0.5f;
    // Margins aside, a box of 2 x 0.2 x 1 m has half extents 1, 0.1 and 0.5, so moves beyond 0.1 m
    // in a step are swept with a 0.09 m ball. The lower bound matters because a threshold of zero
    // turns the check off.
    const float smallest = std::max(std::min({half.x(), half.y(), half.z()}), kMinExtent);
    body.rigid->setCcdMotionThreshold(smallest);
    body.rigid->setCcdSweptSphereRadius(smallest * 0.9f);
  }
  // The new btRigidBody starts at rest, so the component's velocities carry the motion across a
  // rebuild.
  body.rigid->setLinearVelocity(ToBullet(rigidbody.velocity));
  body.rigid->setAngularVelocity(ToBullet(rigidbody.angularVelocity));
  body.writtenVelocity = rigidbody.velocity;
  body.writtenAngularVelocity = rigidbody.angularVelocity;
  body.syncedStamp = Transform::LatestChangeStamp();
  dynamics_->addRigidBody(body.rigid.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
}
}  // namespace prowl
