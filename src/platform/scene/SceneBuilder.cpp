/*
 * Turns content JSON into scene objects in two passes. The first recurses through the nodes,
 * creating objects or copying templates and applying names, tags, transforms and component lists,
 * while component fields are only queued in pending_. The second indexes the root objects by name
 * and reads the queued fields, during which the reader calls back into this builder to resolve
 * references. Both passes share context_, whose pointer follows the place in the JSON and which
 * holds the error, while nested_ holds an error that belongs to another file. The JSON passed to
 * the first pass must stay alive and unmoved until the second has finished.
 */
#include "platform/scene/SceneBuilder.h"

#include <algorithm>
#include <array>

#include "platform/core/World.h"
#include "platform/scene/AssetRegistry.h"
#include "platform/scene/TemplateLibrary.h"

namespace prowl {

namespace {
using KeyList = std::vector<std::string_view>;

// The flags are tested in order: patch wins over templateRoot, and both win over instance. A
// template root takes no "keep". A patch takes neither "keep" nor "name", so an override cannot
// rename the object its path has just found.
const KeyList& AllowedKeys(bool instance, bool templateRoot, bool patch) {
  static const KeyList object{"name",     "tag",   "active",     "keep",    "position",
                              "rotation", "scale", "components", "children"};
  static const KeyList instanceKeys{"template", "name",  "tag",        "active",   "keep",     "position",
                                    "rotation", "scale", "components", "children", "overrides"};
  static const KeyList rootKeys{"name", "tag", "active", "position", "rotation", "scale", "components", "children"};
  static const KeyList patchKeys{"tag", "active", "position", "rotation", "scale", "components", "children"};
  if (patch) return patchKeys;
  if (templateRoot) return rootKeys;
  return instance ? instanceKeys : object;
}

std::string JoinKeys(const KeyList& keys) {
  std::string joined;
  for (std::string_view key : keys) {
    if (!joined.empty()) joined += ", ";
    joined += key;
  }
  return joined;
}

// Only whole "." and ".." segments at the start count: "../Door" is relative, while "..Door" and
// ".Door" are ordinary names.
bool IsRelative(const std::string& path) {
  return path == "." || path == ".." || path.rfind("./", 0) == 0 || path.rfind("../", 0) == 0;
}

// Splits "a/b/c" into names; false when a name is empty ("a//b", "a/").
bool SplitPath(const std::string& path, size_t start, std::vector<std::string>& out) {
  out.clear();
  size_t begin = start;
  // The <= lets a trailing slash be noticed. For "a/" the second round begins at 2, the size, so
  // slash equals begin and the path is refused; an empty path fails the same way at 0. Without a
  // trailing slash, begin ends at size + 1 and the loop stops.
  while (begin <= path.size()) {
    const size_t slash = std::min(path.find('/', begin), path.size());
    if (slash == begin) return false;
    out.push_back(path.substr(begin, slash - begin));
    begin = slash + 1;
  }
  return !out.empty();
}

// Says where a broken template is used. Only the innermost use is named: a
// chain of templates already lists the rest in its reason.
void AddUse(ContentError& nested, const std::string& templateName, const std::string& use) {
  static constexpr std::string_view kInTemplate = " (in template \"";
  if (nested.reason.find(kInTemplate) != std::string::npos) return;
  nested.reason += std::string(kInTemplate) + templateName + "\", " + use + ")";
}

// Compares the address of the TypeInfo, so a component of a derived type does not match its base.
// With several components of one type only the first is found, so a patch cannot reach the others.
Component* FirstOfExactType(const SceneObject& object, const TypeInfo& type) {
  for (const auto& component : object.Components()) {
    if (&component->Type() == &type) return component.get();
  }
  return nullptr;
}
}  // namespace

SceneBuilder::SceneBuilder(World& world, TemplateLibrary& templates, Mode mode, std::string file,
                           std::string basePointer)
    : world_(world), templates_(templates), assets_(templates.Assets()), mode_(mode), file_(std::move(file)) {
  // The field reader reaches ResolveObject, ResolveTemplate and ResolveAsset through this pointer,
  // so the builder has to outlive every use of the context.
  context_.resolver = this;
  context_.pointer = std::move(basePointer);
}

// A nested error wins because its file and pointer lead to the real cause, where the context knows
// only the place in this file that used it.
ContentError SceneBuilder::Error() const {
  if (!nested_.Empty()) return nested_;
  return {file_, context_.errorPointer, context_.error};
}

// Keeps the first error: a nested one is stored only if nothing has failed yet. The test must come
// before Fail, which fills context_.error and would make it false.
bool SceneBuilder::Adopt(const ContentError& nested) {
  if (nested_.Empty() && context_.error.empty()) nested_ = nested;
  return Fail(nested.Message());
}

// ---- pass 1: objects -------------------------------------------------------------

bool SceneBuilder::CreateObjects(const Json& objects) {
  if (!objects.is_array()) return Fail("expected an array of objects, found " + std::string(objects.type_name()));
  for (size_t i = 0; i < objects.size(); ++i) {
    ReadContext::Scope scope(context_, i);
    // The null parent makes each entry a root, which puts it in roots_.
    if (!CreateNode(objects[i], nullptr)) return false;
  }
  return true;
}

// The root already exists under the template's name, so a "name" in the node may only repeat it.
// The "template" key is tested ahead of the general key check to give a reason more useful than
// "unknown key".
bool SceneBuilder::FillTemplate(const Json& node, SceneObject& root) {
  if (!node.is_object()) return Fail("expected an object, found " + std::string(node.type_name()));
  if (node.contains("template")) {
    ReadContext::Scope scope(context_, "template");
    return Fail(
        "the root of a template is an object, not an instance of another template "
        "(put the instance inside it as a child)");
  }
  if (node.contains("name")) {
    std::string name;
    if (!ReadName(node, name, false)) return false;
    if (name != root.Name()) {
      ReadContext::Scope scope(context_, "name");
      return Fail("the root of template \"" + root.Name() + "\" takes its name from the template (found \"" + name +
                  "\")");
    }
  }
  // Listed before ApplyNode so that Roots() includes the object even when applying its node fails
  // halfway.
  roots_.push_back(&root);
  return ApplyNode(root, node, NodeKind::TemplateRoot);
}

// A missing optional name returns true and leaves `name` as it was. The forbidden names follow
// from path syntax: Walk splits at '/' and gives "." and ".." their own meaning, so an object with
// such a name could not be referred to.
bool SceneBuilder::ReadName(const Json& node, std::string& name, bool required) {
  if (!node.contains("name")) {
    // Fails before the "name" scope opens, so the error points at the object and not at a key that
    // is not there.
    if (required) return Fail("an object needs a \"name\"");
    return true;
  }
  ReadContext::Scope scope(context_, "name");
  const Json& value = node["name"];
  if (!value.is_string()) return Fail("expected a string, found " + std::string(value.type_name()));
  name = value.get<std::string>();
  if (name.empty()) return Fail("a name cannot be empty");
  if (name.find('/') != std::string::npos) return Fail("a name cannot contain '/' (it separates path names)");
  if (name == "." || name == "..") return Fail("\"" + name + "\" is kept for relative paths");
  return true;
}

// Keys and name are checked before the object is created, so a misspelled key leaves nothing
// behind for that node. From ApplyNode on, a failure leaves a partly filled object, which the
// caller finds through Roots() or below one of them.
bool SceneBuilder::CreateNode(const Json& node, Transform* parent) {
  if (!node.is_object()) return Fail("expected an object, found " + std::string(node.type_name()));
  if (node.contains("template")) return CreateInstance(node, parent);
  if (!CheckKeys(node, NodeKind::Object)) return false;
  std::string name;
  if (!ReadName(node, name, true)) return false;
  SceneObject& object = mode_ == Mode::Template ? world_.CreateTemplate(std::move(name), parent)
                                                : world_.CreateObject(std::move(name), parent);
  if (!parent) roots_.push_back(&object);
  return ApplyNode(object, node, NodeKind::Object);
}

// Copies the template's tree under the parent, then changes the copy in a fixed order: name, the
// node's own keys, overrides. The template itself is not changed by any of these.
bool SceneBuilder::CreateInstance(const Json& node, Transform* parent) {
  if (!CheckKeys(node, NodeKind::Instance)) return false;
  std::string name;
  if (!ReadName(node, name, false)) return false;
  SceneObject* original = nullptr;
  {
    ReadContext::Scope scope(context_, "template");
    const Json& templateName = node["template"];
    if (!templateName.is_string()) {
      return Fail("expected the name of a template, found " + std::string(templateName.type_name()));
    }
    ContentError nested;
    original = templates_.Get(templateName.get<std::string>(), nested);
    if (!original) {
      // A template that is missing is this file's fault; one that is broken is its own.
      if (nested.file.empty()) return Fail(nested.reason);
      // Runs inside the "template" scope, so the place added to the reason ends in "/template",
      // the very key that names the broken template.
      AddUse(nested, templateName.get<std::string>(), "used at " + file_ + " " + context_.pointer);
      return Adopt(nested);
    }
  }
  SceneObject& copy = world_.Instantiate(*original, parent);
  if (!parent) roots_.push_back(&copy);
  // ReadName refuses an empty name, so empty here means that none was given and the copy keeps the
  // name Instantiate gave it.
  if (!name.empty()) copy.SetName(std::move(name));
  if (!ApplyNode(copy, node, NodeKind::Instance)) return false;
  if (!node.contains("overrides")) return true;
  ReadContext::Scope scope(context_, "overrides");
  // Coming last lets an override path reach children this node has just added. Its component
  // fields are also queued after the node's own, so when both set one field of the same component,
  // the override's value is written last.
  return ApplyOverrides(copy, node["overrides"]);
}

bool SceneBuilder::CheckKeys(const Json& node, NodeKind kind) {
  const KeyList& allowed =
      AllowedKeys(kind == NodeKind::Instance, kind == NodeKind::TemplateRoot, kind == NodeKind::Override);
  for (const auto& [key, value] : node.items()) {
    if (std::find(allowed.begin(), allowed.end(), key) != allowed.end()) continue;
    ReadContext::Scope scope(context_, key);
    // "keep" lands here only for template roots and overrides, as the other two lists allow it. It
    // gets its own message because a list of allowed keys would not explain why it is refused.
    if (key == "keep") {
      return Fail(mode_ == Mode::Template ? "a template cannot be kept across loads (keep its instance)"
                                          : "only a root object of a scene can be kept across loads");
    }
    const char* what = kind == NodeKind::Instance       ? "an instance"
                       : kind == NodeKind::Override     ? "an override"
                       : kind == NodeKind::TemplateRoot ? "a template root"
                                                        : "an object";
    return Fail("unknown key \"" + key + "\" (" + what + " takes " + JoinKeys(allowed) + ")");
  }
  return true;
}

// Shared by all four kinds of node. A key that is absent leaves the object's value alone, which is
// how an instance or override keeps what the template set.
bool SceneBuilder::ApplyNode(SceneObject& object, const Json& node, NodeKind kind) {
  // Objects and instances had their keys checked before they were created; template roots and
  // override targets exist already, so theirs are checked here.
  if (kind == NodeKind::Override && !CheckKeys(node, kind)) return false;
  if (kind == NodeKind::TemplateRoot && !CheckKeys(node, kind)) return false;
  if (node.contains("tag")) {
    ReadContext::Scope scope(context_, "tag");
    std::string tag;
    if (!ValueTypeOf<std::string>().Read(&tag, node["tag"], context_)) return false;
    object.SetTag(std::move(tag));
  }
  if (node.contains("active")) {
    ReadContext::Scope scope(context_, "active");
    bool active = true;
    if (!ValueTypeOf<bool>().Read(&active, node["active"], context_)) return false;
    object.SetActive(active);
  }
  if (node.contains("keep")) {
    ReadContext::Scope scope(context_, "keep");
    bool keep = false;
    if (!ValueTypeOf<bool>().Read(&keep, node["keep"], context_)) return false;
    // The parent test comes before the value is used, so even "keep": false is an error on a
    // child. This is also what stops "keep" on the children of a template, whose key list allows
    // it.
    if (object.GetTransform().Parent()) return Fail("only a root object of a scene can be kept across loads");
    if (keep) world_.KeepAcrossLoads(object);
  }
  if (!ApplyTransform(object, node)) return false;
  if (node.contains("components")) {
    ReadContext::Scope scope(context_, "components");
    // Instances and overrides act on a copy that may already have the component, so entries patch
    // it. Plain objects and template roots add a component for every entry, so two entries of one
    // type give two components.
    if (!AddComponents(object, node["components"], kind == NodeKind::Instance || kind == NodeKind::Override)) {
      return false;
    }
  }
  if (node.contains("children")) {
    ReadContext::Scope scope(context_, "children");
    // Children are added, never matched with existing ones. If an instance's template has a child
    // "Hat" and the node lists another "Hat", the copy gets both, and any path through that name
    // becomes ambiguous; an existing child is changed through "overrides".
    if (!AddChildren(object, node["children"])) return false;
  }
  return true;
}

// Values are local to the parent. Each starts from the current one and is set only after a
// successful Read, so a bad value leaves that part of the transform unchanged.
bool SceneBuilder::ApplyTransform(SceneObject& object, const Json& node) {
  Transform& transform = object.GetTransform();
  if (node.contains("position")) {
    ReadContext::Scope scope(context_, "position");
    Vec3 position = transform.LocalPosition();
    if (!ValueTypeOf<Vec3>().Read(&position, node["position"], context_)) return false;
    transform.SetLocalPosition(position);
  }
  if (node.contains("rotation")) {
    ReadContext::Scope scope(context_, "rotation");
    Quat rotation = transform.LocalRotation();
    if (!ValueTypeOf<Quat>().Read(&rotation, node["rotation"], context_)) return false;
    transform.SetLocalRotation(rotation);
  }
  if (node.contains("scale")) {
    ReadContext::Scope scope(context_, "scale");
    Vec3 scale = transform.LocalScale();
    if (!ValueTypeOf<Vec3>().Read(&scale, node["scale"], context_)) return false;
    transform.SetLocalScale(scale);
  }
  return true;
}

// Checks each entry, finds or adds its component and sets "enabled" at once. "fields" waits for
// the second pass, because a field may refer to an object further down the file that does not
// exist yet.
bool SceneBuilder::AddComponents(SceneObject& object, const Json& list, bool patchExisting) {
  if (!list.is_array()) return Fail("expected an array of components, found " + std::string(list.type_name()));
  static const KeyList kComponentKeys{"type", "enabled", "fields"};
  for (size_t i = 0; i < list.size(); ++i) {
    ReadContext::Scope entryScope(context_, i);
    const Json& entry = list[i];
    if (!entry.is_object()) {
      return Fail("expected a component {\"type\": ..., \"fields\": {...}}, found " + std::string(entry.type_name()));
    }
    for (const auto& [key, value] : entry.items()) {
      if (std::find(kComponentKeys.begin(), kComponentKeys.end(), key) == kComponentKeys.end()) {
        ReadContext::Scope scope(context_, key);
        return Fail("unknown key \"" + key + "\" (a component takes type, enabled, fields)");
      }
    }
    if (!entry.contains("type")) return Fail("a component needs a \"type\"");
    const TypeInfo* type = nullptr;
    {
      ReadContext::Scope scope(context_, "type");
      if (!entry["type"].is_string()) return Fail("expected a component type name");
      const std::string typeName = entry["type"].get<std::string>();
      type = FindType(typeName);
      if (!type || !type->isComponent) return Fail("unknown component type \"" + typeName + "\"");
      if (!type->create) return Fail(typeName + " cannot be added: it is an abstract base");
    }
    // On an instance whose template has one component of this type, two entries of the type both
    // patch that one; a type the object lacks is added instead.
    Component* component = patchExisting ? FirstOfExactType(object, *type) : nullptr;
    if (!component) component = &object.AddComponent(*type);
    if (entry.contains("enabled")) {
      ReadContext::Scope scope(context_, "enabled");
      bool enabled = true;
      if (!ValueTypeOf<bool>().Read(&enabled, entry["enabled"], context_)) return false;
      component->SetEnabled(enabled);
    }
    if (entry.contains("fields")) {
      ReadContext::Scope scope(context_, "fields");
      if (!entry["fields"].is_object()) {
        return Fail("expected an object of " + type->name + " fields, found " +
                    std::string(entry["fields"].type_name()));
      }
      // Stores a pointer into the caller's JSON, not a copy. The JSON pointer text is copied,
      // because the scopes that built it close before the fields are read. The base is the object
      // holding the component, so in an override relative paths start at the patched object, not
      // at the instance root.
      pending_.push_back({component, &object, &entry["fields"], context_.pointer});
    }
  }
  return true;
}

bool SceneBuilder::AddChildren(SceneObject& object, const Json& list) {
  if (!list.is_array()) return Fail("expected an array of objects, found " + std::string(list.type_name()));
  for (size_t i = 0; i < list.size(); ++i) {
    ReadContext::Scope scope(context_, i);
    // Recurses through CreateNode, so a child can itself be an instance. Nodes are made depth
    // first in file order, which is also the order in which their fields are queued.
    if (!CreateNode(list[i], &object.GetTransform())) return false;
  }
  return true;
}

bool SceneBuilder::ApplyOverrides(SceneObject& root, const Json& overrides) {
  if (!overrides.is_object()) {
    return Fail("expected an object of {\"path/in/template\": {...}}, found " + std::string(overrides.type_name()));
  }
  for (const auto& [path, patch] : overrides.items()) {
    ReadContext::Scope scope(context_, path);
    // Paths start at the instance root already, so "Body/Head" is written without "./"; only a
    // lone "." is accepted, for the root itself.
    if (IsRelative(path) && path != ".") return Fail("an override path names objects inside the instance");
    std::string error;
    SceneObject* target = path == "." ? &root : Walk(&root, path, 0, error);
    if (!target) return Fail(error);
    if (!patch.is_object()) return Fail("expected an object, found " + std::string(patch.type_name()));
    if (!ApplyNode(*target, patch, NodeKind::Override)) return false;
  }
  return true;
}

// ---- pass 2: fields ----------------------------------------------------------------

bool SceneBuilder::ReadFields() {
  // Built here because names are final once the first pass is over. Each name maps to a list, so
  // duplicate root names are allowed and become an error only when a reference uses one.
  rootsByName_.clear();
  for (SceneObject* root : roots_) rootsByName_[root->Name()].push_back(root);
  const std::string outer = context_.pointer;
  for (const PendingFields& pending : pending_) {
    // Both must be set before each read: base_ is where ResolveObject starts relative paths, and
    // the pointer makes errors name the place these fields came from.
    base_ = pending.base;
    context_.pointer = pending.pointer;
    const TypeInfo& type = pending.component->Type();
    // The qualifier is needed because the member ReadFields hides the free function of that name.
    if (!prowl::ReadFields(type, static_cast<void*>(pending.component), *pending.fields, context_)) return false;
  }
  context_.pointer = outer;
  base_ = nullptr;
  return true;
}

// ---- references ----------------------------------------------------------------------

SceneObject* SceneBuilder::Walk(SceneObject* from, const std::string& path, size_t start, std::string& error) {
  // Follows the names from index `start`, while errors quote the whole path. From "Level/Wolf",
  // the path "../Door" climbs to Level and then looks for its child Door.
  std::vector<std::string> names;
  if (!SplitPath(path, start, names)) {
    error = "\"" + path + "\" has an empty name in it";
    return nullptr;
  }
  SceneObject* at = from;
  for (const std::string& name : names) {
    if (name == ".") continue;
    if (name == "..") {
      Transform* parent = at->GetTransform().Parent();
      if (!parent) {
        error = "\"" + path + "\" goes above " + at->Path() +
                (mode_ == Mode::Template ? ", the root of the template" : ", a root");
        return nullptr;
      }
      at = &parent->Object();
      continue;
    }
    SceneObject* found = nullptr;
    // The search goes on after a match so that the error can give the number of children sharing
    // the name; picking the first would make a reference depend on child order.
    int count = 0;
    for (Transform* child : at->GetTransform().Children()) {
      if (child->Object().Name() == name) {
        if (!found) found = &child->Object();
        ++count;
      }
    }
    if (count == 0) {
      error = "no object at \"" + path + "\": " + at->Path() + " has no child named \"" + name + "\"";
      return nullptr;
    }
    if (count > 1) {
      error = "\"" + path + "\" is ambiguous: " + at->Path() + " has " + std::to_string(count) + " children named \"" +
              name + "\"";
      return nullptr;
    }
    at = found;
  }
  return at;
}

// Depends on rootsByName_, which ReadFields fills, so this build's own roots are found only during
// the second pass. Two own roots of the name are an error at once, without trying the kept ones.
SceneObject* SceneBuilder::FindRoot(const std::string& name, std::string& error) {
  auto own = rootsByName_.find(name);
  if (own != rootsByName_.end()) {
    if (own->second.size() > 1) {
      error = "\"" + name + "\" is ambiguous: the scene has " + std::to_string(own->second.size()) +
              " root objects of that name";
      return nullptr;
    }
    return own->second.front();
  }
  // Objects kept from earlier scenes can be named too; this scene's own come first.
  SceneObject* kept = nullptr;
  int count = 0;
  for (SceneObject* object : world_.Objects()) {
    // Leaves out children, roots that are not kept and objects about to be removed, since a
    // reference to any of these would be wrong or soon dangle.
    if (object->GetTransform().Parent() || !object->KeptAcrossLoads() || object->IsRemovalPending()) continue;
    if (object->Name() != name) continue;
    if (!kept) kept = object;
    ++count;
  }
  if (count > 1) {
    error = "\"" + name + "\" is ambiguous: " + std::to_string(count) + " kept root objects have that name";
    return nullptr;
  }
  if (!kept) error = "no root object named \"" + name + "\" in the scene";
  return kept;
}

// Relative paths start at the object whose fields are being read; others start at a root object
// and are allowed only in scenes.
SceneObject* SceneBuilder::ResolveObject(const std::string& path, std::string& error) {
  if (IsRelative(path)) {
    if (!base_) {
      error = "a relative path needs an object to start from";
      return nullptr;
    }
    return Walk(base_, path, 0, error);
  }
  if (mode_ == Mode::Template) {
    error = "\"" + path +
            "\" is a scene path; a template refers only to its own objects (\"./Child\", "
            "\"../Sibling\"), templates ({\"template\": name}) and assets: set scene references on the instance";
    return nullptr;
  }
  const size_t slash = path.find('/');
  // For "Level/Wolf/Head" the slash is at 5: the root is "Level" and Walk goes on from 6 with
  // "Wolf/Head". Without a slash, substr takes the whole path, and the root is the answer.
  const std::string rootName = path.substr(0, slash);
  if (rootName.empty()) {
    error = "\"" + path + "\" has an empty name in it";
    return nullptr;
  }
  SceneObject* root = FindRoot(rootName, error);
  // A null root is returned as it is, with the reason FindRoot has written.
  if (!root || slash == std::string::npos) return root;
  return Walk(root, path, slash + 1, error);
}

// The part before the first '/' names the template and the rest a path inside it, so "Wolf/Head"
// is the Head child of template Wolf. The result belongs to the template's own tree, not to a
// copy.
SceneObject* SceneBuilder::ResolveTemplate(const std::string& name, std::string& error) {
  const size_t slash = name.find('/');
  const std::string templateName = name.substr(0, slash);
  ContentError nested;
  SceneObject* root = templates_.Get(templateName, nested);
  if (!root) {
    if (!nested.file.empty()) {
      AddUse(nested, templateName, "referred to at " + file_ + " " + context_.pointer);
      // Stored directly, without Adopt, because a resolver reports failure through `error` and a
      // null result. Error() then gives the broken template's file, not this one. A template that
      // is merely missing has no file and stays an error of this file.
      nested_ = nested;
    }
    error = nested_.Empty() ? nested.reason : nested.Message();
    return nullptr;
  }
  if (slash == std::string::npos) return root;
  return Walk(root, name, slash + 1, error);
}

std::shared_ptr<Asset> SceneBuilder::ResolveAsset(std::string_view kind, const std::string& name, std::string& error) {
  // A failed load leaves nested_ alone, so it is reported as an error at the field that names the
  // asset.
  return assets_.Load(kind, name, error);
}

}  // namespace prowl
