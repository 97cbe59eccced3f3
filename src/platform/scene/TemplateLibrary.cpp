/*
 * Builds templates on demand and keeps them in entries_, one entry per name. Get returns a
 * finished root or loads the definition and has a SceneBuilder fill a new one; the builder is
 * given this library, so templates inside templates come back into Get. Entries not yet complete
 * therefore show what is under construction, which is how cycles and excessive depth are detected.
 */
#include "platform/scene/TemplateLibrary.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/scene/AssetRegistry.h"
#include "platform/scene/SceneBuilder.h"

namespace prowl {

namespace {
// Registration happens during static initialisation; the constant exists only to run it.
[[maybe_unused]] const bool kTemplateKind = AssetRegistry::RegisterKind(
    TemplateDefinition::kKind, "templates",
    [](const AssetSource& source, std::string& error) -> std::shared_ptr<Asset> {
      if (!source.definition.is_object()) {
        error = "a template is an object (its root), found " + std::string(source.definition.type_name());
        return nullptr;
      }
      auto definition = std::make_shared<TemplateDefinition>();
      definition->tree = source.definition;
      definition->file = source.file;
      definition->pointer = source.pointer;
      return definition;
    });
}  // namespace

TemplateLibrary::TemplateLibrary(World& world, AssetRegistry& assets) : world_(world), assets_(assets) {}

TemplateLibrary::Entry* TemplateLibrary::Find(std::string_view name) {
  for (Entry& entry : entries_) {
    if (entry.name == name) return &entry;
  }
  return nullptr;
}

// Finished entries are skipped. With A and B under construction and B asking for A, the result is
// "A → B → A".
std::string TemplateLibrary::Chain(size_t from, std::string_view name) const {
  std::string chain;
  for (size_t i = from; i < entries_.size(); ++i) {
    if (!entries_[i].complete) chain += entries_[i].name + " → ";
  }
  return chain + std::string(name);
}

SceneObject* TemplateLibrary::Get(std::string_view name, ContentError& error) {
  if (Entry* entry = Find(name); entry && entry->root) {
    // A live root that is not complete is still being filled further up the call stack, so this
    // request closes a cycle.
    if (entry->complete) return entry->root.Get();
    error.reason = "template \"" + std::string(name) + "\" reaches itself through its instances and references (" +
                   Chain(static_cast<size_t>(entry - entries_.data()), name) + ")";
    return nullptr;
  }
  const size_t building = static_cast<size_t>(
      std::count_if(entries_.begin(), entries_.end(), [](const Entry& entry) { return !entry.complete; }));
  // With 32 templates under construction, a request for one more that is not yet built is refused.
  if (building >= kMaxNesting) {
    error.reason = "templates nested more than " + std::to_string(kMaxNesting) + " deep (" + Chain(0, name) + ")";
    return nullptr;
  }
  std::string loadError;
  auto definition = assets_.Load<TemplateDefinition>(name, loadError);
  if (!definition) {
    // Only the reason is set; the rest of the error stays as the caller passed it.
    error.reason = loadError;
    return nullptr;
  }
  // A template removed by game code is built again.
  if (Entry* stale = Find(name)) RemoveEntry(static_cast<size_t>(stale - entries_.data()));

  SceneObject& root = world_.CreateTemplate(std::string(name));
  // Entered as incomplete before it is filled, so that a nested Get for the same name finds it
  // instead of building it without end.
  entries_.push_back({std::string(name), Ref<SceneObject>(root), false});
  const size_t index = entries_.size() - 1;
  SceneBuilder builder(world_, *this, SceneBuilder::Mode::Template, definition->file.string(), definition->pointer);
  if (!builder.FillTemplate(definition->tree, root) || !builder.ReadFields()) {
    error = builder.Error();
    RemoveEntry(index);
    return nullptr;
  }
  entries_[index].complete = true;
  return &root;
}

SceneObject* TemplateLibrary::Get(std::string_view name) {
  ContentError error;
  SceneObject* root = Get(name, error);
  if (!root) LogError("Template \"", name, "\" unavailable: ", error.Message());
  return root;
}

void TemplateLibrary::RemoveEntry(size_t index) {
  // The root may already be gone, in which case only the entry is left to erase.
  if (SceneObject* root = entries_[index].root.Get()) {
    world_.Destroy(*root);
    world_.FlushRemovals();
  }
  entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(index));
}

// Removes the newest first: with a mark of 3 and five entries, index 4 goes, then index 3.
void TemplateLibrary::RollBack(size_t mark) {
  while (entries_.size() > mark) RemoveEntry(entries_.size() - 1);
}

}  // namespace prowl
