/*
 * Implements a scene object's tag, activation, component ownership and message delivery. A change
 * is stored first and then reported to the world; templates skip the tag and activation reports,
 * but an attached component is reported for them too. Messages are turned from a name into an id
 * once, and each component's type is then asked for a method with that id.
 */
#include "platform/core/SceneObject.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace prowl {

SceneObject::SceneObject(World& world, std::string name) : world_(&world), transform_(*this), name_(std::move(name)) {}

SceneObject::~SceneObject() = default;

void SceneObject::SetTag(std::string tag) {
  if (tag == tag_) return;
  std::string previous = std::exchange(tag_, std::move(tag));
  if (!isTemplate_) world_->OnTagChanged(*this, previous);
}

std::string SceneObject::Path() const {
  std::string path = name_;
  // Walks upwards and puts each name in front: "Wolf", "Spawner/Wolf", "Level/Spawner/Wolf".
  for (const Transform* t = transform_.Parent(); t; t = t->Parent()) {
    path = t->Object().Name() + "/" + path;
  }
  return path;
}

void SceneObject::SetActive(bool active) {
  if (active == activeSelf_) return;
  activeSelf_ = active;
  if (!isTemplate_) world_->OnActivationChanged(*this);
}

bool SceneObject::KeptAcrossLoads() const {
  const Transform* t = &transform_;
  while (t->Parent()) t = t->Parent();
  // Only the root's flag decides; one set on a child has no effect here.
  return t->Object().keptAcrossLoads_;
}

void SceneObject::OnHierarchyChanged() {
  if (!isTemplate_) world_->OnActivationChanged(*this);
}

Component& SceneObject::Attach(std::unique_ptr<Component> component) {
  // Taken before the move below, which leaves the pointer empty. The owner is set before the world
  // hears of the component.
  Component& attached = *component;
  attached.object_ = this;
  components_.push_back(std::move(component));
  world_->OnComponentAttached(attached);
  return attached;
}

Component& SceneObject::AddComponent(const TypeInfo& type) {
  if (!type.create) {
    // Abstract types cannot be created; that is a programming error.
    LogError("AddComponent: ", type.name, " cannot be created (abstract or not a component)");
    std::abort();
  }
  return Attach(type.create());
}

Component* SceneObject::GetComponent(const TypeInfo& type) const {
  for (const auto& component : components_) {
    if (component->Type().IsA(type)) return component.get();
  }
  return nullptr;
}

bool SceneObject::DeliverMessage(uint32_t messageId, const MessageArg& arg) {
  bool received = false;
  // Components added by a handler do not get this message, as the count is fixed here. The second
  // bound in the loop covers a list that shrinks meanwhile.
  const size_t count = components_.size();
  for (size_t i = 0; i < count && i < components_.size(); ++i) {
    Component& component = *components_[i];
    if (component.IsRemovalPending()) continue;
    const MethodInfo* method = component.Type().FindMethod(messageId);
    if (!method) continue;
    // Set before the call, so a method that reports an error still counts as a receiver.
    received = true;
    std::string error;
    if (!method->call(component, arg, error)) Log("SendMessage to ", Path(), ": ", error);
  }
  return received;
}

bool SceneObject::SendMessage(std::string_view message, const MessageArg& arg, SendOptions options) {
  const bool received = DeliverMessage(MessageNames::Id(message), arg);
  if (!received && options == SendOptions::RequireReceiver) {
    LogError("SendMessage ", message, " has no receiver on ", Path());
  }
  return received;
}

bool SceneObject::BroadcastMessage(std::string_view message, const MessageArg& arg, SendOptions options) {
  const uint32_t id = MessageNames::Id(message);
  bool received = false;
  std::vector<SceneObject*> pending{this};
  while (!pending.empty()) {
    SceneObject* object = pending.back();
    pending.pop_back();
    // The call stands left of || so that it runs even after an earlier object has received the
    // message.
    received = object->DeliverMessage(id, arg) || received;
    const auto& children = object->transform_.Children();
    // Pushed in reverse because the stack pops the last one first: children B and C are visited as
    // B, B's descendants, then C.
    for (auto it = children.rbegin(); it != children.rend(); ++it) pending.push_back(&(*it)->Object());
  }
  if (!received && options == SendOptions::RequireReceiver) {
    LogError("BroadcastMessage ", message, " has no receiver under ", Path());
  }
  return received;
}

}  // namespace prowl
