/*
 * Stores position, rotation and scale relative to the parent and derives the world pose from them.
 * The local setters store a sanitized value and call MarkDirty, which flags the subtree;
 * LocalToWorld rebuilds the cached matrix when it is next read. World-space setters convert
 * through the parent and end in the local ones. A transform's parent_ and that parent's children_
 * must agree, so SetParent changes both together.
 */
#include "platform/core/Transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/SceneObject.h"

namespace prowl {

namespace {
uint64_t& LatestStamp() {
  static uint64_t latest = 0;  // main thread only, like the handle table
  return latest;
}
}  // namespace

uint64_t Transform::LatestChangeStamp() { return LatestStamp(); }

// Ancestors count because their changes move this transform too, and MarkDirty does not restamp
// children that are already dirty. With an own stamp of 4 and a parent's of 9, the result is 9.
uint64_t Transform::ChangeStamp() const {
  uint64_t newest = changeStamp_;
  for (const Transform* t = parent_; t; t = t->parent_) newest = std::max(newest, t->changeStamp_);
  return newest;
}

void Transform::MarkDirty() {
  // Stamped before the early return, so a change is noticed even if nobody has read the matrix
  // since the last one.
  changeStamp_ = ++LatestStamp();
  if (dirty_) return;  // children of a dirty transform are dirty already, their watchers told
  dirty_ = true;
  if (watcher_) watcher_->PoseChanged(*this);
  for (Transform* child : children_) child->MarkDirty();
}

void Transform::SetLocalPosition(const Vec3& position) {
  localPosition_ = Sanitize(position);
  MarkDirty();
}

void Transform::SetLocalRotation(const Quat& rotation) {
  localRotation_ = SanitizeRotation(rotation);
  MarkDirty();
}

void Transform::SetLocalScale(const Vec3& scale) {
  localScale_ = Sanitize(scale);
  MarkDirty();
}

const Mat4& Transform::LocalToWorld() const {
  if (dirty_) {
    // Applies scale first, then rotation, then translation: with scale 2, no rotation and position
    // (1, 0, 0), the local point (3, 0, 0) lands at (7, 0, 0) in the parent.
    Mat4 local =
        glm::translate(Mat4(1.f), localPosition_) * glm::mat4_cast(localRotation_) * glm::scale(Mat4(1.f), localScale_);
    // Reading the parent this way cleans every ancestor as well. That keeps the rule MarkDirty
    // relies on: nothing below a dirty transform is clean.
    localToWorld_ = parent_ ? parent_->LocalToWorld() * local : local;
    dirty_ = false;
  }
  return localToWorld_;
}

Mat4 Transform::WorldToLocal() const { return glm::inverse(LocalToWorld()); }

Vec3 Transform::Position() const { return Vec3(LocalToWorld()[3]); }

Quat Transform::Rotation() const {
  // Multiplies the rotations themselves, because the matrix has scale mixed into it.
  return parent_ ? SanitizeRotation(parent_->Rotation() * localRotation_) : localRotation_;
}

// A plain product per axis that ignores rotation, so it is only approximate when a rotated child
// sits under a non-uniform scale.
Vec3 Transform::LossyScale() const { return parent_ ? parent_->LossyScale() * localScale_ : localScale_; }

void Transform::SetPosition(const Vec3& position) {
  const Vec3 safe = Sanitize(position);
  SetLocalPosition(parent_ ? parent_->InverseTransformPoint(safe) : safe);
}

void Transform::SetRotation(const Quat& rotation) {
  const Quat safe = SanitizeRotation(rotation);
  // The world rotation is parent * local, so the parent's inverse goes on the left to get the
  // local one.
  SetLocalRotation(parent_ ? glm::inverse(parent_->Rotation()) * safe : safe);
}

void Transform::SetPositionAndRotation(const Vec3& position, const Quat& rotation) {
  SetRotation(rotation);
  SetPosition(position);
}

void Transform::SetForward(const Vec3& direction) {
  Quat rotation;
  // When LookRotation finds no rotation for the direction, the current one stays.
  if (LookRotation(direction, axis::kUp, rotation)) SetRotation(rotation);
}

Vec3 Transform::TransformPoint(const Vec3& local) const { return Vec3(LocalToWorld() * Vec4(local, 1.f)); }

Vec3 Transform::InverseTransformPoint(const Vec3& world) const {
  return Sanitize(Vec3(WorldToLocal() * Vec4(world, 1.f)));
}

// Uses rotation alone, so the length is kept; InverseTransformVector also undoes scale.
Vec3 Transform::InverseTransformDirection(const Vec3& world) const { return glm::inverse(Rotation()) * world; }

// The 0 in w leaves out the translation, which the 1 in TransformPoint brings in.
Vec3 Transform::TransformVector(const Vec3& local) const { return Vec3(LocalToWorld() * Vec4(local, 0.f)); }

Vec3 Transform::InverseTransformVector(const Vec3& world) const {
  return Sanitize(Vec3(WorldToLocal() * Vec4(world, 0.f)));
}

void Transform::LookAt(const Vec3& worldPoint, const Vec3& up) {
  Quat rotation;
  if (LookRotation(worldPoint - Position(), up, rotation)) SetRotation(rotation);
}

void Transform::Rotate(const Vec3& eulerDegrees, Space relativeTo) {
  const Quat delta = EulerToQuat(eulerDegrees);
  if (relativeTo == Space::Self) {
    // A delta on the right turns about the object's own axes, one on the left about the world's.
    SetLocalRotation(localRotation_ * delta);
  } else {
    SetRotation(delta * Rotation());
  }
}

void Transform::Rotate(const Vec3& axisVector, float degrees, Space relativeTo) {
  const Vec3 unit = SafeNormalize(axisVector);
  if (unit == Vec3(0.f)) return;
  const Quat delta = glm::angleAxis(glm::radians(degrees), unit);
  if (relativeTo == Space::Self) {
    SetLocalRotation(localRotation_ * delta);
  } else {
    SetRotation(delta * Rotation());
  }
}

void Transform::RotateAround(const Vec3& point, const Vec3& axisVector, float degrees) {
  const Vec3 unit = SafeNormalize(axisVector);
  if (unit == Vec3(0.f)) return;
  const Quat delta = glm::angleAxis(glm::radians(degrees), unit);
  // Swings the offset from the point: at (1, 0, 0), 90 degrees about (0, 1, 0) through the origin
  // leads to (0, 0, -1). The rotation below then turns the object by the same angle.
  SetPosition(point + delta * (Position() - point));
  SetRotation(delta * Rotation());
}

void Transform::Translate(const Vec3& offset, Space relativeTo) {
  SetPosition(Position() + (relativeTo == Space::Self ? TransformDirection(offset) : offset));
}

Transform* Transform::Find(std::string_view path) const {
  const size_t slash = path.find('/');
  const std::string_view head = path.substr(0, slash);
  for (Transform* child : children_) {
    if (child->Object().Name() == head) {
      if (slash == std::string_view::npos) return child;
      // Siblings may share a name, so if the rest of the path is not under this one, the search
      // goes on with the next match.
      if (Transform* found = child->Find(path.substr(slash + 1))) return found;
    }
  }
  return nullptr;
}

Transform& Transform::Root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
  // Starts at the transform itself, so it counts as its own child; SetParent thereby also refuses
  // to make it its own parent.
  for (const Transform* t = this; t; t = t->parent_) {
    if (t == &ancestor) return true;
  }
  return false;
}

