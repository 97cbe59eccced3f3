/*
 * Resolves a component, and then its fields, by registered name, and hands back an empty partner
 * or null at whichever step fails.
 */
#include "movement/PartnerComponent.h"

#include "platform/core/SceneObject.h"

namespace prowl {

PartnerComponent PartnerComponent::On(const SceneObject& object, std::string_view typeName) {
  PartnerComponent partner;
  const TypeInfo* type = FindType(typeName);
  if (!type || !type->isComponent) return partner;
  if (Component* found = object.GetComponent(*type)) partner.component_ = Ref<Component>(found);
  return partner;
}

void* PartnerComponent::FieldAddress(std::string_view name, const ValueType& type) const {
  Component* component = Get();
  if (!component) return nullptr;
  const FieldInfo* field = component->Type().FindField(name);
  // Types are compared by address, so asking for a float field as int gives null, not a misread
  // value.
  if (!field || field->type != &type) return nullptr;
  return field->access(component);
}

}  // namespace prowl
