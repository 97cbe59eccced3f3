/*
 * Builds assets on request from JSON definitions and keeps the results by kind and name. Loaders
 * sit in one process-wide table, while definitions, index errors and finished assets belong to a
 * registry instance. Load looks in the cache, then has the kind's folder indexed on first need,
 * then hands the matching definition to the loader, which may call back into the same registry for
 * assets it uses. A kind therefore has to be registered before its definitions can be loaded.
 */
#include "platform/scene/AssetRegistry.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/scene/JsonFile.h"

namespace prowl {

namespace {
struct KindInfo {
  std::string folder;
  AssetRegistry::Loader loader;
};

// Created on the first call, so static initialisers in other source files can register kinds in
// whatever order they run. The map is not deleted, so it also stays usable during static
// destruction.
std::map<std::string, KindInfo, std::less<>>& Kinds() {
  static auto* kinds = new std::map<std::string, KindInfo, std::less<>>();
  return *kinds;
}
}  // namespace

std::filesystem::path AssetSource::ContentPath(std::string_view relative) const {
  return registry ? registry->ContentRoot() / relative : std::filesystem::path(relative);
}

// Registering a kind again replaces its folder and loader.
bool AssetRegistry::RegisterKind(std::string kind, std::string folder, Loader loader) {
  Kinds()[std::move(kind)] = {std::move(folder), std::move(loader)};
  return true;
}

bool AssetRegistry::KindKnown(std::string_view kind) { return Kinds().count(kind) > 0; }

AssetRegistry::AssetRegistry(std::filesystem::path contentRoot) : contentRoot_(std::move(contentRoot)) {}

AssetRegistry& AssetRegistry::Of(World& world) {
  if (AssetRegistry* provided = world.FindService<AssetRegistry>()) return *provided;
  return world.Provide(std::make_unique<AssetRegistry>(SourceContentRoot()));
}

std::filesystem::path AssetRegistry::SourceContentRoot() { return std::filesystem::path(PROWL_SOURCE_DIR) / "content"; }

// Reads a kind's folder into definitions_ once and repeats the same outcome on later calls. The
// kind must be registered: Load and Names test that before calling, and the lookup below relies on
// it.
bool AssetRegistry::IndexKind(std::string_view kind, std::string& error) {
  // An entry here means indexing was attempted, not that it succeeded; indexErrors_ tells the two
  // apart.
  if (definitions_.count(kind)) {
    auto failed = indexErrors_.find(kind);
    if (failed == indexErrors_.end()) return true;
    error = failed->second;
    return false;
  }
  auto& found = definitions_[std::string(kind)];
  auto kindInfo = Kinds().find(kind);
  const std::filesystem::path folder = contentRoot_ / kindInfo->second.folder;
  std::error_code ignored;
  if (!std::filesystem::is_directory(folder, ignored)) return true;  // no content of this kind
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ignored)) {
    if (entry.path().extension() == ".json") files.push_back(entry.path());
  }
  // Directory order is unspecified; sorting makes it repeatable which of two clashing files is
  // reported.
  std::sort(files.begin(), files.end());
  for (const auto& file : files) {
    Json json;
    std::string parseError;
    if (!ReadContentJson(file, json, parseError)) {
      indexErrors_[std::string(kind)] = error = parseError;
      return false;
    }
    auto add = [&](const std::string& name, Json definition, std::string pointer) {
      if (found.count(name)) {
        error = file.string() + ": " + std::string(kind) + " \"" + name + "\" is defined twice (also in " +
                found[name].file.string() + ")";
        return false;
      }
      found[name] = {std::move(definition), file, std::move(pointer)};
      return true;
    };
    bool ok;
    if (json.is_object() && json.contains("assets")) {
      ok = json["assets"].is_object();
      if (!ok) error = file.string() + ": /assets must be an object of named definitions";
      // Testing ok first keeps a non-object "assets" from being walked and stops at the first
      // duplicate name.
      for (auto it = json["assets"].begin(); ok && it != json["assets"].end(); ++it) {
        ok = add(it.key(), it.value(), "/assets/" + EscapePointerSegment(it.key()));
      }
    } else {
      ok = add(file.stem().string(), std::move(json), "");
    }
    if (!ok) {
      // Definitions added before the failure stay in the map, but the saved error keeps Load and
      // Names from using them.
      indexErrors_[std::string(kind)] = error;
      return false;
    }
  }
  return true;
}

