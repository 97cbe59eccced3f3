#pragma once
// What `prowl --dump NAME` can print. "scene" is built in (SceneDump); the
// executable adds "prefs"; other subsystems register their own ("sdk": ad
// loads, shows, analytics events, links opened) from a static initialiser.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/TypeRegistry.h"

namespace prowl {

class World;

class DumpTargets {
 public:
  using Provider = std::function<Json(World& world)>;

  // True so it can initialise a static; a second provider of a name replaces the first.
  static bool Register(std::string name, Provider provider);
  static const Provider* Find(std::string_view name);
  static std::vector<std::string> Names();
};

}  // namespace prowl
