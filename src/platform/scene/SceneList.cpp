/*
 * Reads and checks the list of scenes, then answers lookups between name, build index and file.
 * Load works on local containers and hands them over only when every entry has passed, so the
 * lookups see a complete list or an empty one.
 */
#include "platform/scene/SceneList.h"

#include "platform/core/Quoted.h"
#include "platform/core/TypeRegistry.h"
#include "platform/scene/JsonFile.h"

namespace prowl {

bool SceneList::Load(const std::filesystem::path& contentRoot, ContentError& error) {
  root_ = contentRoot;
  names_.clear();
  indices_.clear();
  const std::filesystem::path file = contentRoot / "scenes.json";
  // Filled in ahead so that the failures below need to add only a pointer and a reason.
  error = {file.string(), "", ""};
  Json json;
  if (!ReadContentJson(file, json, error.reason)) {
    // ReadContentJson names the file itself.
    error.file.clear();
    return false;
  }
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
  std::unordered_map<std::string, int> indices;
  const Json& scenes = json["scenes"];
  for (size_t i = 0; i < scenes.size(); ++i) {
    error.pointer = "/scenes/" + std::to_string(i);
    if (!scenes[i].is_string() || scenes[i].get_ref<const std::string&>().empty()) {
      error.reason = "expected a scene name";
      return false;
    }
    const std::string& name = scenes[i].get_ref<const std::string&>();
    // The name becomes part of a file path, so separators and a leading dot are refused:
    // "../Jungle" fails on the slash. name[0] exists because empty names were refused above.
    if (name.find('/') != std::string::npos || name.find('\\') != std::string::npos || name[0] == '.') {
      error.reason = Quoted(name) + " is not a plain name (it names the file scenes/<name>.json)";
      return false;
    }
    // One emplace both finds a duplicate and records the index. The index matches the position in
    // names, since any bad entry ends the load.
    if (!indices.emplace(name, static_cast<int>(i)).second) {
      error.reason = Quoted(name) + " is listed twice";
      return false;
    }
    // With an error code the check does not throw; a file that cannot be examined counts as
    // missing.
    std::error_code ignored;
    if (!std::filesystem::is_regular_file(root_ / "scenes" / (name + ".json"), ignored)) {
      error.reason = Quoted(name) + " has no scene file (scenes/" + Excerpt(name) + ".json)";
      return false;
    }
    names.push_back(name);
  }
  names_ = std::move(names);
  indices_ = std::move(indices);
  // Clears the file and pointer set along the way, so success leaves an empty error.
  error = {};
  return true;
}

int SceneList::IndexOf(std::string_view name) const {
  auto it = indices_.find(std::string(name));
  return it == indices_.end() ? -1 : it->second;
}

std::string SceneList::NameAt(int index) const {
  return index >= 0 && index < Count() ? names_[static_cast<size_t>(index)] : std::string();
}

std::filesystem::path SceneList::SceneFile(std::string_view name) const {
  // Does not check that the name is listed, and needs Load to have set root_.
  return root_ / "scenes" / (std::string(name) + ".json");
}

}  // namespace prowl
