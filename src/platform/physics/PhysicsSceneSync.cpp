// Sync and step: moved transforms brought into Bullet's world, and one fixed
// step of the simulation with the poses written back.
#include <algorithm>
#include <cmath>

#include "platform/physics/PhysicsSceneInternals.h"
#include "platform/physics/Rigidbody.h"

namespace prowl {

namespace {

// Exact on purpose, with no tolerance: it only decides whether Bullet needs an update, so a tiny
// real move still gets through and an unchanged pose costs no new box.
bool SamePose(const btTransform& a, const btTransform& b) {
  return a.getOrigin() == b.getOrigin() && a.getRotation() == b.getRotation();
}

}  // namespace

// ---- syncing -------------------------------------------------------------------------

void PhysicsScene::Sync(bool full) {
  // Brings Bullet's world up to date in a fixed order: colliders, then bodies marked for rebuild,
  // then moved poses, so that poses land on objects that are already current. A full sync also
  // looks for changed settings that leave no mark of their own, such as mass or layer.
  if (!full && !ownersDirty_ && !bodiesDirty_ && unbuilt_ == 0 && moved_.empty()) return;

  if (full) {
    for (BodyProxy* body : bodyOrder_) {
      const Rigidbody& rigidbody = *body->rigidbody;
      if (body->dynamic != !rigidbody.isKinematic || body->builtMass != rigidbody.mass) MarkForRebuild(*body);
    }
  }
  const bool checkOwners = ownersDirty_;
  // Cleared before the work, so an owner change flagged while colliders are being rebuilt is kept
  // for the next sync.
  ownersDirty_ = false;
  // Between steps only new colliders and changed owners need a look: a
  // query's sync then costs what moved, not what exists.
  if (full || checkOwners || unbuilt_ > 0) CheckColliders(full, checkOwners);
  if (bodiesDirty_) {
    for (BodyProxy* body : bodyOrder_) {
      if (body->needsRebuild) RefreshBody(*body);
    }
    // Worked out again rather than set to false: a body that still needs a rebuild after
    // RefreshBody is tried again at the next sync.
    bodiesDirty_ =
        std::any_of(bodyOrder_.begin(), bodyOrder_.end(), [](const BodyProxy* b) { return b->needsRebuild; });
  }
  SyncMoved();
}

// Rebuilds the colliders that are new, changed owner or (`full`) were
// reparented or changed their shape, trigger flag or layer.
void PhysicsScene::CheckColliders(bool full, bool checkOwners) {
  for (ColliderProxy* proxy : order_) {
    const bool reparented = full && LineageOf(proxy->collider->GetTransform()) != proxy->lineage;
    bool changed = (checkOwners || reparented) && ResolveOwners(*proxy);
    if (full && proxy->built) {
      const Collider& collider = *proxy->collider;
      ColliderShape shape;
      const bool hasShape = collider.BuildShape(collider.GetTransform().LossyScale(), shape);
      // Shapes are compared only when there is one, since BuildShape returning false leaves
      // nothing to compare. A controller counts as no trigger whatever its flag says.
      changed = changed || hasShape != proxy->hasShape || (hasShape && !(shape == proxy->shape)) ||
                (collider.isTrigger && !proxy->isController) != proxy->isTrigger || collider.layer != proxy->layer;
    }
    changed = changed || !proxy->built;
    if (changed) Rebuild(*proxy);
  }
}

// Bodies first: a collider inside a body's shape is placed relative to it.
// Reading each moved transform's pose re-arms its watch.
void PhysicsScene::SyncMoved() {
  // Swapped out so that transforms moved during this pass gather in moved_ for the next one
  // instead of changing the list being walked.
  syncing_.swap(moved_);
  moved_.clear();
  for (Transform* transform : syncing_) {
    auto it = watched_.find(transform);
    if (it == watched_.end()) continue;  // no longer watched
    transform->LocalToWorld();
    const uint64_t stamp = transform->ChangeStamp();
    for (BodyProxy* body : it->second.bodies) {
      // Only a change newer than the last sync counts. WriteBackBodies stamps each body after
      // moving its transform, so the simulation's own result is not taken for a teleport.
      if (body->rigid && stamp > body->syncedStamp) TeleportBody(*body);
    }
  }
  for (Transform* transform : syncing_) {
    auto it = watched_.find(transform);
    if (it == watched_.end()) continue;
    const uint64_t stamp = transform->ChangeStamp();
    for (ColliderProxy* proxy : it->second.colliders) {
      if (proxy->hasShape && stamp > proxy->syncedStamp) UpdatePose(*proxy);
    }
  }
  syncing_.clear();
}

// Builds the shape again because a moved transform may also have been scaled, and a new size calls
// for a rebuild rather than a new pose.
void PhysicsScene::UpdatePose(ColliderProxy& proxy) {
  ++posesSynced_;
  const Collider& collider = *proxy.collider;
  ColliderShape shape;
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
    // The compound stores children relative to the body: without rotation, a body at x = 10 and a
    // collider at x = 12 give 2. This reads the body's pose in Bullet, which therefore has to be
    // current already.
    const btTransform local = proxy.body->rigid->getWorldTransform().inverse() * pose;
    if (!SamePose(proxy.body->compound->getChildTransform(proxy.childIndex), local)) {
      proxy.body->compound->updateChildTransform(proxy.childIndex, local);
      dynamics_->updateSingleAabb(proxy.body->rigid.get());
    }
  }
  proxy.syncedStamp = Transform::LatestChangeStamp();
}

