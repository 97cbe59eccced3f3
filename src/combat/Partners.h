#pragma once
// Components that other parts of the game build on top of this one (the
// enemy AI, the food spawner, the interface master, the pop-up), reached by
// their registered type name: a call is made when that type exists and the
// object (or the scene) carries it, and skipped otherwise.

#include <string_view>

namespace prowl {

class Component;
class SceneObject;
class Transform;
class World;

// The first component of the named type on the object; null when the type is
// not registered or the object has none.
Component* FindPartner(const SceneObject& object, std::string_view typeName);
// The first such component on an active object of the world.
Component* FindPartnerInScene(const World& world, std::string_view typeName);

// A reference field of a partner, by its registered name: the object a
// Ref<SceneObject> field points at, or the object of a Ref<Transform> field.
// Null when the field is absent, of another kind, or empty.
SceneObject* PartnerObjectField(Component& partner, std::string_view field);

}  // namespace prowl
