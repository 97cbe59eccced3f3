#include "platform/render/PropScatter.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"

namespace prowl {

PROWL_REGISTER_COMPONENT(PropScatter);

void PropScatter::Register(TypeBuilder<PropScatter>& t) {
  t.Field("prefab", &PropScatter::prefab)
      .Field("count", &PropScatter::count)
      .Range(0, kMaxCount)
      .Field("area", &PropScatter::area)
      .Field("clearRadius", &PropScatter::clearRadius)
      .Field("scale", &PropScatter::scale)
      .Field("randomYaw", &PropScatter::randomYaw)
      .Field("seed", &PropScatter::seed)
      .Field("ground", &PropScatter::ground);
}

float PropScatter::GroundHeight(float x, float z, bool& found) const {
  found = false;
  const MeshRenderer* surface = ground.Get();
  if (!surface || !surface->mesh) return 0.f;
  const Mesh& mesh = *surface->mesh;
  const Mat4& toWorld = surface->GetTransform().LocalToWorld();
  float best = -INFINITY;
  for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    const Vec3 a = Vec3(toWorld * Vec4(mesh.positions[mesh.indices[i]], 1.f));
    const Vec3 b = Vec3(toWorld * Vec4(mesh.positions[mesh.indices[i + 1]], 1.f));
    const Vec3 c = Vec3(toWorld * Vec4(mesh.positions[mesh.indices[i + 2]], 1.f));
    // Barycentric coordinates of (x, z) in the triangle's ground plan.
    const float det = (b.z - c.z) * (a.x - c.x) + (c.x - b.x) * (a.z - c.z);
    if (std::abs(det) < 1e-9f) continue;
    const float u = ((b.z - c.z) * (x - c.x) + (c.x - b.x) * (z - c.z)) / det;
    const float v = ((c.z - a.z) * (x - c.x) + (a.x - c.x) * (z - c.z)) / det;
    const float w = 1.f - u - v;
    if (u < -1e-5f || v < -1e-5f || w < -1e-5f) continue;
    best = std::max(best, u * a.y + v * b.y + w * c.y);
    found = true;
  }
  return found ? best : 0.f;
}

void PropScatter::Start() {
  SceneObject* original = prefab.Get();
  if (!original) {
    Log("PropScatter on ", Object().Path(), ": no prefab to scatter");
    return;
  }
  Random random(static_cast<uint64_t>(seed));
  const Vec3 center = GetTransform().Position();
  World& world = GetWorld();
  int placed = 0;
  // Points inside the clear radius are drawn again, a bounded number of times.
  for (int attempt = 0; placed < count && attempt < count * 20; ++attempt) {
    const float x = center.x + random.Range(-0.5f, 0.5f) * area.x;
    const float z = center.z + random.Range(-0.5f, 0.5f) * area.y;
    const float yaw = randomYaw ? random.Range(0.f, 360.f) : 0.f;
    const float size = random.Range(scale.x, scale.y);
    if (glm::length(Vec2(x - center.x, z - center.z)) < clearRadius) continue;
    bool onGround = false;
    const float y = ground ? GroundHeight(x, z, onGround) : center.y;
    if (ground && !onGround) continue;
    SceneObject& copy = world.Instantiate(*original, Vec3(x, y, z), EulerToQuat({0.f, yaw, 0.f}), &GetTransform());
    copy.GetTransform().SetLocalScale(copy.GetTransform().LocalScale() * size);
    ++placed;
  }
}

}  // namespace prowl
