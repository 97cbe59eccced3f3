#pragma once
// Heights of a ground mesh (a terrain) in world space: its triangles on a
// square grid over their ground plan, where a cell lists every triangle whose
// plan bounds touch it, so a height sample tests the few triangles under it
// rather than all of them. Props are stood on it, water measures its depth
// over it.

#include <memory>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Mesh.h"

namespace prowl {

class GroundHeights {
 public:
  GroundHeights(std::shared_ptr<const Mesh> ground, const Mat4& toWorld);

  // Built from this mesh at this pose.
  bool Matches(const Mesh& mesh, const Mat4& toWorld) const { return mesh_.get() == &mesh && toWorld_ == toWorld; }
  // (m) the highest triangle over (x, z), as a search over every triangle
  // finds it; `found` false (and 0) off the ground.
  float Height(float x, float z, bool& found) const;

 private:
  // Calls visit(triangle, cell) for every cell a triangle's plan bounds touch
  // (grown a little: a point on a triangle's edge may sit just outside them).
  template <class Visit>
  void ForEachCell(Visit visit) const;

  std::shared_ptr<const Mesh> mesh_;  // held, so a new mesh never takes its address
  Mat4 toWorld_;
  std::vector<Vec3> corners_;  // three a triangle
  Vec2 low_{0.f}, high_{0.f};
  Vec2 cellSize_{1.f};
  int cells_ = 0;                 // along each side
  std::vector<uint32_t> starts_;  // per cell, into items_; one more than cells
  std::vector<uint32_t> items_;   // triangle indices, by cell
};

}  // namespace prowl
