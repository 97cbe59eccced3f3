#pragma once
// What the files of PhysicsScene share (inside the physics library only):
// poses in Bullet's terms, the mesh trees and the broadphase pair filter.

#include <btBulletDynamicsCommon.h>

#include <memory>

#include "platform/core/SceneObject.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsScene.h"

namespace prowl {

constexpr float kMinExtent = 1e-4f;  // (m) smallest half extent or radius built

// A hash of the transforms above this one: changes when it is reparented.
inline uint64_t LineageOf(const Transform& transform) {
  uint64_t hash = 1469598103934665603ull;
  for (const Transform* t = transform.Parent(); t; t = t->Parent()) {
    hash = (hash ^ reinterpret_cast<uintptr_t>(t)) * 1099511628211ull;
  }
  return hash;
}

inline btTransform PoseOf(const Collider& collider) {
  Vec3 position;
  Quat rotation;
  collider.WorldPose(position, rotation);
  return ToBullet(position, rotation);
}

inline btTransform PoseOf(const Transform& transform) { return ToBullet(transform.Position(), transform.Rotation()); }

// The bounding-volume tree over one mesh's triangles, shared by its colliders.
struct PhysicsScene::MeshTree {
  std::shared_ptr<Mesh> mesh;
  std::unique_ptr<btTriangleIndexVertexArray> triangles;
  std::unique_ptr<btBvhTriangleMeshShape> tree;
  int users = 0;
};

class PhysicsScene::PairFilter : public btOverlapFilterCallback {
 public:
  explicit PairFilter(const PhysicsScene& scene) : scene_(scene) {}
  bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
    return scene_.ShouldPairObjects(static_cast<const btCollisionObject*>(a->m_clientObject),
                                    static_cast<const btCollisionObject*>(b->m_clientObject));
  }

 private:
  const PhysicsScene& scene_;
};

// Runs Bullet's narrow phase only for the pairs whose contacts matter
// (NeedsContacts); a pair nobody hears any more drops what it had found.
class PhysicsScene::Dispatcher : public btCollisionDispatcher {
 public:
  Dispatcher(btCollisionConfiguration* configuration, PhysicsScene& scene)
      : btCollisionDispatcher(configuration), scene_(scene) {
    setNearCallback(&Dispatcher::NearCallback);
  }

 private:
  static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
    PhysicsScene& scene = static_cast<Dispatcher&>(dispatcher).scene_;
    if (scene.NeedsContacts(static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject),
                            static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject))) {
      ++scene.pairsWorkedOut_;
      defaultNearCallback(pair, dispatcher, info);
    } else if (pair.m_algorithm) {
      pair.m_algorithm->~btCollisionAlgorithm();
      dispatcher.freeCollisionAlgorithm(pair.m_algorithm);
      pair.m_algorithm = nullptr;
    }
  }

  PhysicsScene& scene_;
};

// Bullet derives each mover's velocity from its pose change every step, for
// pushing dynamic bodies; with none in the world only the pose is kept (so
// the first step with one derives the velocity from the last step's pose).
class PhysicsScene::DynamicsWorld : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
  bool anyDynamicBody = true;  // set by the scene before each step

 protected:
  void saveKinematicState(btScalar timeStep) override {
    if (anyDynamicBody) {
      btDiscreteDynamicsWorld::saveKinematicState(timeStep);
      return;
    }
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
      btRigidBody& body = *m_nonStaticRigidBodies[i];
      if (body.isKinematicObject()) body.setInterpolationWorldTransform(body.getWorldTransform());
    }
  }
};

}  // namespace prowl
