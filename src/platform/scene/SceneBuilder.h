#pragma once
// Builds objects from content (docs/content-format.md): the object list of a
// scene, or the tree of one template.
//
// Two passes. CreateObjects / FillTemplate make every object and component
// (copying templates in for instances) and set names, tags, activation and
// transforms; ReadFields then sets every component field, so a reference
// finds any object of the build wherever it stands in the file. Inside a
// World::LifecycleBatch nothing is awoken until the caller closes it. On
// failure Error() names the file, the JSON pointer and the reason; removing
// what was made is the caller's job (Roots()).

#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/TypeRegistry.h"
#include "platform/scene/ContentError.h"

namespace prowl {

class AssetRegistry;
class Component;
class SceneObject;
class TemplateLibrary;
class Transform;
class World;

class SceneBuilder final : public RefResolver {
 public:
  enum class Mode {
    Scene,     // live objects; references by scene path
    Template,  // a template tree; references stay inside it (relative paths)
  };

  SceneBuilder(World& world, TemplateLibrary& templates, Mode mode, std::string file, std::string basePointer = "");

  // Pass 1 for a scene: `objects` is the scene's "objects" array.
  bool CreateObjects(const Json& objects);
  // Pass 1 for a template: fills the already created root from its node.
  bool FillTemplate(const Json& node, SceneObject& root);
  // Pass 2: every component field given in the content.
  bool ReadFields();

  const std::vector<SceneObject*>& Roots() const { return roots_; }
  ContentError Error() const;

  SceneObject* ResolveObject(const std::string& path, std::string& error) override;
  SceneObject* ResolveTemplate(const std::string& name, std::string& error) override;
  std::shared_ptr<Asset> ResolveAsset(std::string_view kind, const std::string& name, std::string& error) override;

 private:
  enum class NodeKind { Object, Instance, TemplateRoot, Override };
  struct PendingFields {
    Component* component;
    SceneObject* base;  // relative paths start here
    const Json* fields;
    std::string pointer;
  };

  bool CreateNode(const Json& node, Transform* parent);
  bool CreateInstance(const Json& node, Transform* parent);
  bool ApplyNode(SceneObject& object, const Json& node, NodeKind kind);
  bool CheckKeys(const Json& node, NodeKind kind);
  bool ApplyTransform(SceneObject& object, const Json& node);
  bool AddComponents(SceneObject& object, const Json& list, bool patchExisting);
  bool AddChildren(SceneObject& object, const Json& list);
  bool ApplyOverrides(SceneObject& root, const Json& overrides);
  bool ReadName(const Json& node, std::string& name, bool required);
  bool Fail(std::string reason) { return context_.Fail(std::move(reason)); }
  bool Adopt(const ContentError& nested);

  SceneObject* Walk(SceneObject* from, const std::string& path, size_t start, std::string& error);
  SceneObject* FindRoot(const std::string& name, std::string& error);

  World& world_;
  TemplateLibrary& templates_;
  AssetRegistry& assets_;
  Mode mode_;
  std::string file_;
  ReadContext context_;
  ContentError nested_;  // an error from another file (a template this build uses)
  std::vector<SceneObject*> roots_;
  std::vector<PendingFields> pending_;
  std::unordered_map<std::string, std::vector<SceneObject*>> rootsByName_;  // filled for pass 2
  SceneObject* base_ = nullptr;                                             // the object whose fields are being read
};

}  // namespace prowl
