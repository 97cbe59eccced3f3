// Queries: rays, sphere overlaps, a controller's sweeps and overlaps, and the
// debug shapes.
#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/physics/PhysicsSceneInternals.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/SphereOverlap.h"
#include "platform/physics/SphereSweep.h"

namespace prowl {

namespace {

// Worked for Sweep's test of normal against move direction: moving along (1, 0, 0), ground with
// the normal (-0.0001, 1, 0) gives -0.0001, which is not below -0.001, so the sweep goes on; a
// wall with the normal (-1, 0, 0) gives -1 and stops it. A larger value would let shallow ramps
// through, a smaller one would make level ground block a walk.
constexpr float kAlong = 1e-3f;  // cosine between a sweep and a surface it only grazes

}  // namespace

// The full test for one collider, where the first failing rule decides. MayTouch comes in only
// when the filter has a mover, and it also turns away the mover itself, its own group and ignored
// pairs. A plain ray without a mover therefore still hits colliders that ignore each other.
bool PhysicsScene::Passes(const ColliderProxy& proxy, const QueryFilter& filter) const {
  if (proxy.isTrigger && !filter.hitTriggers) return false;
  if (!(proxy.layerBit & filter.layers)) return false;
  if (filter.exclude && proxy.collider->GetTransform().IsChildOf(filter.exclude->GetTransform())) return false;
  return !filter.mover || MayTouch(*filter.mover, proxy);
}

// A coarse test per Bullet object, for use before the exact shape is known. A collider's own
// object gets the final answer here. A body's compound can hold children with different layers or
// trigger flags, so it passes as soon as it has a child, and callers must run Passes again on the
// child that was actually hit.
bool PhysicsScene::PassesObject(const btCollisionObject* object, const QueryFilter& filter) const {
  if (object->getUserIndex() == kColliderObject) {
    return Passes(*static_cast<const ColliderProxy*>(object->getUserPointer()), filter);
  }
  return object->getUserIndex() == kBodyObject &&
         !static_cast<const BodyProxy*>(object->getUserPointer())->children.empty();
}

namespace {

// For a hit on a compound, Bullet puts the child's index in m_triangleIndex. With no info, -1
// makes Resolve fall back to a body's only child, or to null when there are several. On a mesh
// collider the number is a triangle, which does no harm because Resolve ignores the index for
// objects that belong to one collider.
int ChildIndexOf(const btCollisionWorld::LocalShapeInfo* info) { return info ? info->m_triangleIndex : -1; }

}  // namespace

// Finds the nearest collider between the two points that passes the filter. It reads Bullet's
// world as it stands and does not call Sync, so a transform moved since the last sync is still hit
// at its old pose. When nothing passes, `hit` is left as the caller gave it.
bool PhysicsScene::Raycast(const Vec3& from, const Vec3& to, const QueryFilter& filter, RaycastHit& hit) const {
  struct Closest : btCollisionWorld::ClosestRayResultCallback {
    Closest(const PhysicsScene& scene, const QueryFilter& filter, const btVector3& a, const btVector3& b)
        : ClosestRayResultCallback(a, b), scene_(scene), filter_(filter) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
      return ClosestRayResultCallback::needsCollision(proxy) &&
             scene_.PassesObject(static_cast<const btCollisionObject*>(proxy->m_clientObject), filter_);
    }
    // Returning the unchanged fraction for a rejected collider keeps the ray at its current
    // length, so colliders behind it can still be found. Only the base call shortens the ray.
    // Bullet then reports nothing farther than that, which is why the last accepted proxy is also
    // the nearest one and `found` can simply be overwritten.
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
      ColliderProxy* proxy = scene_.Resolve(result.m_collisionObject, ChildIndexOf(result.m_localShapeInfo));
      if (!proxy || !scene_.Passes(*proxy, filter_)) return m_closestHitFraction;
      found = proxy;
      return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
    }
    const PhysicsScene& scene_;
    const QueryFilter& filter_;
    ColliderProxy* found = nullptr;
  };
  const btVector3 a = ToBullet(from);
  const btVector3 b = ToBullet(to);
  Closest callback(*this, filter, a, b);
  dynamics_->rayTest(a, b, callback);
  if (!callback.found) return false;
  hit.collider = callback.found->collider;
  hit.point = ToVec3(callback.m_hitPointWorld);
  hit.normal = SafeNormalize(ToVec3(callback.m_hitNormalWorld));
  // The fraction runs from 0 at `from` to 1 at `to`: on a ray 20 long, a hit at 0.25 is 5 away.
  hit.distance = glm::length(to - from) * callback.m_closestHitFraction;
  return true;
}

