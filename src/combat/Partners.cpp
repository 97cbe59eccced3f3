/*
 * Turns registered type and field names into live components and objects, with null as the answer
 * to each failed step, so callers need no link-time knowledge of the partner.
 */
#include "combat/Partners.h"

#include "platform/core/World.h"

namespace prowl {

Component* FindPartner(const SceneObject& object, std::string_view typeName) {
  const TypeInfo* type = FindType(typeName);
  return type ? object.GetComponent(*type) : nullptr;
}

Component* FindPartnerInScene(const World& world, std::string_view typeName) {
  const TypeInfo* type = FindType(typeName);
  return type ? world.FindFirstComponent(*type) : nullptr;
}

SceneObject* PartnerObjectField(Component& partner, std::string_view field) {
  const FieldInfo* info = partner.Type().FindField(field);
  if (!info) return nullptr;
  // The access result is untyped, so the registered value type must match exactly before either
  // cast.
  void* value = info->access(&partner);
  if (info->type == &ValueTypeOf<Ref<SceneObject>>()) return static_cast<Ref<SceneObject>*>(value)->Get();
  if (info->type == &ValueTypeOf<Ref<Transform>>()) {
    Transform* transform = static_cast<Ref<Transform>*>(value)->Get();
    return transform ? &transform->Object() : nullptr;
  }
  return nullptr;
}

}  // namespace prowl
