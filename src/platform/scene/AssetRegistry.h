#pragma once
// Assets by kind and name, loaded on first use from content/ and cached.
//
// Each kind registers a loader once (AssetRegistry::RegisterKind, usually from
// a static initialiser beside the asset class), naming the content folder its
// files live in. A file content/<folder>/<name>.json defines the asset <name>;
// a file whose top level is {"assets": {"a": {...}, "b": {...}}} defines
// several. Other files in the folder (PNG, WAV, ...) are reached by loaders
// through AssetSource::ContentPath. Code (and tests) may also Add assets.

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Asset.h"
#include "platform/core/TypeRegistry.h"

namespace prowl {

class AssetRegistry;
class World;

struct AssetSource {
  std::string kind;
  std::string name;
  Json definition;                    // the JSON that defines the asset
  std::filesystem::path file;         // the file it came from (empty for code-made definitions)
  std::string pointer;                // JSON pointer of the definition in that file ("" for the whole file)
  AssetRegistry* registry = nullptr;  // to load assets this one uses

  // A path under the content root (for binary files next to definitions).
  std::filesystem::path ContentPath(std::string_view relative) const;
};

class AssetRegistry {
 public:
  // Builds the asset or returns null with a reason.
  using Loader = std::function<std::shared_ptr<Asset>(const AssetSource& source, std::string& error)>;

  // Registers how assets of a kind load; true so it can initialise a static.
  static bool RegisterKind(std::string kind, std::string folder, Loader loader);
  static bool KindKnown(std::string_view kind);

  explicit AssetRegistry(std::filesystem::path contentRoot);

  // The registry of a world: the one the executable provided
  // (world.Provide(registry)); a world given none reads content/ of the
  // source tree through a registry of its own.
  static AssetRegistry& Of(World& world);
  // content/ of the source tree.
  static std::filesystem::path SourceContentRoot();

  const std::filesystem::path& ContentRoot() const { return contentRoot_; }

  // The asset, loading it on first use; null with `error` set when it cannot be had.
  std::shared_ptr<Asset> Load(std::string_view kind, std::string_view name, std::string& error);
  template <class T>
  std::shared_ptr<T> Load(std::string_view name, std::string& error) {
    return std::dynamic_pointer_cast<T>(Load(T::kKind, name, error));
  }
  // Logs the error and returns null.
  template <class T>
  std::shared_ptr<T> Get(std::string_view name) {
    std::string error;
    auto asset = Load<T>(name, error);
    if (!asset) LogMissing(T::kKind, name, error);
    return asset;
  }
  // Builds an asset from a definition given in code (tests, generated content).
  std::shared_ptr<Asset> LoadDefinition(std::string_view kind, std::string_view name, const Json& definition,
                                        std::string& error);
  void Add(std::string_view kind, std::string_view name, std::shared_ptr<Asset> asset);
  // Names of every asset of a kind that content defines.
  std::vector<std::string> Names(std::string_view kind);
  void ClearCache();

 private:
  struct Definition {
    Json json;
    std::filesystem::path file;
    std::string pointer;
  };
  bool IndexKind(std::string_view kind, std::string& error);
  static void LogMissing(std::string_view kind, std::string_view name, const std::string& error);

  std::filesystem::path contentRoot_;
  std::map<std::string, std::map<std::string, std::shared_ptr<Asset>, std::less<>>, std::less<>> cache_;
  std::map<std::string, std::map<std::string, Definition, std::less<>>, std::less<>> definitions_;
  std::map<std::string, std::string, std::less<>> indexErrors_;
  std::map<std::string, bool, std::less<>> loading_;  // "kind/name" being built (cycle guard)
};

}  // namespace prowl
