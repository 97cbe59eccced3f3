#pragma once
// The surface of a lake, a stream or an oasis: a level sheet at its object's
// height (the height the swimming code reads: the object's world y), `size`
// metres along x and z, centred on the object. Drawn with the blended
// batches, after every opaque one and depth-tested, so the banks cut its
// outline. Its colour and opacity follow the water's depth over the
// `ground` renderer's surface, measured once when it is first drawn:
// shallow water is clear and light, deep water dark and dense. At the levels
// with water shading it also moves (two drifting wave patterns bend its
// normal), mirrors the sky at grazing angles and glints in the sun;
// otherwise it is a flat tinted sheet.

#include <memory>

#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"

namespace prowl {

class WaterSurface : public Renderer {
  PROWL_COMPONENT(WaterSurface, Renderer)

 public:
  Vec2 size{20.f, 20.f};                           // (m) along x and z
  Ref<MeshRenderer> ground;                        // the lake bed; none: deep everywhere
  Color shallowColor{0.35f, 0.62f, 0.62f, 0.45f};  // at the shore (alpha: opacity)
  Color deepColor{0.06f, 0.22f, 0.34f, 0.92f};
  float depthFade = 2.5f;  // (m) of water that take the colour most of the way to deepColor
  int resolution = 32;     // cells of the depth grid along each side, 1..128

  // (m) world height of the surface.
  float Height() const;

  void CollectItems(std::vector<RenderItem>& items) const override;

  static void Register(TypeBuilder<WaterSurface>& t);

 private:
  void Build() const;

  mutable std::shared_ptr<const Mesh> mesh_;  // made on first draw (the ground is loaded by then)
  mutable MeshBounds bounds_;
};

}  // namespace prowl