// Collects one hit per collider, nearest first. Unlike Raycast it must not let the ray get
// shorter, so its callback derives from the bare RayResultCallback and keeps its own list instead
// of calling a base that stores the closest hit.
std::vector<RaycastHit> PhysicsScene::RaycastAll(const Vec3& from, const Vec3& to, const QueryFilter& filter) const {
  struct All : btCollisionWorld::RayResultCallback {
    All(const PhysicsScene& scene, const QueryFilter& filter) : scene_(scene), filter_(filter) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
      return RayResultCallback::needsCollision(proxy) &&
             scene_.PassesObject(static_cast<const btCollisionObject*>(proxy->m_clientObject), filter_);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
      ColliderProxy* proxy = scene_.Resolve(result.m_collisionObject, ChildIndexOf(result.m_localShapeInfo));
      if (!proxy || !scene_.Passes(*proxy, filter_)) return m_closestHitFraction;
      m_collisionObject = result.m_collisionObject;
      // Bullet may hand over the normal in the object's own axes; turning it by the object's
      // rotation brings it into the world. The position plays no part, since a normal is only a
      // direction.
      const btVector3 normal = normalInWorldSpace
                                   ? result.m_hitNormalLocal
                                   : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
      // A ray meets a mesh collider once per triangle; keep the nearest per collider.
      auto same = std::find_if(found.begin(), found.end(), [&](const auto& f) { return f.proxy == proxy; });
      // With a mesh hit at 0.6 and then at 0.4, the first hit adds an entry and the second
      // replaces it, normal included. In the opposite order the 0.6 is dropped.
      if (same == found.end()) {
        found.push_back({proxy, result.m_hitFraction, normal});
      } else if (result.m_hitFraction < same->fraction) {
        *same = {proxy, result.m_hitFraction, normal};
      }
      // This value is not lowered in this callback, so Bullet goes on reporting hits along the
      // whole ray. Returning the hit's own fraction would cut off the colliders behind it.
      return m_closestHitFraction;
    }
    struct Found {
      ColliderProxy* proxy;
      float fraction;
      btVector3 normal;
    };
    const PhysicsScene& scene_;
    const QueryFilter& filter_;
    std::vector<Found> found;
  };
  All callback(*this, filter);
  dynamics_->rayTest(ToBullet(from), ToBullet(to), callback);
  // Bullet reports hits in the order of its tree, not by distance. Equal fractions fall back to
  // the colliders' order, so two surfaces at the same spot come out the same way each time.
  std::sort(callback.found.begin(), callback.found.end(), [](const auto& a, const auto& b) {
    return a.fraction != b.fraction ? a.fraction < b.fraction : a.proxy->order < b.proxy->order;
  });
  std::vector<RaycastHit> hits;
  const float length = glm::length(to - from);
  for (const auto& f : callback.found) {
    RaycastHit hit;
    hit.collider = f.proxy->collider;
    hit.point = from + (to - from) * f.fraction;
    hit.normal = SafeNormalize(ToVec3(f.normal));
    hit.distance = length * f.fraction;
    hits.push_back(hit);
  }
  return hits;
}

