#pragma once
// The state of a running world as JSON (`prowl --dump scene`):
//
//   {"scene": {"name": "Jungle", "index": 2}, "timeScale": 1,
//    "time": {"time": .., "realtime": .., "frameCount": ..},
//    "settings": {...the active scene's settings...},
//    "objects": [{"path": "Level/Wolf", "name": "Wolf", "parent": "Level", "tag": "Enemy",
//                 "active": true, "activeInHierarchy": true, "kept": false,
//                 "position": [x, y, z], "rotation": [x, y, z], "scale": [x, y, z],
//                 "components": [{"type": "StatusC", "enabled": true, "fields": {...},
//                                 "state": {...}}]}, ...],
//    ...registered sections}
//
// Every live object in creation order, kept ones included; transforms are
// world values (rotation as euler degrees, scale as the lossy scale);
// "fields" are the registered fields, "state" the component's DebugState()
// when it has one. Subsystems add sections of their own (the renderer its
// render settings, the game its shared values) with RegisterSection.

#include <functional>
#include <string>

#include "platform/core/TypeRegistry.h"

namespace prowl {

class SceneObject;
class World;

class SceneDump {
 public:
  using Section = std::function<Json(World& world)>;

  // True so it can initialise a static. The section appears under `name`.
  static bool RegisterSection(std::string name, Section section);

  static Json Build(World& world);
  static Json Object(const SceneObject& object);
};

}  // namespace prowl
