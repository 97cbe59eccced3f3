/*
 * Turns the physics step's contact manifolds into enter, stay and exit callbacks. Update gathers
 * touching points into sorted pairs, merges them with the previous step's pairs into a list of
 * events, makes the new pairs current and only then delivers. Callbacks may remove colliders:
 * EndPairsOf then marks pairs dead and queues their exits, which go out right after the event
 * being delivered. Outside a delivery, DeliverPendingExits must be called to send them. The
 * delivering_ flag keeps deliveries from nesting and pairs_ from shrinking while events index into
 * it.
 */
#include "platform/physics/ContactTracker.h"

#include <algorithm>

#include "platform/core/SceneObject.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsScene.h"
#include "platform/physics/Rigidbody.h"

namespace prowl {

namespace {

// Strict order by the first collider's creation order, then the second's: (1,5) comes before
// (2,3). Sorting and the merge in Update must use the same order.
bool KeyLess(const ColliderProxy* a1, const ColliderProxy* b1, const ColliderProxy* a2, const ColliderProxy* b2) {
  return a1->order != a2->order ? a1->order < a2->order : b1->order < b2->order;
}

}  // namespace

void ContactTracker::Gather(btDispatcher& dispatcher) {
  found_.clear();
  const int manifolds = dispatcher.getNumManifolds();
  for (int m = 0; m < manifolds; ++m) {
    const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
    for (int i = 0; i < manifold->getNumContacts(); ++i) {
      const btManifoldPoint& point = manifold->getContactPoint(i);
      // Manifolds also hold points whose surfaces are still apart. A gap of 0.003 m counts as
      // touching, one of 0.008 m does not.
      if (point.getDistance() > kTouchDistance) continue;
      ColliderProxy* a = scene_.Resolve(manifold->getBody0(), point.m_index0);
      ColliderProxy* b = scene_.Resolve(manifold->getBody1(), point.m_index1);
      if (!a || !b || a == b || !scene_.ShouldPair(*a, *b)) continue;
      // Bullet's normal points from body 1 toward body 0.
      Vec3 normal = ToVec3(point.m_normalWorldOnB);
      // The older collider is always a, whichever body Bullet lists first, so one pair has one key
      // from step to step. Orders 7 and 3 are stored as (3,7), with the normal turned to keep
      // pointing toward a.
      if (b->order < a->order) {
        std::swap(a, b);
        normal = -normal;
      }
      ContactPoint contact;
      contact.point = ToVec3((point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f);
      contact.normal = normal;
      contact.separation = point.getDistance();
      found_.push_back({a, b, found_.size(), contact});
    }
  }
  // By pair; within a pair in the manifolds' order.
  std::sort(found_.begin(), found_.end(), [](const Found& x, const Found& y) {
    if (x.a != y.a || x.b != y.b) return KeyLess(x.a, x.b, y.a, y.b);
    // std::sort is not stable, so the sequence number keeps the points of a pair in their found
    // order.
    return x.sequence < y.sequence;
  });
  current_.clear();
  currentPoints_.clear();
  for (const Found& f : found_) {
    // Sorting has put equal pairs side by side, so comparing with the last one is enough to merge
    // several points, even from different manifolds, into one pair.
    if (current_.empty() || current_.back().a != f.a || current_.back().b != f.b) {
      Pair pair;
      pair.a = f.a;
      pair.b = f.b;
      pair.trigger = f.a->isTrigger || f.b->isTrigger;
      pair.firstPoint = currentPoints_.size();
      current_.push_back(pair);
    }
    ContactPoint contact = f.point;
    contact.thisCollider = f.a->collider;
    contact.otherCollider = f.b->collider;
    currentPoints_.push_back(contact);
    ++current_.back().pointCount;
  }
}

void ContactTracker::Update(btDispatcher& dispatcher) {
  Gather(dispatcher);
  std::vector<Pair>& current = current_;
  std::vector<Event>& events = events_;
  events.clear();
  size_t i = 0;
  size_t j = 0;
  // Both lists are sorted: walk them together, exits before enters of a pair.
  while (i < pairs_.size() || j < current.size()) {
    // With old pairs (1,2), (1,5) and new pairs (1,2), (3,4), the walk gives a stay for (1,2), an
    // exit for (1,5) and an enter for (3,4). The end-of-list tests come first so that neither list
    // is read past its end.
    const bool takeOld =
        j == current.size() || (i < pairs_.size() && KeyLess(pairs_[i].a, pairs_[i].b, current[j].a, current[j].b));
    const bool takeNew =
        i == pairs_.size() || (j < current.size() && KeyLess(current[j].a, current[j].b, pairs_[i].a, pairs_[i].b));
    if (takeOld) {
      if (pairs_[i].alive && pairs_[i].announced) events.push_back(MakeEvent(Phase::Exit, pairs_[i], 0));
      ++i;
    } else if (takeNew) {
      events.push_back(MakeEvent(Phase::Enter, current[j], j));
      ++j;
    } else {
      Pair& old = pairs_[i];
      Pair& now = current[j];
      if (!old.alive || !old.announced) {
        events.push_back(MakeEvent(Phase::Enter, now, j));
      } else if (old.trigger != now.trigger) {
        // Trigger and solid contacts use different hooks, so a change of kind closes the old
        // contact with its own exit before the new kind enters.
        events.push_back(MakeEvent(Phase::Exit, old, 0));
        events.push_back(MakeEvent(Phase::Enter, now, j));
      } else {
        // Gathered pairs start unannounced. Without carrying the mark over, a continuing pair
        // would later end without its exit.
        now.announced = true;
        events.push_back(MakeEvent(Phase::Stay, now, j));
      }
      ++i;
      ++j;
    }
  }
  // Must precede delivery: the events' pair and point indices refer to the new lists, and
  // EndPairsOf called from a callback has to find the new pairs.
  pairs_.swap(current_);
  points_.swap(currentPoints_);

  delivering_ = true;
  for (const Event& event : events) {
    if (event.phase != Phase::Exit) {
      Pair& pair = pairs_[event.pair];
      if (!pair.alive) continue;  // a collider of it left during this delivery
      // Set before the callback runs, so that a hook which removes one of the colliders still gets
      // an exit queued for this enter.
      if (event.phase == Phase::Enter) pair.announced = true;
    }
    Deliver(event);
    while (!pendingExits_.empty()) {
      // Taken off the queue before delivery, since its callbacks may append further exits; the
      // loop drains those too.
      Event exit = std::move(pendingExits_.front());
      pendingExits_.pop_front();
      Deliver(exit);
    }
  }
  delivering_ = false;
  pairs_.erase(std::remove_if(pairs_.begin(), pairs_.end(), [](const Pair& p) { return !p.alive; }), pairs_.end());
}

void ContactTracker::EndPairsOf(const ColliderProxy& proxy) {
  for (Pair& pair : pairs_) {
    if (!pair.alive || (pair.a != &proxy && pair.b != &proxy)) continue;
    pair.alive = false;
    // The event is built now, while the proxies can still be read. A pair whose enter was not
    // delivered ends silently.
    if (pair.announced) pendingExits_.push_back(MakeEvent(Phase::Exit, pair, 0));
  }
  // During a delivery the dead pairs stay in place, because erasing would shift the indices held
  // by waiting events; Update erases them at its end.
  if (!delivering_) {
    pairs_.erase(std::remove_if(pairs_.begin(), pairs_.end(), [](const Pair& p) { return !p.alive; }), pairs_.end());
  }
}

void ContactTracker::DeliverPendingExits() {
  // The delivery loop already running empties the queue itself.
  if (delivering_) return;
  delivering_ = true;
  while (!pendingExits_.empty()) {
    Event exit = std::move(pendingExits_.front());
    pendingExits_.pop_front();
    Deliver(exit);
  }
  delivering_ = false;
}

ContactTracker::Event ContactTracker::MakeEvent(Phase phase, const Pair& pair, size_t index) const {
  Event event;
  event.phase = phase;
  event.trigger = pair.trigger;
  event.pair = index;
  event.a = Ref<Collider>(pair.a->collider);
  event.b = Ref<Collider>(pair.b->collider);
  auto ownerOf = [](const ColliderProxy& proxy) -> SceneObject* {
    Rigidbody* body = proxy.collider->AttachedRigidbody();
    // Null when the body sits on the collider's own object, which would otherwise hear the same
    // contact twice.
    return body && &body->Object() != &proxy.collider->Object() ? &body->Object() : nullptr;
  };
  event.bodyOwnerA = Ref<SceneObject>(ownerOf(*pair.a));
  event.bodyOwnerB = Ref<SceneObject>(ownerOf(*pair.b));
  // An exit keeps no points and zero velocities, so its collision arrives with empty contacts and
  // no relative velocity.
  if (phase != Phase::Exit) {
    event.firstPoint = pair.firstPoint;
    event.pointCount = pair.pointCount;
    event.velocityA = scene_.VelocityOf(*pair.a);
    event.velocityB = scene_.VelocityOf(*pair.b);
  }
  return event;
}

void ContactTracker::Deliver(const Event& event) {
  if (!event.a || !event.b) return;
  DeliverSide(event, true);
  // Checked again because the first side's hooks may have destroyed either collider.
  if (event.a && event.b) DeliverSide(event, false);
}

// Calls the hooks of one side's object and of its rigid body's object.
void ContactTracker::DeliverSide(const Event& event, bool sideA) {
  Collider& self = *(sideA ? event.a : event.b);
  Collider& other = *(sideA ? event.b : event.a);
  Collision& collision = collision_;
  collision.collider = nullptr;
  collision.relativeVelocity = Vec3(0.f);
  collision.contacts.clear();
  if (!event.trigger) {
    collision.collider = &other;
    // Other minus self: with a at 3 m/s and b at 1 m/s along x, a hears -2 and b hears 2.
    collision.relativeVelocity = sideA ? event.velocityB - event.velocityA : event.velocityA - event.velocityB;
    const auto first = points_.begin() + static_cast<std::ptrdiff_t>(event.firstPoint);
    collision.contacts.assign(first, first + static_cast<std::ptrdiff_t>(event.pointCount));
    for (ContactPoint& contact : collision.contacts) {
      contact.thisCollider = &self;
      contact.otherCollider = &other;
      if (!sideA) contact.normal = -contact.normal;
    }
  }
  SceneObject* owner = (sideA ? event.bodyOwnerA : event.bodyOwnerB).Get();
  for (SceneObject* object : {&self.Object(), owner}) {
    if (!object) continue;
    // An object on its way out (a carrier spent by a hit) hears of no new
    // contact; the one that spent it still reaches all of its components.
    if (event.phase != Phase::Exit && object->IsRemovalPending()) continue;
    const auto& components = object->Components();
    const size_t count = components.size();
    // The count is taken beforehand, so components added by a hook do not hear this event; the
    // second test guards against a list that shrank.
    for (size_t k = 0; k < count && k < components.size(); ++k) {
      Component& component = *components[k];
      if (!component.IsActiveAndEnabled()) continue;
      if (event.trigger) {
        switch (event.phase) {
          case Phase::Enter: component.OnTriggerEnter(other); break;
          case Phase::Stay: component.OnTriggerStay(other); break;
          case Phase::Exit: component.OnTriggerExit(other); break;
        }
      } else {
        switch (event.phase) {
          case Phase::Enter: component.OnCollisionEnter(collision); break;
          case Phase::Stay: component.OnCollisionStay(collision); break;
          case Phase::Exit: component.OnCollisionExit(collision); break;
        }
      }
    }
  }
}

}  // namespace prowl