// The broadphase finds the objects whose boxes reach the sphere; each of
// their shapes is then tested exactly (a mesh only by its triangles in reach).
std::vector<Collider*> PhysicsScene::OverlapSphere(const Vec3& center, float radius, const QueryFilter& filter) {
  std::vector<Collider*> result;
  // Written as a negated comparison so that NaN is refused along with negative radii; infinity is
  // caught by the second test. All of these give an empty list. A radius of zero is allowed and is
  // raised to kMinExtent on the next line, which makes it a point test with a tiny sphere.
  if (!(radius >= 0.f) || !std::isfinite(radius)) return result;
  radius = std::max(radius, kMinExtent);
  const btVector3 middle = ToBullet(Sanitize(center));
  struct Near : btBroadphaseAabbCallback {
    // Only gathers candidates. The filter and the exact shape tests run after the broadphase walk
    // is over.
    bool process(const btBroadphaseProxy* proxy) override {
      objects.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
      return true;
    }
    std::vector<const btCollisionObject*> objects;
  } near;
  const btVector3 reach(radius, radius, radius);
  dynamics_->getBroadphase()->aabbTest(middle - reach, middle + reach, near);
  std::vector<ColliderProxy*> found;
  // Moves the sphere's centre into the shape's own space instead of moving the shape. The pose
  // holds only rotation and translation, with scale already part of the shape, so distances stay
  // the same and the radius can be used as it is.
  auto test = [&](ColliderProxy& proxy, const btTransform& pose) {
    if (!proxy.hasShape || !Passes(proxy, filter)) return;
    const btVector3 local = pose.invXform(middle);
    const bool touches = proxy.shape.kind == ColliderShape::Kind::Mesh
                             ? SphereTouchesMesh(static_cast<const btConcaveShape&>(*proxy.btShape), local, radius)
                             : SphereTouchesPrimitive(proxy.shape, local, radius);
    if (touches) found.push_back(&proxy);
  };
  for (const btCollisionObject* object : near.objects) {
    if (!PassesObject(object, filter)) continue;
    if (object->getUserIndex() == kColliderObject) {
      test(*static_cast<ColliderProxy*>(object->getUserPointer()), object->getWorldTransform());
      continue;
    }
    const auto& body = *static_cast<const BodyProxy*>(object->getUserPointer());
    // A body was let through merely for having children, so each child is filtered and tested on
    // its own. Its world pose is the body's pose times its place in the compound: without
    // rotation, a body at x = 10 with a child at x = 2 puts that child at x = 12. childIndex must
    // match the compound's numbering for this to hold.
    for (ColliderProxy* child : body.children) {
      test(*child, object->getWorldTransform() * body.compound->getChildTransform(child->childIndex));
    }
  }
  // Makes the result independent of the broadphase's order, and brings repeats of one collider
  // side by side, which std::unique needs to remove them.
  std::sort(found.begin(), found.end(),
            [](const ColliderProxy* a, const ColliderProxy* b) { return a->order < b->order; });
  found.erase(std::unique(found.begin(), found.end()), found.end());
  for (ColliderProxy* proxy : found) result.push_back(proxy->collider);
  return result;
}

