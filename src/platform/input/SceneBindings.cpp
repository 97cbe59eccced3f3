// The scene setting "inputBindings": a bindings file of the content folder
// ("input/showcase.json") that replaces the run's bindings while the scene
// is active. A scene that names none has the run's bindings back.

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/input/InputBindings.h"
#include "platform/input/InputSystem.h"
#include "platform/scene/AssetRegistry.h"
#include "platform/scene/SceneSettings.h"

namespace prowl {

namespace {

// Inside the content folder: relative, without "..", a .json file.
bool InsideContent(const std::string& name) {
  const std::filesystem::path path(name);
  if (name.empty() || path.is_absolute() || path.extension() != ".json") return false;
  for (const auto& part : path) {
    if (part == "..") return false;
  }
  return true;
}

[[maybe_unused]] const bool kInputBindings = SceneSettings::Register(
    "inputBindings",
    {[](const Json& value, ReadContext& context) {
       if (!value.is_string() || !InsideContent(value.get<std::string>())) {
         return context.Fail("expected a bindings file inside the content folder, such as \"input/showcase.json\"");
       }
       return true;
     },
     [](World& world, const Json& value) {
       InputSystem& input = world.System<InputSystem>();
       if (!value.is_string()) {
         input.UseSceneBindings(nullptr);
         return;
       }
       InputBindings bindings;
       std::string error;
       if (!InputBindings::Load(AssetRegistry::Of(world).ContentRoot() / value.get<std::string>(), bindings, error)) {
         LogError(error, "; the scene keeps the bindings it had");
         return;
       }
       input.UseSceneBindings(&bindings);
     }});

}  // namespace

}  // namespace prowl
