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

}  // namespace prowl