// Moves a shape in a straight line without turning it and reports the first surface that stops it.
// A sphere's sweep is split: GatherSphereReach lists the meshes nearby, Bullet handles the other
// colliders if there are any, and SweepSphereOverMeshes then looks for something nearer on the
// meshes. Other shapes leave everything, meshes included, to Bullet.
bool PhysicsScene::Sweep(const ColliderProxy& mover, const btConvexShape& shape, const Vec3& from, const Vec3& to,
                         SweepHit& hit) const {
  // Spheres meet triangle meshes in SweepSphereOverMeshes; everything else here.
  struct Closest : btCollisionWorld::ClosestConvexResultCallback {
    Closest(const PhysicsScene& scene, const ColliderProxy& mover, bool skipMeshes, const btVector3& a,
            const btVector3& b)
        : ClosestConvexResultCallback(a, b), scene_(scene), direction_((b - a).normalized()), skipMeshes_(skipMeshes) {
      filter_.mover = &mover;
    }
    // The mover's own object is dropped here because the sweep starts inside it. Meshes are
    // dropped for spheres only, since SweepSphereOverMeshes solves those later and Bullet would do
    // the work a second time.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
      const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
      if (skipMeshes_ && IsMesh(object)) return false;
      return ClosestConvexResultCallback::needsCollision(proxy) && object != filter_.mover->object.get() &&
             scene_.PassesObject(object, filter_);
    }
    // As with rays, returning the current fraction means "not a hit": a filtered collider or a
    // grazed surface does not shorten the sweep and cannot hide a wall behind it.
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
      ColliderProxy* proxy = scene_.Resolve(result.m_hitCollisionObject, ChildIndexOf(result.m_localShapeInfo));
      if (!proxy || !scene_.Passes(*proxy, filter_)) return m_closestHitFraction;
      const btVector3 normal =
          normalInWorldSpace ? result.m_hitNormalLocal
                             : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
      // Surfaces the capsule moves along or away from do not stop it. Bullet
      // reports the ground a capsule rests on, met by a level move, with a
      // normal tilted by up to about 1e-4 against the move: within kAlong
      // (about 0.06 degrees) a surface counts as parallel.
      if (normal.dot(direction_) >= -kAlong) return m_closestHitFraction;
      found = proxy;
      return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
    }
    const PhysicsScene& scene_;
    QueryFilter filter_;
    btVector3 direction_;
    bool skipMeshes_;
    ColliderProxy* found = nullptr;
  };
  // A move this short has no usable direction, and normalizing it for the grazing test would
  // divide by almost zero. It counts as free, and `hit` keeps whatever the caller had in it,
  // because the reset comes later.
  if (glm::length(to - from) < 1e-7f) return false;
  const btVector3 a = ToBullet(from);
  const btVector3 b = ToBullet(to);
  const bool sphere = shape.getShapeType() == SPHERE_SHAPE_PROXYTYPE;
  const float radius = sphere ? static_cast<const btSphereShape&>(shape).getRadius() : 0.f;
  // The reset has to come before both passes: the mesh pass reads hit.fraction as the limit to
  // beat, and the return value rests on hit.proxy, so leftovers from an earlier sweep would be
  // taken for a hit.
  hit = SweepHit{};
  // A sphere that has nothing but meshes in reach (a creature walking on the
  // terrain) needs no Bullet sweep.
  if (!sphere || GatherSphereReach(mover, radius, a, b)) {
    Closest callback(*this, mover, sphere, a, b);
    dynamics_->convexSweepTest(&shape, btTransform(btQuaternion::getIdentity(), a),
                               btTransform(btQuaternion::getIdentity(), b), callback);
    if (callback.found) {
      hit.fraction = callback.m_closestHitFraction;
      hit.point = ToVec3(callback.m_hitPointWorld);
      hit.normal = SafeNormalize(ToVec3(callback.m_hitNormalWorld));
      hit.proxy = callback.found;
    }
  }
  // Has to run last. It needs the nearMeshes_ that GatherSphereReach filled for this same sweep,
  // and it starts from the fraction Bullet found, so a mesh wins only when it is nearer.
  if (sphere) SweepSphereOverMeshes(mover, radius, a, b, hit);
  return hit.proxy != nullptr;
}

// True only for a mesh collider with an object of its own. A body's compound counts as no mesh
// whatever its children are, so a sphere's sweep against it is left to Bullet.
bool PhysicsScene::IsMesh(const btCollisionObject* object) {
  return object->getUserIndex() == kColliderObject &&
         static_cast<const ColliderProxy*>(object->getUserPointer())->shape.kind == ColliderShape::Kind::Mesh;
}

