#pragma once
// Per-scene settings: the "settings" object of a scene file. Each key belongs
// to the subsystem that registers it (the renderer registers "render": fog,
// lights, ...), so new settings need no change here. A key nobody registered
// is a content error.
//
// A load checks every value before it builds anything and applies them when
// the scene becomes active. Apply is called for every registered key on every
// load, with null when the scene does not give it, so a subsystem can return
// to its defaults.

#include <functional>
#include <string>
#include <vector>

#include "platform/core/TypeRegistry.h"

namespace prowl {

class World;

class SceneSettings {
 public:
  struct Handler {
    // Fails through the context (context.Fail) when the value is not usable;
    // changes nothing.
    std::function<bool(const Json& value, ReadContext& context)> check;
    std::function<void(World& world, const Json& value)> apply;
  };

  // True so it can initialise a static.
  static bool Register(std::string key, Handler handler);
  static std::vector<std::string> Keys();

  // `settings` is the scene's "settings" value (null when absent).
  static bool Check(const Json& settings, ReadContext& context);
  static void Apply(World& world, const Json& settings);
};

}  // namespace prowl
