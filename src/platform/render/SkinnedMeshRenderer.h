#pragma once
// Draws a model (a creature): every part's mesh follows the transform of a
// child object of the part's name, so animation poses the body by moving
// those objects. One material covers the whole body (the skin); part colours
// tint it. The part objects ("bones") are made when the renderer awakes,
// reusing children that already carry the names (copies of a posed creature).

#include <string_view>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/render/Model.h"
#include "platform/render/Renderer.h"

namespace prowl {

class SkinnedMeshRenderer : public Renderer {
  PROWL_COMPONENT(SkinnedMeshRenderer, Renderer)

 public:
  AssetRef<Model> model;
  bool blobShadow = true;        // a soft dark disc on the ground under the object
  float blobShadowRadius = 0.f;  // (m) 0: from the model's footprint

  void Awake() override;
  // Makes (or finds) the part objects for `model`; call after changing it.
  void BuildBones();
  // The object posing a part, by name or path; null when gone.
  Transform* Bone(std::string_view nameOrPath) const;
  // (m) radius of the blob shadow in world units.
  float ShadowRadius() const;

  void CollectItems(std::vector<RenderItem>& items) const override;
  bool BlobShadow(InstanceData& shadow) const override;

  static void Register(TypeBuilder<SkinnedMeshRenderer>& t);

 private:
  std::vector<Ref<Transform>> bones_;           // one per model part
  mutable std::vector<MeshBounds> partBounds_;  // one per model part
  std::shared_ptr<Model> boundModel_;
  float footprint_ = 0.f;  // (m) half the larger horizontal extent, model space
};

}  // namespace prowl
