#pragma once
// Lookups in the JSON of `prowl --dump scene`.

#include <nlohmann/json.hpp>

#include <string>

namespace prowl::e2e {

// The dumped object at `path`; nullptr when the dump has none.
inline const nlohmann::json* FindObject(const nlohmann::json& scene, const std::string& path) {
  for (const nlohmann::json& object : scene["objects"]) {
    if (object["path"] == path) return &object;
  }
  return nullptr;
}

// The dumped object's component of `type`; nullptr when it has none.
inline const nlohmann::json* FindComponent(const nlohmann::json& object, const std::string& type) {
  for (const nlohmann::json& component : object["components"]) {
    if (component["type"] == type) return &component;
  }
  return nullptr;
}

}  // namespace prowl::e2e
