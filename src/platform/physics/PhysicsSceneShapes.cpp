// Shapes and mesh trees: the Bullet shape of each collider, and one bounding-
// volume tree per mesh shared by the colliders that use it.
#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>

#include <algorithm>

#include "platform/physics/PhysicsSceneInternals.h"

namespace prowl {

namespace {

constexpr float kBoxMargin = 0.04f;  // (m) Bullet's rounding of box edges, at most

}  // namespace

bool PhysicsScene::CreateShape(ColliderProxy& proxy) {
  if (proxy.shape.kind == ColliderShape::Kind::Mesh) {
    proxy.btShape = MeshShape(proxy.shape, proxy.ownedShape);
  } else {
    proxy.ownedShape = PrimitiveShape(proxy.shape);
    proxy.btShape = proxy.ownedShape.get();
  }
  return proxy.btShape != nullptr;
}

std::unique_ptr<btCollisionShape> PhysicsScene::PrimitiveShape(const ColliderShape& shape) const {
  switch (shape.kind) {
    case ColliderShape::Kind::Box: {
      const Vec3 half = glm::max(shape.halfExtents, Vec3(kMinExtent));
      auto box = std::make_unique<btBoxShape>(ToBullet(half));
      // The margin rounds the edges inside the box; keep it small on thin boxes.
      box->setMargin(std::min(kBoxMargin, 0.5f * std::min({half.x, half.y, half.z})));
      return box;
    }
    case ColliderShape::Kind::Sphere: return std::make_unique<btSphereShape>(std::max(shape.radius, kMinExtent));
    case ColliderShape::Kind::Capsule: {
      const float radius = std::max(shape.radius, kMinExtent);
      const float cylinder = std::max(shape.height - 2.f * radius, 0.f);
      if (shape.axis == 0) return std::make_unique<btCapsuleShapeX>(radius, cylinder);
      if (shape.axis == 2) return std::make_unique<btCapsuleShapeZ>(radius, cylinder);
      return std::make_unique<btCapsuleShape>(radius, cylinder);
    }
    case ColliderShape::Kind::Mesh: break;
  }
  return nullptr;
}

btCollisionShape* PhysicsScene::MeshShape(const ColliderShape& shape, std::unique_ptr<btCollisionShape>& owned) {
  const Mesh* mesh = shape.mesh.get();
  auto& slot = meshTrees_[mesh];
  if (!slot) {
    slot = std::make_unique<MeshTree>();
    slot->mesh = shape.mesh;
    btIndexedMesh part;
    part.m_numTriangles = static_cast<int>(mesh->TriangleCount());
    part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(mesh->indices.data());
    part.m_triangleIndexStride = 3 * sizeof(uint32_t);
    part.m_numVertices = static_cast<int>(mesh->positions.size());
    part.m_vertexBase = reinterpret_cast<const unsigned char*>(mesh->positions.data());
    part.m_vertexStride = sizeof(Vec3);
    part.m_indexType = PHY_INTEGER;
    part.m_vertexType = PHY_FLOAT;
    slot->triangles = std::make_unique<btTriangleIndexVertexArray>();
    slot->triangles->addIndexedMesh(part, PHY_INTEGER);
    // The box around the triangles in one pass over the corners (Bullet's
    // own finds it with six passes over every triangle).
    btVector3 low(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT);
    btVector3 high = -low;
    for (size_t i = 0; i < 3 * mesh->TriangleCount(); ++i) {
      const btVector3 corner = ToBullet(mesh->positions[mesh->indices[i]]);
      low.setMin(corner);
      high.setMax(corner);
    }
    if (mesh->TriangleCount() > 0) slot->triangles->setPremadeAabb(low, high);
    slot->tree = std::make_unique<btBvhTriangleMeshShape>(slot->triangles.get(), true);
  }
  ++slot->users;
  const Vec3 scale = glm::abs(shape.meshScale);
  if (scale == Vec3(1.f)) return slot->tree.get();
  // Scaled copies read the same tree (slower rays; terrain is unscaled).
  owned = std::make_unique<btScaledBvhTriangleMeshShape>(slot->tree.get(), ToBullet(scale));
  return owned.get();
}

void PhysicsScene::ReleaseMesh(const ColliderShape& shape) {
  auto it = meshTrees_.find(shape.mesh.get());
  if (it != meshTrees_.end() && --it->second->users <= 0) meshTrees_.erase(it);
}

}  // namespace prowl
