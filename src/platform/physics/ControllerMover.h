#pragma once
// One character-controller move (inside the physics library only): recovery
// from overlaps, then the up, sideways and down passes of collide-and-slide
// with Bullet convex sweeps.

#include <btBulletCollisionCommon.h>

#include <vector>

#include "platform/core/Math.h"
#include "platform/physics/ControllerColliderHit.h"

namespace prowl {

class CharacterController;
class PhysicsScene;
struct ColliderProxy;
struct SweepHit;

class ControllerMover {
 public:
  // The hits of the move go into `hits` (emptied first) for the caller to hand out.
  ControllerMover(PhysicsScene& scene, CharacterController& controller, ColliderProxy& proxy,
                  std::vector<ControllerColliderHit>& hits);

  // Moves the controller's object; returns the collision flags.
  int Move(const Vec3& displacement);

 private:
  struct Attempt {
    Vec3 center{0.f};
    int flags = 0;
    bool refused = false;  // the step put it on ground too high or too steep to climb
  };

  Attempt Try(const Vec3& start, const Vec3& displacement, bool useStep);
  // Moves along `direction` (unit) by up to `distance`; true when something stopped it.
  bool SweepStraight(Attempt& attempt, const Vec3& direction, float distance, bool report, SweepHit& hit);
  void SlideSideways(Attempt& attempt, const Vec3& horizontal);
  void Report(Attempt& attempt, const SweepHit& hit, const Vec3& direction, float travelled);
  Vec3 GroundNormal(const SweepHit& hit, const Vec3& center) const;
  Vec3 Recover(Vec3 center);

  PhysicsScene& scene_;
  CharacterController& controller_;
  ColliderProxy& proxy_;
  std::vector<ControllerColliderHit>& hits_;  // of the attempt under way
  float walkableY_ = 0.f;                     // cos of the slope limit
  btSphereShape endSphere_;                   // the capsule's end, for sweeps straight up and down
  float endOffset_ = 0.f;                     // (m) from the capsule's centre to an end sphere's centre
};

}  // namespace prowl
