#pragma once
// Base of the components that put meshes on screen. A renderer registers
// with the world's RenderSystem while it is active and enabled; each frame
// it lists what it draws (RenderItem) and the system culls and batches.

#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/render/Material.h"
#include "platform/render/RenderFrame.h"

namespace prowl {

// The sphere around a mesh's positions, in the mesh's own space.
struct BoundingSphere {
  Vec3 center{0.f};
  float radius = 0.f;
};

// A renderer's measure of a mesh it draws, taken again only when it draws
// another mesh (meshes are not changed once shared).
class MeshBounds {
 public:
  const BoundingSphere& Of(const std::shared_ptr<const Mesh>& mesh);

 private:
  std::weak_ptr<const Mesh> mesh_;
  BoundingSphere sphere_;
};

struct RenderItem {
  std::shared_ptr<const Mesh> mesh;
  std::shared_ptr<const Material> material;
  Mat4 model{1.f};
  Color tint;
  BoundingSphere bounds;  // of the mesh, for culling
  bool castsShadow = true;
};

class Renderer : public Component {
  PROWL_COMPONENT(Renderer, Component)

 public:
  // Shared with every renderer that names the same asset, until GetMaterial.
  AssetRef<Material> material;
  // Into the sun's shadow maps (at the quality levels that have them); the
  // terrain only receives.
  bool castShadows = true;

  // This renderer's own copy of its material, made on first call (from the
  // shared one, or a plain white one when there is none): changing it
  // changes this renderer only. Copies of the object make their own.
  Material& GetMaterial();
  const AssetRef<Material>& SharedMaterial() const { return material; }
  // Uses `shared` as is (no copy); a later GetMaterial copies it again.
  void SetSharedMaterial(AssetRef<Material> shared);

  // What to draw this frame, in world space.
  virtual void CollectItems(std::vector<RenderItem>& items) const = 0;
  // The soft disc on the ground under the object, when it casts one.
  virtual bool BlobShadow(InstanceData& /*shadow*/) const { return false; }

  void OnEnable() override;
  void OnDisable() override;

  static void Register(TypeBuilder<Renderer>& t);

 protected:
  std::shared_ptr<const Material> DrawnMaterial() const;

 private:
  bool ownsMaterial_ = false;
};

}  // namespace prowl
