/*
 * Writes a running world as JSON for inspection. Build puts in the scene, time and settings, then
 * every object through Object and ComponentJson, and last calls each registered section with the
 * world. Sections and the "scene" dump target register themselves while statics are initialised,
 * before any dump is asked for.
 */
#include "platform/scene/SceneDump.h"

#include <map>

#include "platform/core/World.h"
#include "platform/scene/DumpTargets.h"
#include "platform/scene/SceneManager.h"

namespace prowl {

namespace {
// Created on first use, because registrations run from static initialisers in other source files,
// whose order is not fixed. It is never deleted, so it stays usable while statics are destroyed.
std::map<std::string, SceneDump::Section>& Sections() {
  static auto* sections = new std::map<std::string, SceneDump::Section>();
  return *sections;
}

// The variable exists only so that its initialiser makes the registration.
[[maybe_unused]] const bool kSceneTarget = DumpTargets::Register("scene", SceneDump::Build);

Json ComponentJson(const Component& component) {
  const TypeInfo& type = component.Type();
  Json out = {{"type", type.name},
              {"enabled", component.Enabled()},
              {"fields", WriteFields(type, static_cast<const void*>(&component))}};
  Json state = component.DebugState();
  // A component without debug state gets no "state" key at all, not a null one.
  if (!state.is_null()) out["state"] = std::move(state);
  return out;
}
}  // namespace

bool SceneDump::RegisterSection(std::string name, Section section) {
  // Registering a name again replaces the earlier section.
  Sections()[std::move(name)] = std::move(section);
  return true;
}

Json SceneDump::Object(const SceneObject& object) {
  const Transform& transform = object.GetTransform();
  Json components = Json::array();
  for (const auto& component : object.Components()) components.push_back(ComponentJson(*component));
  return {{"path", object.Path()},
          {"name", object.Name()},
          {"parent", transform.Parent() ? Json(transform.Parent()->Object().Path()) : Json(nullptr)},
          {"tag", object.Tag()},
          {"active", object.ActiveSelf()},
          {"activeInHierarchy", object.ActiveInHierarchy()},
          {"kept", object.KeptAcrossLoads()},
          {"position", ValueCodec<Vec3>::Write(transform.Position())},
          {"rotation", ValueCodec<Quat>::Write(transform.Rotation())},
          {"scale", ValueCodec<Vec3>::Write(transform.LossyScale())},
          {"components", std::move(components)}};
}

Json SceneDump::Build(World& world) {
  Json out = Json::object();
  const SceneManager* scenes = world.FindSystem<SceneManager>();
  // A world without a SceneManager can still be dumped: the name and settings become null and the
  // index -1.
  out["scene"] = {{"name", scenes ? Json(scenes->ActiveSceneName()) : Json(nullptr)},
                  {"index", scenes ? scenes->ActiveSceneIndex() : -1}};
  out["timeScale"] = world.time.timeScale;
  out["time"] = {
      {"time", world.time.time}, {"realtime", world.time.realtimeSinceStartup}, {"frameCount", world.time.frameCount}};
  out["settings"] = scenes ? scenes->ActiveSettings() : Json(nullptr);
  Json objects = Json::array();
  for (const SceneObject* object : world.Objects()) objects.push_back(Object(*object));
  out["objects"] = std::move(objects);
  // Sections follow in name order, whatever order they registered in. One named like a key above,
  // such as "time", would replace it.
  for (const auto& [name, section] : Sections()) out[name] = section(world);
  return out;
}

}  // namespace prowl
