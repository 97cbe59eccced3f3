#include "platform/render/PropScatter.h"

#include <algorithm>
#include <cmath>
#include <vector>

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

// The ground mesh's triangles in world space on a square grid over their
// ground plan: a cell lists every triangle whose plan bounds touch it, so a
// height sample tests the few triangles under it rather than all of them.
class PropScatter::GroundGrid {
 public:
  GroundGrid(std::shared_ptr<const Mesh> ground, const Mat4& toWorld) : mesh_(std::move(ground)), toWorld_(toWorld) {
    const Mesh& mesh = *mesh_;
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
      for (size_t k = 0; k < 3; ++k) corners_.push_back(Vec3(toWorld * Vec4(mesh.positions[mesh.indices[i + k]], 1.f)));
    }
    const size_t triangles = corners_.size() / 3;
    if (triangles == 0) return;
    low_ = high_ = Vec2(corners_[0].x, corners_[0].z);
    for (const Vec3& p : corners_) {
      low_ = glm::min(low_, Vec2(p.x, p.z));
      high_ = glm::max(high_, Vec2(p.x, p.z));
    }
    cells_ = std::clamp(static_cast<int>(std::sqrt(static_cast<float>(triangles))), 1, 512);
    cellSize_ = glm::max((high_ - low_) / static_cast<float>(cells_), Vec2(1e-6f));
    // Two passes (count, then fill) keep each cell's list in one array.
    std::vector<uint32_t> counts(static_cast<size_t>(cells_) * cells_ + 1, 0);
    ForEachCell([&](size_t, size_t cell) { ++counts[cell + 1]; });
    for (size_t c = 1; c < counts.size(); ++c) counts[c] += counts[c - 1];
    starts_ = counts;
    items_.resize(counts.back());
    ForEachCell([&](size_t triangle, size_t cell) { items_[counts[cell]++] = static_cast<uint32_t>(triangle); });
  }

  bool Matches(const Mesh& mesh, const Mat4& toWorld) const { return mesh_.get() == &mesh && toWorld_ == toWorld; }

  // The highest triangle over (x, z), as a search over every triangle finds it.
  float Height(float x, float z, bool& found) const {
    found = false;
    if (cells_ == 0) return 0.f;
    const int cx = static_cast<int>(std::floor((x - low_.x) / cellSize_.x));
    const int cz = static_cast<int>(std::floor((z - low_.y) / cellSize_.y));
    if (cx < -1 || cz < -1 || cx > cells_ || cz > cells_) return 0.f;
    const size_t cell = static_cast<size_t>(std::clamp(cz, 0, cells_ - 1)) * cells_ + std::clamp(cx, 0, cells_ - 1);
    float best = -INFINITY;
    for (uint32_t k = starts_[cell]; k < starts_[cell + 1]; ++k) {
      const Vec3& a = corners_[3 * items_[k]];
      const Vec3& b = corners_[3 * items_[k] + 1];
      const Vec3& c = corners_[3 * items_[k] + 2];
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

 private:
  // Calls visit(triangle, cell) for every cell a triangle's plan bounds touch
  // (grown a little: a point on a triangle's edge may sit just outside them).
  template <class Visit>
  void ForEachCell(Visit visit) const {
    const Vec2 margin = cellSize_ * 1e-3f;
    for (size_t t = 0; t * 3 < corners_.size(); ++t) {
      Vec2 low(INFINITY), high(-INFINITY);
      for (size_t k = 0; k < 3; ++k) {
        low = glm::min(low, Vec2(corners_[3 * t + k].x, corners_[3 * t + k].z));
        high = glm::max(high, Vec2(corners_[3 * t + k].x, corners_[3 * t + k].z));
      }
      const glm::ivec2 first = glm::clamp(glm::ivec2(glm::floor((low - margin - low_) / cellSize_)), 0, cells_ - 1);
      const glm::ivec2 last = glm::clamp(glm::ivec2(glm::floor((high + margin - low_) / cellSize_)), 0, cells_ - 1);
      for (int z = first.y; z <= last.y; ++z) {
        for (int x = first.x; x <= last.x; ++x) visit(t, static_cast<size_t>(z) * cells_ + x);
      }
    }
  }

  std::shared_ptr<const Mesh> mesh_;  // held, so a new mesh never takes its address
  Mat4 toWorld_;
  std::vector<Vec3> corners_;  // three a triangle
  Vec2 low_{0.f}, high_{0.f};
  Vec2 cellSize_{1.f};
  int cells_ = 0;                 // along each side
  std::vector<uint32_t> starts_;  // per cell, into items_; one more than cells
  std::vector<uint32_t> items_;   // triangle indices, by cell
};

float PropScatter::GroundHeight(float x, float z, bool& found) const {
  found = false;
  const MeshRenderer* surface = ground.Get();
  if (!surface || !surface->mesh) return 0.f;
  const Mesh& mesh = *surface->mesh;
  const Mat4& toWorld = surface->GetTransform().LocalToWorld();
  if (!grid_ || !grid_->Matches(mesh, toWorld))
    grid_ = std::make_shared<const GroundGrid>(surface->mesh.Shared(), toWorld);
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
