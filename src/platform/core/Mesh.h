#pragma once
// Geometry on the CPU side: what mesh recipes produce, what the renderer
// uploads and what triangle-mesh colliders are built from.

#include <cstdint>
#include <vector>

#include "platform/core/Asset.h"
#include "platform/core/Math.h"

namespace prowl {

class Mesh : public Asset {
 public:
  static constexpr const char* kKind = "mesh";

  std::vector<Vec3> positions;
  std::vector<Vec3> normals;      // empty, or one per position
  std::vector<Color> colors;      // empty, or one per position
  std::vector<Vec2> uvs;          // empty, or one per position
  std::vector<uint32_t> indices;  // triangles, three per face

  size_t TriangleCount() const { return indices.size() / 3; }
  // Smallest box holding every position (zero box when empty).
  void Bounds(Vec3& min, Vec3& max) const;
};

}  // namespace prowl
