/*
 * Puts a World-facing front on a PhysicsScene and a ContactTracker: ray, line and overlap calls
 * bring moved transforms in before they ask the scene, so they see poses set earlier in the same
 * frame. The fixed step runs the scene first and the tracker second, because the tracker works
 * from the dispatcher that the step has just used. Controller moves run between steps on the
 * caller's demand and report their own hits. Layer bits are the one piece of state shared by all
 * worlds.
 */
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/ContactTracker.h"
#include "platform/physics/ControllerMover.h"
#include "platform/physics/PhysicsScene.h"

namespace prowl {

namespace {
constexpr float kLongestRay = 1e6f;  // (m) "infinite" rays stop here

// The default mask has every bit set, so RaycastAll and Linecast, which pass no layers, see all of
// them.
QueryFilter FilterOf(QueryTriggerInteraction triggers, const SceneObject* exclude, uint32_t layers = ~0u) {
  QueryFilter filter;
  filter.hitTriggers = triggers == QueryTriggerInteraction::Collide;
  filter.exclude = exclude;
  filter.layers = layers;
  return filter;
}
}  // namespace

PhysicsWorld::PhysicsWorld(World& world)
    : world_(world), scene_(std::make_unique<PhysicsScene>()), contacts_(std::make_unique<ContactTracker>(*scene_)) {}

// Defaulted here because the header only forward-declares the scene and the tracker, and
// unique_ptr needs complete types to delete them. Members die in reverse order, so the tracker
// goes before the scene it was built on.
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::OnPhase(FramePhase phase, World&) {
  if (phase == FramePhase::PhysicsStep) Step();
}

void PhysicsWorld::Step() {
  scene_->Step(static_cast<float>(world_.time.fixedDeltaTime), Sanitize(gravity));
  contacts_->Update(*scene_->Dynamics().getDispatcher());
}

void PhysicsWorld::SyncTransforms() { scene_->Sync(false); }

uint64_t PhysicsWorld::PosesSynced() const { return scene_->PosesSynced(); }

uint64_t PhysicsWorld::PairsWorkedOut() const { return scene_->PairsWorkedOut(); }

bool PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance,
                           QueryTriggerInteraction triggers, const SceneObject* exclude, uint32_t layers) {
  const Vec3 unit = SafeNormalize(Sanitize(direction));
  // The negated comparison also turns away a NaN distance, which `maxDistance <= 0` would let
  // through.
  if (unit == Vec3(0.f) || !(maxDistance > 0.f)) return false;
  SyncTransforms();
  const Vec3 from = Sanitize(origin);
  // The default distance of 1e30 is cut to 1e6 here; squaring 1e30 would overflow a float, and
  // adding it to the origin would lose the origin entirely.
  return scene_->Raycast(from, from + unit * std::min(maxDistance, kLongestRay), FilterOf(triggers, exclude, layers),
                         hit);
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                                                 QueryTriggerInteraction triggers, const SceneObject* exclude) {
  const Vec3 unit = SafeNormalize(Sanitize(direction));
  if (unit == Vec3(0.f) || !(maxDistance > 0.f)) return {};
  SyncTransforms();
  const Vec3 from = Sanitize(origin);
  return scene_->RaycastAll(from, from + unit * std::min(maxDistance, kLongestRay), FilterOf(triggers, exclude));
}

bool PhysicsWorld::Linecast(const Vec3& start, const Vec3& end, RaycastHit& hit, QueryTriggerInteraction triggers,
                            const SceneObject* exclude) {
  const Vec3 from = Sanitize(start);
  const Vec3 to = Sanitize(end);
  if (glm::length(to - from) < kNormalizeEpsilon) return false;
  SyncTransforms();
  return scene_->Raycast(from, to, FilterOf(triggers, exclude), hit);
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vec3& center, float radius, QueryTriggerInteraction triggers,
                                                   const SceneObject* exclude, uint32_t layers) {
  SyncTransforms();
  return scene_->OverlapSphere(center, radius, FilterOf(triggers, exclude, layers));
}

uint32_t PhysicsWorld::LayerBit(std::string_view layer) {
  static std::vector<std::string> names;  // main thread only; bit i is names[i]
  for (size_t i = 0; i < names.size(); ++i) {
    // A name's bit is its place in order of first use: the third name asked for gets 1u << 2, or
    // 4. Bits can therefore differ between runs and should not be saved.
    if (names[i] == layer) return 1u << i;
  }
  if (names.size() < 32) {
    names.emplace_back(layer);
    return 1u << (names.size() - 1);
  }
  static bool warned = false;
  if (!warned) Log("Physics layer \"", layer, "\": more than 32 layers; it shares the last one's bit");
  warned = true;
  // The 33rd name is not stored, so it searches all 32 entries on each call and lands on the bit
  // of names[31].
  return 1u << 31;
}

void PhysicsWorld::IgnoreCollision(const Collider& a, const Collider& b, bool ignore) {
  scene_->SetIgnored(a, b, ignore);
}

bool PhysicsWorld::IsIgnoringCollision(const Collider& a, const Collider& b) const {
  return scene_->IsIgnored(a.Order(), b.Order());
}

std::vector<DebugShape> PhysicsWorld::DebugShapes() {
  SyncTransforms();
  return scene_->DebugShapes();
}

void PhysicsWorld::Add(Collider& collider) { scene_->AddCollider(collider); }

void PhysicsWorld::Remove(Collider& collider) {
  // Pairs are ended while the proxy can still be looked up, and the exits go out last, when the
  // collider has already left the scene the handlers may query.
  if (const ColliderProxy* proxy = scene_->ProxyOf(collider)) contacts_->EndPairsOf(*proxy);
  scene_->RemoveCollider(collider);
  contacts_->DeliverPendingExits();
}

void PhysicsWorld::Forget(Collider& collider) { scene_->ForgetIgnored(collider.Order()); }

void PhysicsWorld::Add(Rigidbody& rigidbody) { scene_->AddBody(rigidbody); }

void PhysicsWorld::Remove(Rigidbody& rigidbody) { scene_->RemoveBody(rigidbody); }

bool PhysicsWorld::IsSleeping(const Rigidbody& rigidbody) const { return scene_->IsSleeping(rigidbody); }

int PhysicsWorld::MoveController(CharacterController& controller, const Vec3& displacement) {
  ColliderProxy* proxy = scene_->ProxyOf(controller);
  if (!proxy) return CollisionFlags::None;
  scene_->Sync(false);
  // Tested after the sync, so it reflects the state the sync leaves behind.
  if (!proxy->object) return CollisionFlags::None;
  // A handler may move a controller again: each move under way has its own hit list.
  std::vector<ControllerColliderHit> hits;
  if (!spareHitLists_.empty()) {
    hits = std::move(spareHitLists_.back());
    spareHitLists_.pop_back();
  }
  ControllerMover mover(*scene_, controller, *proxy, hits);
  // The flags are kept aside because the handlers below may start further moves before this one
  // returns.
  const int flags = mover.Move(displacement);
  // Hits go out once the capsule is where it ended, to every handler on the object.
  SceneObject& object = controller.Object();
  for (const ControllerColliderHit& hit : hits) {
    const auto& components = object.Components();
    // Indexing and rereading the size keep the loop valid if a handler adds a component and the
    // list reallocates.
    for (size_t i = 0; i < components.size(); ++i) {
      if (components[i]->IsActiveAndEnabled()) components[i]->OnControllerColliderHit(hit);
    }
  }
  // The list goes back only after the last handler has run, so a nested move cannot pick up the
  // one being read.
  spareHitLists_.push_back(std::move(hits));
  return flags;
}

}  // namespace prowl
