#pragma once
// A scene object: name, tag, activation, a transform and components.
// Objects are created and removed through their World.

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/Message.h"
#include "platform/core/Transform.h"

namespace prowl {

class Component;
class World;
struct TypeInfo;

class SceneObject final : public Handled {
 public:
  SceneObject(World& world, std::string name);
  ~SceneObject() override;

  World& GetWorld() const { return *world_; }
  Transform& GetTransform() { return transform_; }
  const Transform& GetTransform() const { return transform_; }

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag);
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  // Path of names from the root ("Level/Spawner/Wolf").
  std::string Path() const;

  // Activation: activeSelf is this object's own flag; ActiveInHierarchy also
  // needs every ancestor active.
  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  // A template is a stored object tree: never active, never updated, only copied.
  bool IsTemplate() const { return isTemplate_; }
  bool IsRemovalPending() const { return removalPending_; }
  bool KeptAcrossLoads() const;
  // Serial number in creation order; finds and dispatch follow it.
  uint64_t Serial() const { return serial_; }

  template <class T, class... Args>
  T& AddComponent(Args&&... args);
  Component& AddComponent(const TypeInfo& type);

  // First component of type T (or derived from it), else null.
  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;
  Component* GetComponent(const TypeInfo& type) const;
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

  // Sends to every component of this object with a method of that name.
  // Returns whether some component received it.
  bool SendMessage(std::string_view message, const MessageArg& arg = {},
                   SendOptions options = SendOptions::DontRequireReceiver);
  // Sends to this object and every descendant.
  bool BroadcastMessage(std::string_view message, const MessageArg& arg = {},
                        SendOptions options = SendOptions::DontRequireReceiver);

 private:
  friend class World;
  friend class Transform;
  Component& Attach(std::unique_ptr<Component> component);
  bool DeliverMessage(uint32_t messageId, const MessageArg& arg);
  // Activation may change with the parent; the world tells the components.
  void OnHierarchyChanged();

  World* world_;
  Transform transform_;
  std::string name_;
  std::string tag_ = "Untagged";
  std::vector<std::unique_ptr<Component>> components_;
  uint64_t serial_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;  // set once the world adds it
  bool isTemplate_ = false;
  bool removalPending_ = false;
  bool keptAcrossLoads_ = false;
  bool awakened_ = false;  // lifecycle started (deferred for inactive and batch-created objects)
};

}  // namespace prowl

#include "platform/core/SceneObject.inl"
