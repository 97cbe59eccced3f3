#pragma once
// Bullet's pair work for a sphere against a triangle mesh when either is a
// trigger (inside the physics library only): a trigger only needs to know
// that the two touch, so one exact test of the triangles in reach stands in
// for contact points on each of them. Other sphere-mesh pairs get Bullet's own.

#include <btBulletCollisionCommon.h>

namespace prowl {

class TriggerSphereMesh : public btCollisionAlgorithm {
 public:
  // Makes the pair's algorithm: this one for triggers, else `fallback`'s.
  class CreateFunc : public btCollisionAlgorithmCreateFunc {
   public:
    CreateFunc(btCollisionAlgorithmCreateFunc& fallback, bool sphereSecond);
    btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& info,
                                                   const btCollisionObjectWrapper* body0,
                                                   const btCollisionObjectWrapper* body1) override;

   private:
    btCollisionAlgorithmCreateFunc& fallback_;
  };

  TriggerSphereMesh(const btCollisionAlgorithmConstructionInfo& info, const btCollisionObjectWrapper* body0,
                    const btCollisionObjectWrapper* body1, bool sphereSecond);
  ~TriggerSphereMesh() override;

  void processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                        const btDispatcherInfo& info, btManifoldResult* result) override;
  btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                 btManifoldResult*) override {
    return 1.f;
  }
  void getAllContactManifolds(btManifoldArray& manifolds) override;

 private:
  btPersistentManifold* manifold_ = nullptr;
  bool sphereSecond_ = false;
};

}  // namespace prowl
