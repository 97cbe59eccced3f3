/*
 * Fills the render list with grass by walking the world-space grid cells around the main camera
 * and working out each tuft afresh from its cell. Nothing is stored per tuft; what is kept between
 * calls is the ground's height lookup and the mesh bounds. CollectItems asks CellDraw for a cell's
 * three numbers, GroundHeights for the height there, and pushes one item when the tuft is in
 * reach, on the ground and large enough.
 */
#include "platform/render/GrassTufts.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/GroundHeights.h"
#include "platform/render/RenderSystem.h"

namespace prowl {

PROWL_REGISTER_COMPONENT(GrassTufts);

void GrassTufts::Register(TypeBuilder<GrassTufts>& t) {
  t.Field("mesh", &GrassTufts::mesh)
      .Field("ground", &GrassTufts::ground)
      .Field("spacing", &GrassTufts::spacing)
      .Field("radius", &GrassTufts::radius)
      .Field("scale", &GrassTufts::scale)
      .Field("seed", &GrassTufts::seed);
}

namespace {

// Three numbers in 0..1 from a cell and the seed (a 32-bit integer hash).
Vec3 CellDraw(int x, int z, int seed) {
  // The casts to unsigned make negative cells and overflowing products wrap in a defined way.
  uint32_t h = static_cast<uint32_t>(x) * 73856093u ^ static_cast<uint32_t>(z) * 19349663u ^
               static_cast<uint32_t>(seed) * 83492791u;
  Vec3 out;
  for (int i = 0; i < 3; ++i) {
    h ^= h >> 16;
    h *= 0x7feb352du;
    h ^= h >> 15;
    h *= 0x846ca68bu;
    h ^= h >> 16;
    // 24 bits fit a float exactly, so the quotient stays below 1 and a tuft cannot leave its own
    // cell.
    out[i] = static_cast<float>(h & 0xffffffu) / static_cast<float>(0x1000000);
  }
  return out;
}

}  // namespace

void GrassTufts::CollectItems(std::vector<RenderItem>& items) const {
  World& world = GetWorld();
  if (!mesh || !world.System<RenderSystem>().CurrentQuality().grass) return;
  const MeshRenderer* floor = ground.Get();
  const Camera* camera = Camera::Main(world);
  if (!floor || !floor->mesh || !camera) return;
  const Mat4& floorToWorld = floor->GetTransform().LocalToWorld();
  // The lookup is rebuilt only when the ground's mesh or matrix differs, since building it visits
  // every triangle; ground that moves each frame pays that cost each time.
  if (!heights_ || !heights_->Matches(*floor->mesh, floorToWorld)) {
    heights_ = std::make_shared<const GroundHeights>(floor->mesh.Shared(), floorToWorld);
  }
  const std::shared_ptr<const Mesh> tuft = mesh.Shared();
  const std::shared_ptr<const Material> drawn = DrawnMaterial();
  const BoundingSphere& sphere = bounds_.Of(tuft);
  // The clamps keep the divisions below away from zero and bound the loops: radius 60 with spacing
  // 0.2 is already about 600 cells a side.
  const float step = std::clamp(spacing, 0.2f, 10.f), reach = std::clamp(radius, 1.f, 60.f);
  const Vec3 eye = camera->GetTransform().Position();
  // Cells are counted from the world origin, not from the camera, which keeps their draws fixed.
  // With the eye at 0, reach 16 and step 0.9, x runs from -18 to 18.
  const int x0 = static_cast<int>(std::floor((eye.x - reach) / step)),
            x1 = static_cast<int>(std::ceil((eye.x + reach) / step));
  const int z0 = static_cast<int>(std::floor((eye.z - reach) / step)),
            z1 = static_cast<int>(std::ceil((eye.z + reach) / step));
  for (int z = z0; z <= z1; ++z) {
    for (int x = x0; x <= x1; ++x) {
      const Vec3 draw = CellDraw(x, z, seed);
      const float px = (static_cast<float>(x) + draw.x) * step, pz = (static_cast<float>(z) + draw.y) * step;
      const float distance = std::hypot(px - eye.x, pz - eye.z);
      if (distance > reach) continue;
      bool found = false;
      const float py = heights_->Height(px, pz, found);
      if (!found) continue;
      // Grown in from nothing over the last third of the radius, and small at
      // the camera's feet, where a tuft would fill the view.
      const float t = std::clamp((distance - reach * 0.66f) / (reach * 0.34f), 0.f, 1.f);
      const float close = std::clamp((distance - 1.f) / 3.f, 0.f, 1.f);
      // For example, scale 0.7..1.3 with draw.z 0.5 gives 1.0; at 13.28 m of a 16 m reach t is
      // 0.5, which halves it.
      const float size = (scale.x + (scale.y - scale.x) * draw.z) * (1.f - t * t * (3.f - 2.f * t)) * close;
      if (size <= 0.01f) continue;
      const Mat4 model =
          glm::scale(glm::rotate(glm::translate(Mat4(1.f), Vec3(px, py, pz)), draw.x * 6.2831853f, Vec3(0.f, 1.f, 0.f)),
                     Vec3(size));
      items.push_back({tuft, drawn, model, Color(), sphere, false});
    }
  }
}

}  // namespace prowl