// Finds the mesh colliders whose boxes reach a sphere's sweep (nearMeshes_);
// true when some other collider the mover may touch is in reach too.
bool PhysicsScene::GatherSphereReach(const ColliderProxy& mover, float radius, const btVector3& from,
                                     const btVector3& to) const {
  // Fills the scene's shared nearMeshes_, clearing it first, so the list is valid only until the
  // next gather. The meshes go in unfiltered; SweepSphereOverMeshes applies the filter when it
  // reads them.
  struct Near : btBroadphaseAabbCallback {
    Near(const PhysicsScene& scene, const ColliderProxy& mover, std::vector<const btCollisionObject*>& found)
        : scene_(scene), meshes(found) {
      filter_.mover = &mover;
      meshes.clear();
    }
    // Goes on after `others` is set, because the mesh list has to be complete. `others` may be
    // true for a body whose children all turn out to be filtered; that costs a Bullet sweep but
    // does not change the result.
    bool process(const btBroadphaseProxy* proxy) override {
      const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
      if (IsMesh(object)) {
        meshes.push_back(object);
      } else if (!others && object != filter_.mover->object.get()) {
        others = scene_.PassesObject(object, filter_);
      }
      return true;
    }
    const PhysicsScene& scene_;
    QueryFilter filter_;
    std::vector<const btCollisionObject*>& meshes;
    bool others = false;
  };
  // The box spans both ends of the move, widened by the radius: from x = 0 to x = 4 with radius
  // 0.5 it covers -0.5 to 4.5.
  const btVector3 reach(radius, radius, radius);
  btVector3 low = from;
  btVector3 high = from;
  low.setMin(to);
  high.setMax(to);
  Near near(*this, mover, nearMeshes_);
  dynamics_->getBroadphase()->aabbTest(low - reach, high + reach, near);
  return near.others;
}

// The triangles of the mesh colliders GatherSphereReach found, each solved exactly.
void PhysicsScene::SweepSphereOverMeshes(const ColliderProxy& mover, float radius, const btVector3& from,
                                         const btVector3& to, SweepHit& hit) const {
  struct Triangles : btTriangleCallback {
    void processTriangle(btVector3* triangle, int, int) override {
      SweepSphereTriangle(start, delta, radius, triangle, best);
    }
    btVector3 start, delta;
    float radius = 0.f;
    SphereSweepHit best;
  };
  const btVector3 reach(radius, radius, radius);
  QueryFilter filter;
  filter.mover = &mover;
  for (const btCollisionObject* object : nearMeshes_) {
    ColliderProxy* proxy = static_cast<ColliderProxy*>(object->getUserPointer());
    // The list was gathered by box alone, so ignored pairs, the mover's own group and the other
    // filter rules are applied here.
    if (!Passes(*proxy, filter)) continue;
    const btTransform& pose = object->getWorldTransform();
    // The sweep is carried into the mesh's space rather than each triangle into the world. The
    // pose has no scale, so the radius and the fraction mean the same in both. Taking delta as the
    // difference of two transformed points cancels the translation.
    const btTransform inverse = pose.inverse();
    Triangles triangles;
    triangles.start = inverse * from;
    triangles.delta = inverse * to - triangles.start;
    triangles.radius = radius;
    // Starts from the best hit so far, whether from Bullet or an earlier mesh, so that the
    // comparison after the walk shows whether this mesh has anything nearer.
    triangles.best.fraction = hit.fraction;
    btVector3 localLow = triangles.start;
    btVector3 localHigh = triangles.start;
    localLow.setMin(triangles.start + triangles.delta);
    localHigh.setMax(triangles.start + triangles.delta);
    static_cast<const btConcaveShape*>(proxy->btShape)
        ->processAllTriangles(&triangles, localLow - reach, localHigh + reach);
    // Strictly nearer, so on a tie the earlier hit stays. The point goes back to the world with
    // the full pose, the normal with the rotation alone.
    if (triangles.best.fraction < hit.fraction) {
      hit.fraction = triangles.best.fraction;
      hit.point = ToVec3(pose * triangles.best.point);
      hit.normal = SafeNormalize(ToVec3(pose.getBasis() * triangles.best.normal));
      hit.proxy = proxy;
    }
  }
}

