/*
 * Keeps one process-wide table from setting key to its check and apply functions, filled by static
 * initialisers such as the "timeScale" one below. Check walks the keys a scene gives and stops at
 * the first bad one. Apply walks the registered keys instead, and has no way to report an error,
 * so Check has to come first.
 */
#include "platform/scene/SceneSettings.h"

#include <cmath>
#include <map>

#include "platform/core/World.h"

namespace prowl {

namespace {
// Created on the first call, so a Register in another file's static initialiser works whatever
// order those run in. Never deleted, so it stays usable during static destruction.
std::map<std::string, SceneSettings::Handler, std::less<>>& Handlers() {
  static auto* handlers = new std::map<std::string, SceneSettings::Handler, std::less<>>();
  return *handlers;
}

// "timeScale": the game-time scale the scene starts with (absent: it carries
// over from the scene before, as a pause does).
[[maybe_unused]] const bool kTimeScale = SceneSettings::Register(
    "timeScale", {[](const Json& value, ReadContext& context) {
                    // The type test comes first because get<double>() throws on a non-number. 0
                    // passes; -1 and infinity fail.
                    if (!value.is_number() || !std::isfinite(value.get<double>()) || value.get<double>() < 0.0) {
                      return context.Fail("expected a game-time scale of 0 or more");
                    }
                    return true;
                  },
                  [](World& world, const Json& value) {
                    if (value.is_number()) world.time.timeScale = value.get<double>();
                  }});
}  // namespace

bool SceneSettings::Register(std::string key, Handler handler) {
  // Registering a key a second time replaces its earlier handler.
  Handlers()[std::move(key)] = std::move(handler);
  return true;
}

std::vector<std::string> SceneSettings::Keys() {
  std::vector<std::string> keys;
  for (const auto& [key, handler] : Handlers()) keys.push_back(key);
  return keys;
}

bool SceneSettings::Check(const Json& settings, ReadContext& context) {
  if (settings.is_null()) return true;
  if (!settings.is_object()) {
    return context.Fail("expected an object of settings, found " + std::string(settings.type_name()));
  }
  for (const auto& [key, value] : settings.items()) {
    ReadContext::Scope scope(context, key);
    auto handler = Handlers().find(key);
    if (handler == Handlers().end()) {
      std::string known;
      for (const std::string& name : Keys()) {
        if (!known.empty()) known += ", ";
        known += name;
      }
      return context.Fail("unknown scene setting \"" + key + "\" (known: " + known + ")");
    }
    if (!handler->second.check(value, context)) return false;
  }
  return true;
}

void SceneSettings::Apply(World& world, const Json& settings) {
  static const Json kAbsent;
  for (const auto& [key, handler] : Handlers()) {
    // Tested before indexing: operator[] on a const Json must not be given a missing key.
    const bool given = settings.is_object() && settings.contains(key);
    handler.apply(world, given ? settings[key] : kAbsent);
  }
}

}  // namespace prowl