std::shared_ptr<Asset> AssetRegistry::Load(std::string_view kind, std::string_view name, std::string& error) {
  auto& cached = cache_[std::string(kind)];
  // The cache comes before the kind check, so an asset put in by Add is found even for an
  // unregistered kind, and hides a definition of the same name.
  if (auto hit = cached.find(name); hit != cached.end()) return hit->second;
  auto kindInfo = Kinds().find(kind);
  if (kindInfo == Kinds().end()) {
    error = "unknown asset kind \"" + std::string(kind) + "\"";
    return nullptr;
  }
  if (!IndexKind(kind, error)) return nullptr;
  const auto& definitions = definitions_[std::string(kind)];
  auto definition = definitions.find(name);
  if (definition == definitions.end()) {
    error = "no " + std::string(kind) + " named \"" + std::string(name) + "\" in content/" + kindInfo->second.folder;
    return nullptr;
  }
  const std::string key = std::string(kind) + "/" + std::string(name);
  // If a's loader loads b and b's loader loads a, the second request for a finds its key set here
  // and fails instead of recursing without end.
  if (loading_[key]) {
    error = std::string(kind) + " \"" + std::string(name) + "\" refers to itself";
    return nullptr;
  }
  loading_[key] = true;
  AssetSource source{std::string(kind),       std::string(name),          definition->second.json,
                     definition->second.file, definition->second.pointer, this};
  std::shared_ptr<Asset> asset = kindInfo->second.loader(source, error);
  // Cleared on failure too, so a later Load runs the loader again; only successes are cached.
  loading_.erase(key);
  if (!asset) {
    error = definition->second.file.string() + ": " + std::string(kind) + " \"" + std::string(name) + "\": " + error;
    return nullptr;
  }
  asset->SetName(std::string(name));
  cache_[std::string(kind)][std::string(name)] = asset;
  return asset;
}

// Skips the cache lookup and the cycle guard: each call builds afresh, and a success replaces the
// cached asset of that name.
std::shared_ptr<Asset> AssetRegistry::LoadDefinition(std::string_view kind, std::string_view name,
                                                     const Json& definition, std::string& error) {
  auto kindInfo = Kinds().find(kind);
  if (kindInfo == Kinds().end()) {
    error = "unknown asset kind \"" + std::string(kind) + "\"";
    return nullptr;
  }
  AssetSource source{std::string(kind), std::string(name), definition, {}, {}, this};
  std::shared_ptr<Asset> asset = kindInfo->second.loader(source, error);
  if (asset) Add(kind, name, asset);
  return asset;
}

// The asset must not be null, since its name is set before it is stored.
void AssetRegistry::Add(std::string_view kind, std::string_view name, std::shared_ptr<Asset> asset) {
  asset->SetName(std::string(name));
  cache_[std::string(kind)][std::string(name)] = std::move(asset);
}

// Content names come first, then those found only in the cache. With a and b in content, b loaded
// and c added, the result is a, b, c. If indexing fails, its error is dropped and the cached names
// remain.
std::vector<std::string> AssetRegistry::Names(std::string_view kind) {
  std::vector<std::string> names;
  std::string error;
  if (KindKnown(kind) && IndexKind(kind, error)) {
    for (const auto& [name, definition] : definitions_[std::string(kind)]) names.push_back(name);
  }
  for (const auto& [name, asset] : cache_[std::string(kind)]) {
    if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
  }
  return names;
}

// The maps go together: a stale index error left behind would make a kind fail again after it had
// been re-read successfully.
void AssetRegistry::ClearCache() {
  cache_.clear();
  definitions_.clear();
  indexErrors_.clear();
}

void AssetRegistry::LogMissing(std::string_view kind, std::string_view name, const std::string& error) {
  Log("Asset ", kind, " \"", name, "\" unavailable: ", error);
}

}  // namespace prowl
