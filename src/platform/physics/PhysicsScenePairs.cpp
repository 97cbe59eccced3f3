// Contact pairs: which colliders may touch, ignored pairs, and the collider
// behind a Bullet collision object.
#include <algorithm>

#include "platform/physics/CharacterController.h"
#include "platform/physics/PhysicsSceneInternals.h"
#include "platform/physics/Rigidbody.h"

namespace prowl {

namespace {

std::pair<uint64_t, uint64_t> PairOf(uint64_t a, uint64_t b) { return a < b ? std::pair{a, b} : std::pair{b, a}; }

bool HasListener(const SceneObject& object, bool trigger) {
  for (const auto& component : object.Components()) {
    const TypeInfo& type = component->Type();
    if (trigger ? type.hearsTriggers : type.hearsCollisions) return true;
  }
  return false;
}

// Contacts of a collider go to its object and to its rigid body's (ContactTracker).
bool Heard(const ColliderProxy& proxy, bool trigger) {
  if (HasListener(proxy.collider->Object(), trigger)) return true;
  const SceneObject* owner = proxy.body ? &proxy.body->rigidbody->Object() : nullptr;
  return owner && owner != &proxy.collider->Object() && HasListener(*owner, trigger);
}

}  // namespace

bool PhysicsScene::IsIgnored(uint64_t a, uint64_t b) const {
  return !ignored_.empty() && ignored_.count(PairOf(a, b)) > 0;
}

bool PhysicsScene::MayTouch(const ColliderProxy& mover, const ColliderProxy& other) const {
  return &mover != &other && mover.group != other.group && !IsIgnored(mover.order, other.order);
}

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
  if (kindA == kColliderObject) std::swap(a, b);
  if (a->getUserIndex() != kBodyObject) return false;
  const auto& bodyA = *static_cast<const BodyProxy*>(a->getUserPointer());
  // The pair stands or falls as a whole: ignoring one child ignores the body.
  auto childrenMayTouch = [this](const BodyProxy& body, const ColliderProxy& other) {
    return std::all_of(body.children.begin(), body.children.end(),
                       [&](const ColliderProxy* child) { return MayTouch(*child, other); });
  };
  if (b->getUserIndex() == kColliderObject) {
    return !bodyA.children.empty() && childrenMayTouch(bodyA, *static_cast<const ColliderProxy*>(b->getUserPointer()));
  }
  if (b->getUserIndex() != kBodyObject) return false;
  const auto& bodyB = *static_cast<const BodyProxy*>(b->getUserPointer());
  return std::all_of(bodyB.children.begin(), bodyB.children.end(),
                     [&](const ColliderProxy* child) { return childrenMayTouch(bodyA, *child); }) &&
         !bodyA.children.empty() && !bodyB.children.empty();
}

// A dynamic body needs its contacts to bounce; any other pair's only go to
// the components of its two sides, so nobody hearing them means no work.
// Whoever comes to hear a pair already touching gets its enter then.
bool PhysicsScene::NeedsContacts(const btCollisionObject* a, const btCollisionObject* b) const {
  if (a->getUserIndex() != kColliderObject || b->getUserIndex() != kColliderObject) return true;
  const auto& proxyA = *static_cast<const ColliderProxy*>(a->getUserPointer());
  const auto& proxyB = *static_cast<const ColliderProxy*>(b->getUserPointer());
  const bool trigger = proxyA.isTrigger || proxyB.isTrigger;
  return Heard(proxyA, trigger) || Heard(proxyB, trigger);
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
    if (ColliderProxy* proxy = ProxyOf(*collider)) RefreshPairs(*proxy);
  }
}

void PhysicsScene::ForgetIgnored(uint64_t order) {
  for (auto it = ignored_.begin(); it != ignored_.end();) {
    it = (it->first == order || it->second == order) ? ignored_.erase(it) : std::next(it);
  }
}

// Drops and rebuilds the broadphase pairs of a collider after its pair rules changed.
void PhysicsScene::RefreshPairs(ColliderProxy& proxy) {
  if (proxy.object) {
    dynamics_->refreshBroadphaseProxy(proxy.object.get());
  } else if (proxy.body && proxy.body->rigid) {
    dynamics_->refreshBroadphaseProxy(proxy.body->rigid.get());
  }
}

ColliderProxy* PhysicsScene::Resolve(const btCollisionObject* object, int childIndex) const {
  if (!object) return nullptr;
  if (object->getUserIndex() == kColliderObject) return static_cast<ColliderProxy*>(object->getUserPointer());
  if (object->getUserIndex() != kBodyObject) return nullptr;
  const auto& body = *static_cast<const BodyProxy*>(object->getUserPointer());
  if (childIndex >= 0 && childIndex < static_cast<int>(body.children.size())) return body.children[childIndex];
  return body.children.size() == 1 ? body.children.front() : nullptr;
}

Vec3 PhysicsScene::VelocityOf(const ColliderProxy& proxy) const {
  if (proxy.isController) return static_cast<const CharacterController*>(proxy.collider)->velocity;
  if (!proxy.body) return Vec3(0.f);
  if (proxy.body->rigid) return proxy.body->stepVelocity;
  return proxy.body->rigidbody->velocity;
}
}  // namespace prowl
