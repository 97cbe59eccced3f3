/*
 * Replaces Bullet's sphere against mesh contact generation for trigger pairs with a plain yes or
 * no, expressed as one contact point or none. The create function picks this algorithm or the
 * fallback for each pair, and the algorithm then holds one manifold for its whole life.
 */
#include "platform/physics/TriggerSphereMesh.h"

#include <new>

#include "platform/physics/ContactTracker.h"
#include "platform/physics/SphereOverlap.h"

namespace prowl {

TriggerSphereMesh::CreateFunc::CreateFunc(btCollisionAlgorithmCreateFunc& fallback, bool sphereSecond)
    : fallback_(fallback) {
  m_swapped = sphereSecond;
}

btCollisionAlgorithm* TriggerSphereMesh::CreateFunc::CreateCollisionAlgorithm(
    btCollisionAlgorithmConstructionInfo& info, const btCollisionObjectWrapper* body0,
    const btCollisionObjectWrapper* body1) {
  // One side without contact response is enough to make a trigger pair; solid pairs need real
  // contact points and go to the fallback.
  const bool trigger =
      !body0->getCollisionObject()->hasContactResponse() || !body1->getCollisionObject()->hasContactResponse();
  if (!trigger) return fallback_.CreateCollisionAlgorithm(info, body0, body1);
  // The memory comes from the dispatcher, so the object is built in place and must not be released
  // with delete.
  void* memory = info.m_dispatcher1->allocateCollisionAlgorithm(sizeof(TriggerSphereMesh));
  return new (memory) TriggerSphereMesh(info, body0, body1, m_swapped);
}

TriggerSphereMesh::TriggerSphereMesh(const btCollisionAlgorithmConstructionInfo& info,
                                     const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                                     bool sphereSecond)
    : btCollisionAlgorithm(info), sphereSecond_(sphereSecond) {
  manifold_ = m_dispatcher->getNewManifold(body0->getCollisionObject(), body1->getCollisionObject());
}

TriggerSphereMesh::~TriggerSphereMesh() {
  if (manifold_) m_dispatcher->releaseManifold(manifold_);
}

// One point at the sphere's centre while any triangle lies within the
// sphere's radius and the touch distance; none otherwise.
void TriggerSphereMesh::processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                                         const btDispatcherInfo&, btManifoldResult* result) {
  const btCollisionObjectWrapper* sphere = sphereSecond_ ? body1 : body0;
  const btCollisionObjectWrapper* mesh = sphereSecond_ ? body0 : body1;
  const float radius = static_cast<const btSphereShape*>(sphere->getCollisionShape())->getRadius();
  const btVector3 center = sphere->getWorldTransform().getOrigin();
  // The overlap test works in the mesh's frame, so the mesh's pose is undone on the centre.
  const btVector3 local = mesh->getWorldTransform().invXform(center);
  result->setPersistentManifold(manifold_);
  // Cleared before the test, so a pair that has parted is left with no point from an earlier step.
  manifold_->clearManifold();
  if (!SphereTouchesMesh(*static_cast<const btConcaveShape*>(mesh->getCollisionShape()), local,
                         radius + ContactTracker::kTouchDistance)) {
    return;
  }
  // The normal points from the second body toward the first, as Bullet's do.
  const btVector3 up(0, sphereSecond_ ? -1 : 1, 0);
  // The direction is fixed rather than measured, as if the sphere sat above the mesh: +1 when the
  // sphere is first, -1 when it is second. Depth 0 reports touching without penetration.
  result->addContactPoint(up, center, 0.f);
}

// Exposes the manifold to callers that collect contacts through the algorithm, even when it holds
// no points.
void TriggerSphereMesh::getAllContactManifolds(btManifoldArray& manifolds) { manifolds.push_back(manifold_); }

}  // namespace prowl
