/*
 * Turns a model into child objects, one per part, and draws each part's mesh at its object's
 * transform. BuildBones has to run first: it fills bones_ and partBounds_ in part order, so one
 * index reaches a part, its object and its cached bounds. Drawing and lookup go by boundModel_, so
 * a new value in model takes effect at the next BuildBones.
 */
#include "platform/render/SkinnedMeshRenderer.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/World.h"

namespace prowl {

PROWL_REGISTER_COMPONENT(SkinnedMeshRenderer);

void SkinnedMeshRenderer::Register(TypeBuilder<SkinnedMeshRenderer>& t) {
  t.Field("model", &SkinnedMeshRenderer::model)
      .Field("blobShadow", &SkinnedMeshRenderer::blobShadow)
      .Field("blobShadowRadius", &SkinnedMeshRenderer::blobShadowRadius);
}

void SkinnedMeshRenderer::Awake() { BuildBones(); }

void SkinnedMeshRenderer::BuildBones() {
  bones_.clear();
  partBounds_.clear();
  boundModel_ = model.Shared();
  footprint_ = 0.f;
  if (!boundModel_) return;
  Transform& root = GetTransform();
  for (const ModelPart& part : boundModel_->parts) {
    Transform* bone = root.Find(part.path);
    if (!bone) {
      // A parent is looked up among the bones made so far, so parts must be listed with parents
      // before their children. A negative parent means the root.
      Transform& parent = part.parent < 0 ? root : *bones_[static_cast<size_t>(part.parent)];
      bone = &GetWorld().CreateObject(part.name, &parent).GetTransform();
      bone->SetLocalPosition(part.position);
      bone->SetLocalRotation(part.rotation);
    }
    bones_.emplace_back(bone);
  }
  partBounds_.resize(bones_.size());
  Vec3 min, max;
  boundModel_->Bounds(min, max);
  footprint_ = 0.5f * std::max(max.x - min.x, max.z - min.z);
}

Transform* SkinnedMeshRenderer::Bone(std::string_view nameOrPath) const {
  if (!boundModel_) return nullptr;
  const int index = boundModel_->FindPart(nameOrPath);
  return index < 0 || static_cast<size_t>(index) >= bones_.size() ? nullptr : bones_[static_cast<size_t>(index)].Get();
}

float SkinnedMeshRenderer::ShadowRadius() const {
  if (blobShadowRadius > 0.f) return blobShadowRadius;
  const Vec3 scale = GetTransform().LossyScale();
  // A footprint of 0.5 under scale (2, 1, 3) gives a radius of 1.5; the absolute values keep
  // mirrored objects from getting a negative one.
  return footprint_ * std::max(std::abs(scale.x), std::abs(scale.z));
}

bool SkinnedMeshRenderer::BlobShadow(InstanceData& shadow) const {
  if (!blobShadow) return false;
  const float radius = ShadowRadius();
  // Written this way round so that NaN is refused along with zero.
  if (!(radius > 0.f)) return false;
  const Vec3 ground = GetTransform().Position() + Vec3(0.f, 0.03f, 0.f);
  shadow = {glm::translate(Mat4(1.f), ground) * glm::scale(Mat4(1.f), Vec3(radius * 2.f, 1.f, radius * 2.f)), Color()};
  return true;
}

void SkinnedMeshRenderer::CollectItems(std::vector<RenderItem>& items) const {
  if (!boundModel_) return;
  const std::shared_ptr<const Material> drawn = DrawnMaterial();
  for (size_t i = 0; i < boundModel_->parts.size() && i < bones_.size(); ++i) {
    const ModelPart& part = boundModel_->parts[i];
    Transform* bone = bones_[i].Get();
    if (!part.mesh || !bone || !bone->Object().ActiveInHierarchy()) continue;
    // The part's scale goes into the drawn matrix and not into the bone, so child bones do not
    // inherit it.
    items.push_back({part.mesh, drawn, bone->LocalToWorld() * glm::scale(Mat4(1.f), part.scale), part.color,
                     partBounds_[i].Of(part.mesh)});
  }
}

}  // namespace prowl
