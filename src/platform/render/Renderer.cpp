/*
 * Handles a renderer's registration and the switch between a shared material and its own copy,
 * with ownsMaterial_ recording which one it holds.
 */
#include "platform/render/Renderer.h"

#include "platform/core/World.h"
#include "platform/render/RenderSystem.h"

namespace prowl {

void Renderer::Register(TypeBuilder<Renderer>& t) { t.Field("material", &Renderer::material); }

Material& Renderer::GetMaterial() {
  // Clones at most once while the material stays set; later calls return the same copy. Without
  // the flag, edits would reach every renderer sharing the asset.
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
