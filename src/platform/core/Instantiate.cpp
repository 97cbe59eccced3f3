// Copying object trees: templates into the scene, or live objects.

#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace prowl {

// Copies one object, then recurses into its children. Each original's handle key is mapped to its
// copy; Ref fields still hold the originals' ids until InstantiateWithPose remaps them, which
// needs the map of the whole tree.
SceneObject& World::CloneTree(const SceneObject& original, Transform* parent,
                              std::unordered_map<uint64_t, Handled*>& copies) {
  SceneObject& copy = NewObject(original.name_, parent, false);
  copy.SetTag(original.tag_);
  if (!original.activeSelf_) {
    // Not awakened yet (inside the batch), so no callbacks are owed.
    copy.activeSelf_ = false;
    copy.activeInHierarchy_ = false;
  }
  Transform& to = copy.transform_;
  const Transform& from = original.transform_;
  to.localPosition_ = from.localPosition_;
  to.localRotation_ = from.localRotation_;
  to.localScale_ = from.localScale_;
  to.MarkDirty();
  copies[original.Handle().Key()] = &copy;
  copies[from.Handle().Key()] = &to;

  for (const auto& component : original.components_) {
    const TypeInfo& type = component->Type();
    // A component type without a factory is left out of the copy and of the map, so Refs to it
    // keep pointing at the original.
    if (!type.create) {
      Log("Instantiate: ", type.name, " on ", original.Path(), " cannot be copied");
      continue;
    }
    std::unique_ptr<Component> created = type.create();
    CopyFields(type, static_cast<Component*>(created.get()), static_cast<const Component*>(component.get()));
    created->enabled_ = component->enabled_;
    // Taken before the move below empties `created`.
    copies[component->Handle().Key()] = created.get();
    copy.Attach(std::move(created));
  }
  for (const Transform* child : from.Children()) {
    CloneTree(child->Object(), &to, copies);
  }
  return copy;
}

// The batch opens first and closes on return, so the copies are remapped and posed before they are
// awakened.
SceneObject& World::InstantiateWithPose(const SceneObject& original, Transform* parent, const Vec3* position,
                                        const Quat* rotation) {
  LifecycleBatch batch(*this);
  std::unordered_map<uint64_t, Handled*> copies;
  SceneObject& copy = CloneTree(original, parent, copies);
  // References into the copied tree now point at the copies.
  const RefVisitor remap = [&](RefBase& ref) {
    auto it = copies.find(ref.Id().Key());
    // Ids outside the copied tree are not in the map and stay as they are, so shared targets
    // remain shared. A null Ref has key 0, which no live handle has.
    if (it != copies.end()) ref.SetId(it->second->Handle());
  };
  // Walks the copy breadth first. The list grows inside the loop, so it is indexed: push_back
  // would invalidate iterators.
  std::vector<SceneObject*> tree{&copy};
  for (size_t i = 0; i < tree.size(); ++i) {
    for (const auto& component : tree[i]->components_) {
      const TypeInfo& type = component->Type();
      if (type.HasRefs()) VisitRefs(type, static_cast<Component*>(component.get()), remap);
    }
    for (Transform* child : tree[i]->transform_.Children()) tree.push_back(&child->Object());
  }
  // A null pointer keeps the local values copied from the original, now relative to the new
  // parent.
  if (rotation) copy.transform_.SetRotation(*rotation);
  if (position) copy.transform_.SetPosition(*position);
  return copy;
}

SceneObject& World::Instantiate(const SceneObject& original, Transform* parent) {
  return InstantiateWithPose(original, parent, nullptr, nullptr);
}

SceneObject& World::Instantiate(const SceneObject& original, const Vec3& position, const Quat& rotation,
                                Transform* parent) {
  return InstantiateWithPose(original, parent, &position, &rotation);
}

}  // namespace prowl
