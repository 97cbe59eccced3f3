#pragma once
// A triangle-mesh collider (terrain, scenery). The triangles are held in a
// bounding-volume tree shared by every collider of the same mesh. A mesh
// collider never joins a dynamic body's simulated shape: it moves with its
// object but pushes nothing.

#include "platform/core/Asset.h"
#include "platform/core/Mesh.h"
#include "platform/physics/Collider.h"

namespace prowl {

class MeshCollider : public Collider {
  PROWL_COMPONENT(MeshCollider, Collider)
 public:
  AssetRef<Mesh> mesh;

  // False (with one log line per collider) for a missing mesh, one without
  // triangles, or indices outside its positions.
  bool BuildShape(const Vec3& lossyScale, ColliderShape& shape) const override;

  static void Register(TypeBuilder<MeshCollider>& t);

 private:
  // The last mesh checked (by address and sizes), so each step does not walk its indices.
  mutable const Mesh* checked_ = nullptr;
  mutable size_t checkedIndices_ = 0;
  mutable size_t checkedPositions_ = 0;
  mutable const char* problem_ = nullptr;
  mutable bool reported_ = false;
};

}  // namespace prowl
