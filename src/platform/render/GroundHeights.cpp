/*
 * Answers height queries over a mesh by sorting its world-space triangles into grid cells once, in
 * the constructor, and testing only one cell's list per query. ForEachCell decides which cells a
 * triangle belongs to, and the constructor runs it twice, first to size the lists and then to fill
 * them. Height reads the result and changes nothing.
 */
#include "platform/render/GroundHeights.h"

#include <algorithm>
#include <cmath>

namespace prowl {

template <class Visit>
void GroundHeights::ForEachCell(Visit visit) const {
  const Vec2 margin = cellSize_ * 1e-3f;
  for (size_t t = 0; t * 3 < corners_.size(); ++t) {
    Vec2 low(INFINITY), high(-INFINITY);
    for (size_t k = 0; k < 3; ++k) {
      low = glm::min(low, Vec2(corners_[3 * t + k].x, corners_[3 * t + k].z));
      high = glm::max(high, Vec2(corners_[3 * t + k].x, corners_[3 * t + k].z));
    }
    // A point on the far rim divides out to exactly cells_, one past the end, so the clamp puts it
    // in the last cell.
    const glm::ivec2 first = glm::clamp(glm::ivec2(glm::floor((low - margin - low_) / cellSize_)), 0, cells_ - 1);
    const glm::ivec2 last = glm::clamp(glm::ivec2(glm::floor((high + margin - low_) / cellSize_)), 0, cells_ - 1);
    for (int z = first.y; z <= last.y; ++z) {
      for (int x = first.x; x <= last.x; ++x) visit(t, static_cast<size_t>(z) * cells_ + x);
    }
  }
}

GroundHeights::GroundHeights(std::shared_ptr<const Mesh> ground, const Mat4& toWorld)
    : mesh_(std::move(ground)), toWorld_(toWorld) {
  const Mesh& mesh = *mesh_;
  for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    for (size_t k = 0; k < 3; ++k) corners_.push_back(Vec3(toWorld * Vec4(mesh.positions[mesh.indices[i + k]], 1.f)));
  }
  const size_t triangles = corners_.size() / 3;
  // Leaves cells_ at 0, which Height takes as no ground anywhere.
  if (triangles == 0) return;
  low_ = high_ = Vec2(corners_[0].x, corners_[0].z);
  for (const Vec3& p : corners_) {
    low_ = glm::min(low_, Vec2(p.x, p.z));
    high_ = glm::max(high_, Vec2(p.x, p.z));
  }
  // Aims at about one cell per triangle: 20000 triangles give 141 cells a side.
  cells_ = std::clamp(static_cast<int>(std::sqrt(static_cast<float>(triangles))), 1, 512);
  // The floor on the size avoids dividing by zero when the ground has no extent along one axis.
  cellSize_ = glm::max((high_ - low_) / static_cast<float>(cells_), Vec2(1e-6f));
  // Two passes (count, then fill) keep each cell's list in one array.
  std::vector<uint32_t> counts(static_cast<size_t>(cells_) * cells_ + 1, 0);
  // Counting one slot ahead lets the running sum turn counts into starts: cells holding 2, 0 and 3
  // triangles give 0, 2, 2, 5.
  ForEachCell([&](size_t, size_t cell) { ++counts[cell + 1]; });
  for (size_t c = 1; c < counts.size(); ++c) counts[c] += counts[c - 1];
  starts_ = counts;
  items_.resize(counts.back());
  // Here counts serves as the write position of each cell and is advanced, which is why starts_
  // was copied first.
  ForEachCell([&](size_t triangle, size_t cell) { items_[counts[cell]++] = static_cast<uint32_t>(triangle); });
}

float GroundHeights::Height(float x, float z, bool& found) const {
  found = false;
  if (cells_ == 0) return 0.f;
  const int cx = static_cast<int>(std::floor((x - low_.x) / cellSize_.x));
  const int cz = static_cast<int>(std::floor((z - low_.y) / cellSize_.y));
  // One cell beyond the rim is let through and clamped back, so rounding at the border does not
  // lose a point; the triangle test below still decides.
  if (cx < -1 || cz < -1 || cx > cells_ || cz > cells_) return 0.f;
  const size_t cell = static_cast<size_t>(std::clamp(cz, 0, cells_ - 1)) * cells_ + std::clamp(cx, 0, cells_ - 1);
  float best = -INFINITY;
  for (uint32_t k = starts_[cell]; k < starts_[cell + 1]; ++k) {
    const Vec3& a = corners_[3 * items_[k]];
    const Vec3& b = corners_[3 * items_[k] + 1];
    const Vec3& c = corners_[3 * items_[k] + 2];
    // Barycentric coordinates of (x, z) in the triangle's ground plan.
    const float det = (b.z - c.z) * (a.x - c.x) + (c.x - b.x) * (a.z - c.z);
    // A triangle standing upright has no area in plan and would divide by zero.
    if (std::abs(det) < 1e-9f) continue;
    const float u = ((b.z - c.z) * (x - c.x) + (c.x - b.x) * (z - c.z)) / det;
    const float v = ((c.z - a.z) * (x - c.x) + (a.x - c.x) * (z - c.z)) / det;
    const float w = 1.f - u - v;
    // The small tolerance keeps a point on a shared edge from falling between both triangles.
    if (u < -1e-5f || v < -1e-5f || w < -1e-5f) continue;
    best = std::max(best, u * a.y + v * b.y + w * c.y);
    found = true;
  }
  return found ? best : 0.f;
}

}  // namespace prowl
