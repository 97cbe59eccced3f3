#pragma once
// The physics world of a World: an engine system (`world.System<PhysicsWorld>()`)
// over Bullet that steps at FramePhase::PhysicsStep, once per fixed step
// (world.time.fixedDeltaTime, no sub-steps, no interpolation).
//
// Each step: transforms are brought in, dynamic bodies are simulated and
// written back, then contacts go out: trigger and collision enter (the first
// step two colliders touch), stay (every step after) and exit (the first step
// they do not, or at once when one of them is switched off, deactivated or
// removed). Only pairs where one side moves (a rigid body or a controller)
// report. Delivery follows the colliders' creation order; a pair's callbacks
// reach the older collider's object first. Switched-off components get none.
//
// Queries bring moved transforms in first. Rays and lines skip triggers unless
// asked; sphere overlaps see them (and controllers); both skip switched-off
// colliders and inactive objects.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/Math.h"
#include "platform/physics/ColliderShape.h"
#include "platform/physics/ControllerColliderHit.h"
#include "platform/physics/RaycastHit.h"

namespace prowl {

class CharacterController;
class Collider;
class ContactTracker;
class PhysicsScene;
class Rigidbody;
class SceneObject;

// A collider as the debug view draws it.
struct DebugShape {
  ColliderShape shape;
  Mat4 pose{1.f};  // world position and rotation of the shape's centre (no scale)
  bool isTrigger = false;
  bool isController = false;
  const Collider* collider = nullptr;
};

class PhysicsWorld final : public EngineSystem {
 public:
  explicit PhysicsWorld(World& world);
  ~PhysicsWorld() override;

  void OnPhase(FramePhase phase, World& world) override;

  Vec3 gravity{0.f, -9.81f, 0.f};  // (m/s²)

  // ---- queries ----
  // The nearest collider along the ray within maxDistance (m). `direction`
  // need not be unit; a zero one finds nothing. `exclude` skips the colliders
  // of that object and its children (the caster's own).
  bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance = kInfinity,
               QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore, const SceneObject* exclude = nullptr,
               uint32_t layers = kAllLayers);
  // Every collider along the ray, nearest first.
  std::vector<RaycastHit> RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance = kInfinity,
                                     QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore,
                                     const SceneObject* exclude = nullptr);
  // The nearest collider on the segment from start to end.
  bool Linecast(const Vec3& start, const Vec3& end, RaycastHit& hit,
                QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore,
                const SceneObject* exclude = nullptr);
  // Every collider touching the sphere, in creation order; `layers` selects
  // by layer bits (an AI's reach query leaves out the terrain's).
  std::vector<Collider*> OverlapSphere(const Vec3& center, float radius,
                                       QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide,
                                       const SceneObject* exclude = nullptr, uint32_t layers = kAllLayers);

  // Layers are named by content, like tags: each name has one bit, given on
  // first use (32 at most; later names share the last bit, logged once).
  static uint32_t LayerBit(std::string_view layer);
  static constexpr uint32_t kAllLayers = ~0u;

  // Stops (or, with false, restores) contacts and blocking between two colliders.
  void IgnoreCollision(const Collider& a, const Collider& b, bool ignore = true);
  bool IsIgnoringCollision(const Collider& a, const Collider& b) const;

  // Brings moved transforms into the world (queries and steps do it themselves).
  void SyncTransforms();
  // Collider and body poses brought in so far: one per collider or body that
  // moved, however many stand still (a test guards it).
  uint64_t PosesSynced() const;
  // Collider pairs whose contacts were worked out, over all steps so far: a
  // pair with a dynamic body, or one that a component on either side hears.
  uint64_t PairsWorkedOut() const;
  // Every collider in the world, for the debug view.
  std::vector<DebugShape> DebugShapes();

  // ---- for the components of this library ----
  void Add(Collider& collider);
  void Remove(Collider& collider);
  void Forget(Collider& collider);
  void Add(Rigidbody& rigidbody);
  void Remove(Rigidbody& rigidbody);
  bool IsSleeping(const Rigidbody& rigidbody) const;
  int MoveController(CharacterController& controller, const Vec3& displacement);

  static constexpr float kInfinity = 1e30f;

 private:
  void Step();

  World& world_;
  std::unique_ptr<PhysicsScene> scene_;
  std::unique_ptr<ContactTracker> contacts_;
  std::vector<std::vector<ControllerColliderHit>> spareHitLists_;  // kept for their storage
};

}  // namespace prowl