// Puts the mover's object at `center`, unrotated, and leaves it there; the caller has to Place it
// if it should end up elsewhere. The broadphase box is not refreshed, and contactTest does not
// need it, as it works out the box from the object's shape and pose. Without an object it returns
// false and leaves both outputs alone.
bool PhysicsScene::DeepestOverlap(ColliderProxy& mover, const Vec3& center, uint64_t since, Vec3& outward,
                                  float& depth) {
  if (!mover.object) return false;
  mover.object->setWorldTransform(ToBullet(center, IdentityQuat()));
  // Keeps the deepest point among the colliders the capsule may touch that
  // moved since it last stopped clear of everything (nothing else can overlap it).
  struct Deepest : btCollisionWorld::ContactResultCallback {
    Deepest(const PhysicsScene& scene, ColliderProxy& mover, uint64_t since)
        : scene_(scene), probe_(*mover.object), since_(since) {
      filter_.mover = &mover;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
      const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
      return ContactResultCallback::needsCollision(proxy) && MovedSince(object) && scene_.PassesObject(object, filter_);
    }
    // Compares the stamp of the last sync with the caller's. With since = 40, a collider synced at
    // 40 is skipped and one at 41 is tested. Children of a body go by the body's stamp.
    bool MovedSince(const btCollisionObject* object) const {
      if (object->getUserIndex() == kColliderObject) {
        return static_cast<const ColliderProxy*>(object->getUserPointer())->syncedStamp > since_;
      }
      return static_cast<const BodyProxy*>(object->getUserPointer())->syncedStamp > since_;
    }
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int indexA,
                             const btCollisionObjectWrapper* b, int, int indexB) override {
      // Bullet may put the probe on either side of the pair, so the other collider, its child
      // index and the sign of the normal all depend on which side it took. `outward` thus points
      // from the other collider toward the mover.
      const bool probeIsA = a->getCollisionObject() == &probe_;
      const btCollisionObject* other = probeIsA ? b->getCollisionObject() : a->getCollisionObject();
      ColliderProxy* proxy = scene_.Resolve(other, probeIsA ? indexB : indexA);
      if (!proxy || !scene_.Passes(*proxy, filter_) || point.getDistance() >= deepest) return 0;
      deepest = point.getDistance();
      // Bullet's normal points from B toward A.
      outward = ToVec3(probeIsA ? point.m_normalWorldOnB : -point.m_normalWorldOnB);
      return 0;
    }
    const PhysicsScene& scene_;
    const btCollisionObject& probe_;
    const uint64_t since_;
    QueryFilter filter_;
    // Distances are negative where shapes overlap, so starting at zero drops contacts that merely
    // touch or are still apart. Contacts at -0.02 and -0.05 leave -0.05 here, and the caller gets
    // a depth of 0.05.
    float deepest = 0.f;
    Vec3 outward{0.f};
  };
  Deepest collector(*this, mover, since);
  dynamics_->contactTest(mover.object.get(), collector);
  depth = -collector.deepest;
  outward = SafeNormalize(collector.outward);
  // An overlap whose normal comes out as zero gives no direction to push in, so it is reported as
  // none.
  return collector.deepest < 0.f && outward != Vec3(0.f);
}

// Takes each pose from the collider rather than from Bullet, while the shape is the one stored at
// the last build.
std::vector<DebugShape> PhysicsScene::DebugShapes() const {
  std::vector<DebugShape> shapes;
  for (const ColliderProxy* proxy : order_) {
    if (!proxy->hasShape) continue;
    Vec3 position;
    Quat rotation;
    proxy->collider->WorldPose(position, rotation);
    DebugShape shape;
    shape.shape = proxy->shape;
    // Rotates first and then moves. Scale is left out because the shape's own sizes already
    // include it.
    shape.pose = glm::translate(Mat4(1.f), position) * glm::mat4_cast(rotation);
    shape.isTrigger = proxy->isTrigger;
    shape.isController = proxy->isController;
    shape.collider = proxy->collider;
    shapes.push_back(std::move(shape));
  }
  return shapes;
}
}  // namespace prowl
