#pragma once
// Position, rotation and scale of a scene object, local to its parent, with
// the world values derived on demand (cached until something above changes).

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/Math.h"

namespace prowl {

class SceneObject;
class Transform;

// Hears that a transform's world pose went stale (see Transform::SetWatcher).
class TransformWatcher {
 public:
  virtual void PoseChanged(Transform& transform) = 0;

 protected:
  ~TransformWatcher() = default;
};

enum class Space { Self, World };

class Transform final : public Handled {
 public:
  explicit Transform(SceneObject& owner) : owner_(&owner) {}

  SceneObject& Object() const { return *owner_; }

  // Local values, relative to the parent.
  const Vec3& LocalPosition() const { return localPosition_; }
  const Quat& LocalRotation() const { return localRotation_; }
  const Vec3& LocalScale() const { return localScale_; }
  void SetLocalPosition(const Vec3& position);
  void SetLocalRotation(const Quat& rotation);
  void SetLocalScale(const Vec3& scale);
  Vec3 LocalEulerAngles() const { return QuatToEuler(localRotation_); }
  void SetLocalEulerAngles(const Vec3& degrees) { SetLocalRotation(EulerToQuat(degrees)); }

  // World values.
  Vec3 Position() const;
  Quat Rotation() const;
  Vec3 LossyScale() const;
  void SetPosition(const Vec3& position);
  void SetRotation(const Quat& rotation);
  void SetPositionAndRotation(const Vec3& position, const Quat& rotation);
  Vec3 EulerAngles() const { return QuatToEuler(Rotation()); }
  void SetEulerAngles(const Vec3& degrees) { SetRotation(EulerToQuat(degrees)); }

  Vec3 Forward() const { return Rotation() * axis::kForward; }
  Vec3 Right() const { return Rotation() * axis::kRight; }
  Vec3 Up() const { return Rotation() * axis::kUp; }
  // Turns the object so +z points along the direction; a zero direction keeps the rotation.
  void SetForward(const Vec3& direction);

  const Mat4& LocalToWorld() const;
  Mat4 WorldToLocal() const;

  Vec3 TransformPoint(const Vec3& local) const;
  Vec3 InverseTransformPoint(const Vec3& world) const;
  // Directions ignore scale; vectors include it.
  Vec3 TransformDirection(const Vec3& local) const { return Rotation() * local; }
  Vec3 InverseTransformDirection(const Vec3& world) const;
  Vec3 TransformVector(const Vec3& local) const;
  Vec3 InverseTransformVector(const Vec3& world) const;

  // Turns +z toward the point; a zero or vertical direction keeps the rotation.
  void LookAt(const Vec3& worldPoint, const Vec3& up = axis::kUp);
  void Rotate(const Vec3& eulerDegrees, Space relativeTo = Space::Self);
  void Rotate(const Vec3& axisVector, float degrees, Space relativeTo = Space::Self);
  void RotateAround(const Vec3& point, const Vec3& axisVector, float degrees);
  void Translate(const Vec3& offset, Space relativeTo = Space::Self);

  // Hierarchy.
  Transform* Parent() const { return parent_; }
  const std::vector<Transform*>& Children() const { return children_; }
  size_t ChildCount() const { return children_.size(); }
  Transform* Child(size_t index) const { return index < children_.size() ? children_[index] : nullptr; }
  // Finds a descendant by name or by a path of names ("Body/Head").
  Transform* Find(std::string_view path) const;
  Transform& Root();
  bool IsChildOf(const Transform& ancestor) const;
  // Reparents; keeps the world pose when worldPositionStays, else keeps the local values.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int SiblingIndex() const;

  // Change stamps, for caches of world poses (the physics world): every change
  // of local values or of the parent takes a new value of one increasing
  // counter. ChangeStamp() is the newest stamp on the way to the root, so a
  // pose read at stamp s is still current while ChangeStamp() <= s.
  uint64_t ChangeStamp() const;
  static uint64_t LatestChangeStamp();
  // At most one watcher (the physics world) hears when the world pose goes
  // stale, by a change here or above: once, until the pose is read again.
  void SetWatcher(TransformWatcher* watcher) { watcher_ = watcher; }
  TransformWatcher* Watcher() const { return watcher_; }

 private:
  friend class SceneObject;
  friend class World;
  void MarkDirty();
  void DetachFromParent();

  SceneObject* owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vec3 localPosition_{0.f};
  Quat localRotation_ = IdentityQuat();
  Vec3 localScale_{1.f};
  mutable Mat4 localToWorld_{1.f};
  mutable bool dirty_ = true;
  uint64_t changeStamp_ = 0;
  TransformWatcher* watcher_ = nullptr;
};

}  // namespace prowl
