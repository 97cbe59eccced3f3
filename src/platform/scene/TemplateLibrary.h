#pragma once
// Templates: reusable object trees defined in content/templates/<Name>.json
// (or several in a bundle {"assets": {"Wolf": {...}, ...}}). Each is built
// into the world as a template object tree the first time something names it
// (an instance in a scene, a {"template": "Wolf"} reference, game code) and
// kept for the life of the world; World::Instantiate copies it.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Asset.h"
#include "platform/core/Handle.h"
#include "platform/core/TypeRegistry.h"
#include "platform/scene/ContentError.h"

namespace prowl {

class AssetRegistry;
class SceneObject;
class World;

// The definition of one template as read from content.
class TemplateDefinition : public Asset {
 public:
  static constexpr const char* kKind = "template";
  Json tree;
  std::filesystem::path file;
  std::string pointer;  // of the tree in its file ("" unless from a bundle)
};

class TemplateLibrary {
 public:
  TemplateLibrary(World& world, AssetRegistry& assets);

  // Templates being built inside one another: a template that reaches the
  // one it is built for (an instance of itself, a PropScatter scattering its
  // own template, a reference to a template that refers back) would copy
  // itself without end when played, so it is a content error naming the
  // chain, as is a chain longer than this.
  static constexpr size_t kMaxNesting = 32;

  // The template's root, built on first use (to copy it or point at it);
  // null with the error.
  SceneObject* Get(std::string_view name, ContentError& error);
  // Logs the error and returns null (for game code).
  SceneObject* Get(std::string_view name);

  // Templates built after a mark are removed by RollBack (a scene load that
  // failed takes back everything it made).
  size_t Mark() const { return entries_.size(); }
  void RollBack(size_t mark);

  AssetRegistry& Assets() { return assets_; }

 private:
  struct Entry {
    std::string name;
    Ref<SceneObject> root;
    bool complete = false;
  };
  Entry* Find(std::string_view name);
  void RemoveEntry(size_t index);
  // "A → B → A": the templates under construction from `from` on, then `name`.
  std::string Chain(size_t from, std::string_view name) const;

  World& world_;
  AssetRegistry& assets_;
  std::vector<Entry> entries_;  // in build order
};

}  // namespace prowl
