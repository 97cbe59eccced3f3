#pragma once
// Contact bookkeeping (inside the physics library only): after each step the
// touching pairs are compared with the last step's, and enter / stay / exit
// go to the components of both objects, in creation order of the pairs.

#include <deque>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/physics/Collision.h"

class btDispatcher;

namespace prowl {

class Collider;
class PhysicsScene;
class SceneObject;
struct ColliderProxy;

class ContactTracker {
 public:
  // (m) Surfaces closer than this touch. A controller stops about 1 mm short
  // of what it walks against, so it stays in touch with its ground.
  static constexpr float kTouchDistance = 0.005f;

  explicit ContactTracker(PhysicsScene& scene) : scene_(scene) {}

  // Reads the step's contact manifolds and delivers the changes.
  void Update(btDispatcher& dispatcher);
  // The collider is leaving the world: its pairs end. The exits are returned
  // to be delivered once it is gone (DeliverExits).
  void EndPairsOf(const ColliderProxy& proxy);
  // Delivers exits gathered by EndPairsOf, unless a delivery is under way
  // (then they follow the callback being delivered).
  void DeliverPendingExits();

 private:
  enum class Phase { Enter, Stay, Exit };

  struct Pair {
    ColliderProxy* a = nullptr;  // the older collider
    ColliderProxy* b = nullptr;
    bool trigger = false;
    bool announced = false;  // its enter went out: it must end with an exit
    bool alive = true;
    size_t firstPoint = 0;  // in points_, seen from a: normals toward a
    size_t pointCount = 0;
  };

  struct Event {
    Phase phase = Phase::Enter;
    bool trigger = false;
    size_t pair = 0;  // in pairs_ (enter and stay)
    Ref<Collider> a, b;
    Ref<SceneObject> bodyOwnerA, bodyOwnerB;  // rigid-body objects above the colliders, if any
    size_t firstPoint = 0;                    // in points_ (enter and stay), seen from a
    size_t pointCount = 0;
    Vec3 velocityA{0.f}, velocityB{0.f};
  };

  // A touching point as the manifolds list it (their order breaks ties).
  struct Found {
    ColliderProxy* a;
    ColliderProxy* b;
    size_t sequence;
    ContactPoint point;
  };

  // Fills current_ and currentPoints_ from the step's manifolds.
  void Gather(btDispatcher& dispatcher);
  Event MakeEvent(Phase phase, const Pair& pair, size_t index) const;
  void Deliver(const Event& event);
  void DeliverSide(const Event& event, bool sideA);

  PhysicsScene& scene_;
  std::vector<Pair> pairs_;           // sorted by (a order, b order)
  std::vector<ContactPoint> points_;  // of pairs_
  std::deque<Event> pendingExits_;
  bool delivering_ = false;
  // Kept from step to step for their storage: a steady step allocates nothing.
  std::vector<Found> found_;
  std::vector<Pair> current_;
  std::vector<ContactPoint> currentPoints_;
  std::vector<Event> events_;
  Collision collision_;  // the one being delivered
};

}  // namespace prowl
