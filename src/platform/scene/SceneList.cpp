/*
 * Reads and checks the list of loadable scenes, then answers lookups between name, build index and
 * file path. A name's position in the list is its build index. Load must run first: it sets both
 * the names and the root folder that paths are built from.
 */
#include "platform/scene/SceneList.h"

#include <algorithm>

#include "platform/core/TypeRegistry.h"
#include "platform/scene/JsonFile.h"

namespace prowl {

bool SceneList::Load(const std::filesystem::path& contentRoot, ContentError& error) {
  root_ = contentRoot;
  names_.clear();
  const std::filesystem::path file = contentRoot / "scenes.json";
  error = {file.string(), "", ""};
  Json json;
  if (!ReadContentJson(file, json, error.reason)) {
    // ReadContentJson names the file itself.
    error.file.clear();
    return false;
  }
  // The order matters: the key is looked up once the value is known to be an object that holds it.
  if (!json.is_object() || !json.contains("scenes") || !json["scenes"].is_array()) {
    error.reason = "expected {\"scenes\": [\"MainMenu\", ...]}";
    return false;
  }
  for (const auto& [key, value] : json.items()) {
    if (key != "scenes") {
      error.pointer = "/" + EscapePointerSegment(key);
      error.reason = "unknown key \"" + key + "\" (the list takes only \"scenes\")";
      return false;
    }
  }
  std::vector<std::string> names;
  const Json& scenes = json["scenes"];
  for (size_t i = 0; i < scenes.size(); ++i) {
    // Set before the checks, so a failure points at its entry: in ["A", "B", "A"] the second "A"
    // is reported at /scenes/2.
    error.pointer = "/scenes/" + std::to_string(i);
    if (!scenes[i].is_string() || scenes[i].get<std::string>().empty()) {
      error.reason = "expected a scene name";
      return false;
    }
    const std::string name = scenes[i].get<std::string>();
    // The name becomes part of a path, so separators and a leading dot (such as "..") are refused.
    // name[0] exists because empty names were refused above.
    if (name.find('/') != std::string::npos || name.find('\\') != std::string::npos || name[0] == '.') {
      error.reason = "\"" + name + "\" is not a plain name (it names the file scenes/<name>.json)";
      return false;
    }
    if (std::find(names.begin(), names.end(), name) != names.end()) {
      error.reason = "\"" + name + "\" is listed twice";
      return false;
    }
    names.push_back(name);
  }
  // Names are published once all have passed, so a failed load leaves the list empty instead of
  // cut short.
  names_ = std::move(names);
  error = {};
  return true;
}

int SceneList::IndexOf(std::string_view name) const {
  auto it = std::find(names_.begin(), names_.end(), name);
  return it == names_.end() ? -1 : static_cast<int>(it - names_.begin());
}

std::string SceneList::NameAt(int index) const {
  // The test for a negative index must come before the cast, which would turn -1 into a huge
  // position.
  return index >= 0 && index < Count() ? names_[static_cast<size_t>(index)] : std::string();
}

std::filesystem::path SceneList::SceneFile(std::string_view name) const {
  return root_ / "scenes" / (std::string(name) + ".json");
}

}  // namespace prowl
