#pragma once
// The folder the game keeps its own files in: the preferences store, the
// analytics queue, downloaded promotion pictures.

#include <filesystem>

namespace prowl {

class AppDataFolder {
 public:
  // $XDG_DATA_HOME/prowl when XDG_DATA_HOME is set to an absolute path,
  // else ~/.local/share/prowl (home from $HOME, else the user database),
  // else ./prowl-data as a last resort.
  static std::filesystem::path Default();

  // The folder in use: the one set (the executable's --data-dir), else Default().
  static const std::filesystem::path& Current();
  static void Set(std::filesystem::path folder);

  // Creates the folder and its parents when missing. False, with an error
  // line naming the folder and the reason, when it cannot be made or is not
  // a folder.
  static bool Ensure(const std::filesystem::path& folder);
};

}  // namespace prowl
