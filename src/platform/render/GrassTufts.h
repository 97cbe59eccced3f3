#pragma once
// Grass tufts around the camera, at the graphics quality levels with grass:
// one tuft in each cell of a `spacing` grid over the ground, at a place, turn
// and size drawn from the cell and the seed (so a tuft stays where it grew
// as the camera comes and goes), standing on the `ground` renderer's
// surface, within `radius` of the main camera, shrinking into the ground
// over the last third of it and near the camera itself. All tufts are one instanced draw; none casts a
// shadow. Their material's sway moves them in the wind.

#include <memory>

#include "platform/core/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"

namespace prowl {

class GroundHeights;

class GrassTufts : public Renderer {
  PROWL_COMPONENT(GrassTufts, Renderer)

 public:
  AssetRef<Mesh> mesh;       // one tuft
  Ref<MeshRenderer> ground;  // where they grow; none: nowhere
  float spacing = 0.9f;      // (m) between tufts, 0.2..10
  float radius = 16.f;       // (m) around the camera, 1..60
  Vec2 scale{0.7f, 1.3f};    // size factor, drawn between the two
  int seed = 0;

  void CollectItems(std::vector<RenderItem>& items) const override;

  static void Register(TypeBuilder<GrassTufts>& t);

 private:
  mutable std::shared_ptr<const GroundHeights> heights_;
  mutable MeshBounds bounds_;
};

}  // namespace prowl
