#include "platform/physics/ControllerMover.h"

#include <algorithm>
#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/PhysicsProxies.h"
#include "platform/physics/PhysicsScene.h"

namespace prowl {

namespace {

constexpr int kMaxSlides = 5;       // sideways sweeps per move
constexpr float kBackoff = 0.001f;  // (m) a sweep stops this far short of what it hits
constexpr float kMinMove = 1e-5f;   // (m) shorter parts of a move are skipped
constexpr int kRecoverIterations = 4;
constexpr float kRecoverSlop = 5e-4f;       // (m) overlaps shallower than this are left alone
constexpr float kRecoverClearance = 1e-3f;  // (m) room left after pushing out
constexpr float kProbeInset = 0.01f;        // (m) how far past a contact the ground ray looks
constexpr float kProbeReach = 0.05f;        // (m) above and below the contact
constexpr float kStepTolerance = 0.005f;    // (m) a step this much above the step offset still counts

}  // namespace

ControllerMover::ControllerMover(PhysicsScene& scene, CharacterController& controller, ColliderProxy& proxy,
                                 std::vector<ControllerColliderHit>& hits)
    : scene_(scene),
      controller_(controller),
      proxy_(proxy),
      hits_(hits),
      walkableY_(std::cos(glm::radians(std::clamp(controller.slopeLimit, 0.f, 90.f)))),
      endSphere_(proxy.shape.radius),
      endOffset_(std::max(0.5f * proxy.shape.height - proxy.shape.radius, 0.f)) {}

int ControllerMover::Move(const Vec3& displacement) {
  Transform& transform = controller_.GetTransform();
  Vec3 start;
  Quat upright;
  controller_.WorldPose(start, upright);
  const Vec3 offset = start - transform.Position();
  const Vec3 center = Recover(start);

  const bool walking = glm::length(Horizontal(displacement)) > kMinMove;
  const bool useStep = controller_.standing_ && walking && displacement.y <= 0.f && controller_.stepOffset > 0.f;
  Attempt attempt = Try(center, displacement, useStep);
  if (attempt.refused) attempt = Try(center, displacement, false);

  transform.SetPosition(attempt.center - offset);
  scene_.Place(proxy_, attempt.center);
  const float dt = controller_.Time().DeltaTime();
  controller_.velocity = dt > 0.f ? (attempt.center - start) / dt : Vec3(0.f);
  controller_.collisionFlags = attempt.flags;
  controller_.isGrounded = (attempt.flags & CollisionFlags::Below) != 0;
  // Only a move with a downward part can find the ground; one without (a
  // platform's carry, a jump) leaves the capsule standing or not as it was.
  if (displacement.y < -kMinMove) controller_.standing_ = controller_.isGrounded;
  return attempt.flags;
}

// Up by the rising part, up by the step when walking on the ground, sideways
// with sliding, then down by the falling part plus whatever the step rose.
ControllerMover::Attempt ControllerMover::Try(const Vec3& start, const Vec3& displacement, bool useStep) {
  Attempt attempt;
  attempt.center = start;
  hits_.clear();  // a refused attempt's hits are not reported
  const float rise = std::max(displacement.y, 0.f);
  const float fall = std::max(-displacement.y, 0.f);
  SweepHit hit;
  if (rise > 0.f && SweepStraight(attempt, axis::kUp, rise, true, hit)) attempt.flags |= CollisionFlags::Above;
  float stepped = 0.f;
  if (useStep) {
    const float before = attempt.center.y;
    SweepStraight(attempt, axis::kUp, controller_.stepOffset, false, hit);
    stepped = attempt.center.y - before;
  }
  const Vec3 horizontal = Horizontal(displacement);
  if (glm::length(horizontal) > kMinMove) SlideSideways(attempt, horizontal);
  if (SweepStraight(attempt, -axis::kUp, fall + stepped, true, hit)) {
    attempt.flags |= CollisionFlags::Below;
    // A step only counts when what it stands on is no higher than the step
    // offset above the feet, and is not a steep face.
    const bool climbed = attempt.center.y > start.y + rise + kMinMove;
    const float feet = start.y + rise - 0.5f * proxy_.shape.height;
    const bool tooHigh = hit.point.y > feet + controller_.stepOffset + kStepTolerance;
    const Vec3& ground = hits_.back().normal;  // the face stood on, as reported
    attempt.refused = stepped > 0.f && climbed && (tooHigh || ground.y < walkableY_);
  }
  return attempt;
}

bool ControllerMover::SweepStraight(Attempt& attempt, const Vec3& direction, float distance, bool report,
                                    SweepHit& hit) {
  if (distance <= kMinMove) return false;
  const Vec3 target = attempt.center + direction * distance;
  // Straight up or down, only the leading end sphere meets anything new: it
  // sweeps the same room as the whole capsule with fewer surfaces in reach.
  const float vertical = direction.y;
  const bool alongAxis = std::abs(vertical) > 0.999f;
  const Vec3 end = alongAxis ? axis::kUp * (vertical > 0.f ? endOffset_ : -endOffset_) : Vec3(0.f);
  const btConvexShape& shape =
      alongAxis ? static_cast<const btConvexShape&>(endSphere_) : *static_cast<const btConvexShape*>(proxy_.btShape);
  if (!scene_.Sweep(proxy_, shape, attempt.center + end, target + end, hit)) {
    attempt.center = target;
    return false;
  }
  const float travelled = std::max(hit.fraction * distance - kBackoff, 0.f);
  attempt.center += direction * travelled;
  if (report) Report(attempt, hit, direction, travelled);
  return true;
}

void ControllerMover::SlideSideways(Attempt& attempt, const Vec3& horizontal) {
  const Vec3 intended = SafeNormalize(horizontal);
  Vec3 remaining = horizontal;
  Vec3 lastWall(0.f);
  for (int i = 0; i < kMaxSlides; ++i) {
    const float length = glm::length(remaining);
    if (length <= kMinMove) break;
    const Vec3 direction = remaining / length;
    const Vec3 before = attempt.center;
    SweepHit hit;
    if (!SweepStraight(attempt, direction, length, true, hit)) break;
    const Vec3 left = Horizontal(direction * (length - glm::length(attempt.center - before)));
    if (hit.normal.y >= walkableY_) {
      // Ground it could stand on (a rise or a crease of the terrain, the foot
      // of a ramp, the rounded contact on a low edge): on over it, up along
      // its plane, the whole way that was left.
      remaining = left - axis::kUp * (glm::dot(left, hit.normal) / hit.normal.y);
      continue;
    }
    attempt.flags |= CollisionFlags::Sides;
    // Slide along the wall, kept level: steep ground and step edges act as walls.
    const Vec3 wall = SafeNormalize(Horizontal(hit.normal));
    if (wall == Vec3(0.f)) break;
    const Vec3 along = left - wall * glm::dot(left, wall);
    // Into the previous wall means a corner; backwards means the wall faces the move.
    if (lastWall != Vec3(0.f) && glm::dot(along, lastWall) < 0.f) break;
    if (glm::dot(along, intended) <= 0.f) break;
    lastWall = wall;
    remaining = along;
  }
}

void ControllerMover::Report(Attempt& attempt, const SweepHit& hit, const Vec3& direction, float travelled) {
  ControllerColliderHit report;
  report.controller = &controller_;
  report.collider = hit.proxy->collider;
  report.point = hit.point;
  report.normal = direction.y < 0.f ? GroundNormal(hit, attempt.center) : hit.normal;
  report.moveDirection = direction;
  report.moveLength = travelled;
  hits_.push_back(report);
}

// The capsule's rounded end resting on an edge (of a step, a box ramp's end,
// a ridge of the terrain) touches it with a normal leaning toward the
// capsule; the face it stands on lies past the contact, away from the
// capsule's axis, where a short ray finds it. Without a face there the
// leaning normal stands.
Vec3 ControllerMover::GroundNormal(const SweepHit& hit, const Vec3& center) const {
  const Vec3 beyond = SafeNormalize(Horizontal(hit.point - center)) * kProbeInset;
  const Vec3 from = hit.point + beyond + axis::kUp * kProbeReach;
  QueryFilter filter;
  filter.mover = &proxy_;
  RaycastHit ground;
  if (!scene_.Raycast(from, from - axis::kUp * (2.f * kProbeReach), filter, ground)) return hit.normal;
  return ground.normal;
}

// Pushes the capsule out of solid colliders that moved into it (a rising
// platform, a door, a spawn inside a wall).
Vec3 ControllerMover::Recover(Vec3 center) {
  // After its own last move the capsule stood clear of everything then in
  // place; only what came or moved since needs testing. Moved by anything
  // else (placed by code), it tests everything.
  const uint64_t since = proxy_.syncedStamp == proxy_.placedStamp ? proxy_.placedStamp : 0;
  for (int i = 0; i < kRecoverIterations; ++i) {
    Vec3 outward;
    float depth = 0.f;
    if (!scene_.DeepestOverlap(proxy_, center, since, outward, depth) || depth < kRecoverSlop) break;
    center += outward * (depth + kRecoverClearance);
  }
  scene_.Place(proxy_, center);
  return center;
}

}  // namespace prowl
