#pragma once
// The build list: content/scenes.json names every scene the game can load, in
// build-index order ({"scenes": ["MainMenu", "Loading", "Jungle", ...]}).
// Scene <Name> is the file content/scenes/<Name>.json; a listed name without
// its file is an error of the list, found when it is read (at the start of a
// run), not when a player first reaches that scene.

#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/scene/ContentError.h"

namespace prowl {

class SceneList {
 public:
  // Reads the list; false with the error (the list is then empty).
  bool Load(const std::filesystem::path& contentRoot, ContentError& error);

  int Count() const { return static_cast<int>(names_.size()); }
  // -1 when the scene is not in the list.
  int IndexOf(std::string_view name) const;
  // Empty when the index is outside the list.
  std::string NameAt(int index) const;
  const std::vector<std::string>& Names() const { return names_; }
  std::filesystem::path SceneFile(std::string_view name) const;

 private:
  std::filesystem::path root_;
  std::vector<std::string> names_;
  std::unordered_map<std::string, int> indices_;
};

}  // namespace prowl
