/*
 * Enters the renderer in the world's RenderSystem on enable, takes it out on disable, and settles
 * which material it draws with: the shared one, a private copy or the system's default.
 */
#include "platform/render/Renderer.h"

#include "platform/core/World.h"
#include "platform/render/RenderSystem.h"

namespace prowl {

const BoundingSphere& MeshBounds::Of(const std::shared_ptr<const Mesh>& mesh) {
  // The same live mesh: one control block, not expired (cheaper than a lock).
  const bool same = !mesh_.owner_before(mesh) && !mesh.owner_before(mesh_) && !mesh_.expired();
  if (!same) {
    // Reached on the first call too, as an empty weak pointer counts as expired; mesh must not be
    // null. The radius is half the box's diagonal: sides 2, 4 and 4 give 6 / 2 = 3.
    Vec3 min, max;
    mesh->Bounds(min, max);
    mesh_ = mesh;
    sphere_.center = (min + max) * 0.5f;
    sphere_.radius = glm::length(max - min) * 0.5f;
  }
  return sphere_;
}

void Renderer::Register(TypeBuilder<Renderer>& t) {
  t.Field("material", &Renderer::material).Field("castShadows", &Renderer::castShadows);
}

Material& Renderer::GetMaterial() {
  // The flag makes later calls return the same copy, so earlier edits survive.
  if (!ownsMaterial_ || !material) {
    std::shared_ptr<Material> copy = material ? material->Clone() : std::make_shared<Material>();
    material = AssetRef<Material>(std::move(copy));
    ownsMaterial_ = true;
  }
  return *material;
}

void Renderer::SetSharedMaterial(AssetRef<Material> shared) {
  material = std::move(shared);
  ownsMaterial_ = false;
}

std::shared_ptr<const Material> Renderer::DrawnMaterial() const {
  if (material) return material.Shared();
  return RenderSystem::DefaultMaterial();
}

void Renderer::OnEnable() { GetWorld().System<RenderSystem>().Add(*this); }
void Renderer::OnDisable() { GetWorld().System<RenderSystem>().Remove(*this); }

}  // namespace prowl
