/*
 * Draws level water as a grid mesh whose vertex colours come from the depth measured under each
 * vertex. CollectItems has Build make the mesh on the first call and submits that same mesh from
 * then on, so later changes to the size, colours, ground or resolution do not reach it. The
 * object's transform is passed anew each time and still moves the sheet.
 */
#include "platform/render/WaterSurface.h"

#include <algorithm>
#include <cmath>

#include "platform/render/GroundHeights.h"

namespace prowl {

PROWL_REGISTER_COMPONENT(WaterSurface);

void WaterSurface::Register(TypeBuilder<WaterSurface>& t) {
  t.Field("size", &WaterSurface::size)
      .Field("ground", &WaterSurface::ground)
      .Field("shallowColor", &WaterSurface::shallowColor)
      .Field("deepColor", &WaterSurface::deepColor)
      .Field("depthFade", &WaterSurface::depthFade)
      .Field("resolution", &WaterSurface::resolution)
      .Range(1, 128);
}

namespace {

// Water's own look where the content names no material: blended, lit as
// water, coloured by the surface's vertices.
std::shared_ptr<const Material> WaterMaterial() {
  // Made on the first call and then shared by the surfaces that have no material of their own.
  static const auto material = [] {
    auto water = std::make_shared<Material>();
    water->SetName("Water");
    water->shading = Shading::Water;
    water->renderMode = RenderMode::Transparent;
    water->doubleSided = true;  // seen from under water too
    return std::shared_ptr<const Material>(water);
  }();
  return material;
}

}  // namespace

float WaterSurface::Height() const { return GetTransform().Position().y; }

// A grid over the surface whose vertex colours carry the water's depth
// there: clear at the shore, dense where it is deep.
void WaterSurface::Build() const {
  // Repeats the registered range for values set from code; zero cells would divide by zero below.
  const int cells = std::clamp(resolution, 1, 128);
  const Vec2 half = glm::max(size, Vec2(0.f)) * 0.5f;
  const Mat4& toWorld = GetTransform().LocalToWorld();
  std::unique_ptr<GroundHeights> bed;
  if (const MeshRenderer* floor = ground.Get(); floor && floor->mesh) {
    bed = std::make_unique<GroundHeights>(floor->mesh.Shared(), floor->GetTransform().LocalToWorld());
  }
  // Keeps the division by the fade distance away from zero.
  const float fade = std::max(depthFade, 0.01f);
  auto mesh = std::make_shared<Mesh>();
  for (int iz = 0; iz <= cells; ++iz) {
    for (int ix = 0; ix <= cells; ++ix) {
      const Vec2 uv(static_cast<float>(ix) / cells, static_cast<float>(iz) / cells);
      const Vec3 local(-half.x + uv.x * 2.f * half.x, 0.f, -half.y + uv.y * 2.f * half.y);
      const Vec3 world = Vec3(toWorld * Vec4(local, 1.f));
      bool found = false;
      const float bottom = bed ? bed->Height(world.x, world.z, found) : 0.f;
      // Without ground below, four fade lengths give 1 - exp(-4) = 0.98, almost the full deep
      // colour. Ground above the water counts as depth 0.
      const float depth = found ? std::max(world.y - bottom, 0.f) : fade * 4.f;
      // Nears 1 without a hard end: with a fade of 2.5 m, 2.5 m of water gives 0.63 and 5 m gives
      // 0.86.
      const float deep = 1.f - std::exp(-depth / fade);
      mesh->positions.push_back(local);
      mesh->normals.push_back(axis::kUp);
      mesh->uvs.push_back(uv);
      const Color& a = shallowColor;
      const Color& b = deepColor;
      mesh->colors.push_back(Color(a.r + (b.r - a.r) * deep, a.g + (b.g - a.g) * deep, a.b + (b.b - a.b) * deep,
                                   a.a + (b.a - a.a) * deep));
    }
  }
  // Each row has one vertex more than it has cells. With 32 cells a row is 33 long, and the first
  // cell uses vertices 0, 1, 33 and 34.
  const uint32_t row = static_cast<uint32_t>(cells + 1);
  for (uint32_t iz = 0; iz < static_cast<uint32_t>(cells); ++iz) {
    for (uint32_t ix = 0; ix < static_cast<uint32_t>(cells); ++ix) {
      const uint32_t i00 = iz * row + ix, i10 = i00 + 1, i01 = i00 + row, i11 = i01 + 1;
      // Clockwise seen from above: the left-handed frame's front faces.
      mesh->indices.insert(mesh->indices.end(), {i00, i11, i10, i00, i01, i11});
    }
  }
  mesh_ = std::move(mesh);
}

void WaterSurface::CollectItems(std::vector<RenderItem>& items) const {
  if (!mesh_) Build();
  const std::shared_ptr<const Material> drawn = material ? material.Shared() : WaterMaterial();
  items.push_back({mesh_, drawn, GetTransform().LocalToWorld(), Color(), bounds_.Of(mesh_), false});
}

}  // namespace prowl