void Transform::DetachFromParent() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  parent_ = nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  if (parent && parent->IsChildOf(*this)) return;  // would make a cycle
  // The world pose must be read while the old parent is still linked.
  const Vec3 position = Position();
  const Quat rotation = Rotation();
  const Vec3 scale = LossyScale();
  DetachFromParent();
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  // MarkDirty returns early on a dirty transform; with the flag clear it reaches the watcher and
  // the children.
  dirty_ = false;
  MarkDirty();
  if (worldPositionStays) {
    SetRotation(rotation);
    SetPosition(position);
    const Vec3 parentScale = parent_ ? parent_->LossyScale() : Vec3(1.f);
    Vec3 local = scale;
    // A world scale of 6 under a parent scale of 2 gives 3. On an axis where the parent's scale is
    // 0, the world scale is stored as it is, which avoids dividing by zero.
    for (int i = 0; i < 3; ++i) local[i] = parentScale[i] != 0.f ? scale[i] / parentScale[i] : scale[i];
    SetLocalScale(local);
  }
  // Comes last, so the world sees the finished link and pose when it works out activation.
  owner_->OnHierarchyChanged();
}

int Transform::SiblingIndex() const {
  if (!parent_) return 0;
  const auto& siblings = parent_->children_;
  return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

}  // namespace prowl
