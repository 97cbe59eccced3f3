/*
 * Picks the folder from the environment and keeps one choice for the whole process. Current()
 * settles on Default() at its first call unless Set() came earlier, so later environment changes
 * do not move it. Only Ensure() creates anything on disk.
 */
#include "platform/prefs/AppDataFolder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <system_error>

#include "platform/core/Log.h"

namespace prowl {

namespace {

std::optional<std::filesystem::path>& ChosenFolder() {
  static std::optional<std::filesystem::path> folder;
  return folder;
}

// XDG wants relative values ignored, so only absolute ones count.
std::optional<std::filesystem::path> AbsoluteFromEnv(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || *value == '\0') return std::nullopt;
  std::filesystem::path path(value);
  if (!path.is_absolute()) return std::nullopt;
  return path;
}

std::optional<std::filesystem::path> HomeFolder() {
  if (auto home = AbsoluteFromEnv("HOME")) return home;
  // getpwuid returns storage that later calls may overwrite, so pw_dir is copied into a path at
  // once.
  if (const passwd* entry = getpwuid(getuid()); entry != nullptr && entry->pw_dir != nullptr) {
    std::filesystem::path path(entry->pw_dir);
    if (path.is_absolute()) return path;
  }
  return std::nullopt;
}

}  // namespace

std::filesystem::path AppDataFolder::Default() {
  if (auto dataHome = AbsoluteFromEnv("XDG_DATA_HOME")) return *dataHome / "prowl";
  if (auto home = HomeFolder()) return *home / ".local" / "share" / "prowl";
  // current_path() is absolute, so a later change of working directory does not move a stored
  // result.
  return std::filesystem::current_path() / "prowl-data";
}

const std::filesystem::path& AppDataFolder::Current() {
  auto& chosen = ChosenFolder();
  if (!chosen) chosen = Default();
  // This refers to the shared value itself, so a later Set() changes what earlier callers hold.
  return *chosen;
}

void AppDataFolder::Set(std::filesystem::path folder) { ChosenFolder() = std::move(folder); }

bool AppDataFolder::Ensure(const std::filesystem::path& folder) {
  std::error_code error;
  // The return value is false for an existing folder too, so only the error code tells failure.
  std::filesystem::create_directories(folder, error);
  if (error) {
    LogError("App data folder ", folder, " cannot be made: ", error.message());
    return false;
  }
  if (!std::filesystem::is_directory(folder, error)) {
    LogError("App data folder ", folder, " is not a folder");
    return false;
  }
  return true;
}

}  // namespace prowl
