#include "platform/render/PropScatter.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/render/GroundHeights.h"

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
  if (!grid_ || !grid_->Matches(mesh, toWorld)) {
    // The scatters of a level share their ground's grid: the last one built
    // is kept while any scatter holds it (main thread only).
    static std::weak_ptr<const GroundHeights> lastBuilt;
    grid_ = lastBuilt.lock();
    if (!grid_ || !grid_->Matches(mesh, toWorld)) {
      grid_ = std::make_shared<const GroundHeights>(surface->mesh.Shared(), toWorld);
      lastBuilt = grid_;
    }
  }
  return grid_->Height(x, z, found);
}

void PropScatter::Start() {
  SceneObject* original = prefab.Get();
  if (!original) {
    Log("PropScatter on ", Object().Path(), ": no prefab to scatter");
    return;
  }
  // Each copy would hold a scatter of its own, copying itself again without end.
  if (GetTransform().IsChildOf(original->GetTransform())) {
    Log("PropScatter on ", Object().Path(), ": its prefab ", original->Path(),
        " holds this scatter itself; nothing is scattered");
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
