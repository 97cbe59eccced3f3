/*
 * Turns a renderer into at most one draw item, adding none when the mesh is missing or has no
 * indices.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/core/Transform.h"

namespace prowl {

PROWL_REGISTER_COMPONENT(MeshRenderer);

void MeshRenderer::Register(TypeBuilder<MeshRenderer>& t) {
  t.Field("mesh", &MeshRenderer::mesh).Field("tint", &MeshRenderer::tint);
}

void MeshRenderer::CollectItems(std::vector<RenderItem>& items) const {
  if (!mesh || mesh->indices.empty()) return;
  std::shared_ptr<const Mesh> drawn = mesh.Shared();
  // Looked up before `drawn` is moved into the item.
  const BoundingSphere& bounds = bounds_.Of(drawn);
  items.push_back({std::move(drawn), DrawnMaterial(), GetTransform().LocalToWorld(), tint, bounds});
}

}  // namespace prowl