// Jumps the body to its transform and keeps its velocity. The interpolation pose moves along so
// Bullet does not see the jump as motion, and waking the body lets it react to its new
// surroundings.
void PhysicsScene::TeleportBody(BodyProxy& body) {
  ++posesSynced_;
  const btTransform pose = PoseOf(body.rigidbody->GetTransform());
  if (!SamePose(body.rigid->getWorldTransform(), pose)) {
    body.rigid->setWorldTransform(pose);
    body.rigid->setInterpolationWorldTransform(pose);
    body.rigid->activate(true);
    dynamics_->updateSingleAabb(body.rigid.get());
  }
  body.syncedStamp = Transform::LatestChangeStamp();
}

// Sets the pose directly, unrotated, and stamps it as synced so that SyncMoved does not repeat the
// work for changes up to now.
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
    // Targets are applied through the transform, and the Sync that follows carries them into
    // Bullet before the step. Each lasts for one step.
    if (rigidbody.hasTargetRotation_) transform.SetRotation(rigidbody.targetRotation_);
    if (rigidbody.hasTargetPosition_) transform.SetPosition(rigidbody.targetPosition_);
    rigidbody.hasTargetPosition_ = rigidbody.hasTargetRotation_ = false;
  }
  Sync(false);
  PrepareBodies(seconds, gravity);
  for (BodyProxy* body : bodyOrder_) {
    // Kept from before the solver runs, so VelocityOf can report how fast a body came in rather
    // than how it bounced off.
    if (body->rigid) body->stepVelocity = ToVec3(body->rigid->getLinearVelocity());
  }
  dynamics_->anyDynamicBody =
      std::any_of(bodyOrder_.begin(), bodyOrder_.end(), [](const BodyProxy* body) { return body->rigid != nullptr; });
  // With zero substeps Bullet advances exactly once by `seconds` instead of saving up time for its
  // own fixed steps.
  dynamics_->stepSimulation(seconds, 0, seconds);
  WriteBackBodies();
  Sync(false);
}

void PhysicsScene::PrepareBodies(float seconds, const Vec3& gravity) {
  for (BodyProxy* body : bodyOrder_) {
    Rigidbody& rigidbody = *body->rigidbody;
    const Vec3 force = rigidbody.pendingForce_;
    const Vec3 impulse = rigidbody.pendingImpulse_;
    // Cleared even for a body without a rigid part, so pushes do not pile up and go off all at
    // once when it gets one.
    rigidbody.pendingForce_ = rigidbody.pendingImpulse_ = Vec3(0.f);
    if (!body->rigid) continue;
    btRigidBody& rigid = *body->rigid;
    rigid.setGravity(rigidbody.useGravity ? ToBullet(gravity) : btVector3(0, 0, 0));
    // Per step the speed shrinks by 1 / (1 + drag * dt); Bullet's damping d
    // shrinks it by (1 - d)^dt, so d is chosen to match.
    auto damping = [seconds](float drag) {
      // With drag 2 and a step of 0.02, keep is 1 / 1.04 = 0.9615 and d is 1 - 0.9615^50, about
      // 0.86; Bullet's (1 - 0.86)^0.02 gives 0.9615 again. Negative drag counts as zero. `seconds`
      // must be above zero.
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
    // Differs only if someone set the velocity since the last write-back. Passing it on regardless
    // would wake sleeping bodies at each step.
    if (rigidbody.velocity != body->writtenVelocity) {
      rigid.setLinearVelocity(ToBullet(Sanitize(rigidbody.velocity)));
      rigid.activate(true);
    }
    if (rigidbody.angularVelocity != body->writtenAngularVelocity) {
      rigid.setAngularVelocity(ToBullet(Sanitize(rigidbody.angularVelocity)));
      rigid.activate(true);
    }
    // Comes after the velocity, which would otherwise overwrite the impulse, and after the linear
    // factor, which Bullet applies to both so that frozen axes take no push.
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
    // A sleeping body has not moved, so its transform is left alone and does not show up as
    // changed.
    if (!rigid.isActive()) continue;
    const btTransform& pose = rigid.getWorldTransform();
    rigidbody.GetTransform().SetPositionAndRotation(ToVec3(pose.getOrigin()), ToQuat(pose.getRotation()));
    body->syncedStamp = Transform::LatestChangeStamp();
    dynamics_->updateSingleAabb(&rigid);
  }
}
}  // namespace prowl
