#pragma once
// Draws one mesh with one material at its object's transform. Props that
// share a mesh and a material (vegetation, rocks) are drawn together in one
// instanced draw call.

#include "platform/core/Mesh.h"
#include "platform/render/Renderer.h"

namespace prowl {

class MeshRenderer : public Renderer {
  PROWL_COMPONENT(MeshRenderer, Renderer)

 public:
  AssetRef<Mesh> mesh;
  Color tint;  // multiplies the material colour for this renderer only

  void CollectItems(std::vector<RenderItem>& items) const override;

  static void Register(TypeBuilder<MeshRenderer>& t);

 private:
  mutable MeshBounds bounds_;
};

}  // namespace prowl
