/*
 * Turns scene requests into a swap of the world's objects. A request by name or index is checked
 * against the build list and parked in pending_, which holds one load at a time. At the end of the
 * frame OnPhase either reads and builds it in one go or, for an async load, lets Advance do one
 * stage. LoadNow and LoadDocument skip that queue, but every path ends in Build, which makes the
 * new objects beside the old ones and then drops one set or the other. Failures are tallied in
 * failedLoads_ and lastError_.
 */
#include "platform/scene/SceneManager.h"

#include <set>

#include "platform/core/Log.h"
#include "platform/core/Quoted.h"
#include "platform/core/World.h"
#include "platform/scene/AssetRegistry.h"
#include "platform/scene/JsonFile.h"
#include "platform/scene/SceneBuilder.h"
#include "platform/scene/SceneSettings.h"

namespace prowl {

namespace {
// Progress moves in steps: 0.45 once the scene file is parsed, 0.9 once its templates are read and
// only activation is left, and 1 when Finish records success.
constexpr float kSceneReadProgress = 0.45f;
constexpr float kReadyProgress = 0.9f;

// Every template name a document uses: instances and {"template": name} references.
void CollectTemplateNames(const Json& json, std::set<std::string>& names) {
  if (json.is_object()) {
    auto it = json.find("template");
    if (it != json.end() && it->is_string()) {
      const std::string& name = it->get_ref<const std::string&>();
      // Only the part before the first slash names the template: "Wolf/Head" gives "Wolf". Without
      // a slash, find returns npos and substr keeps the whole string.
      names.insert(name.substr(0, name.find('/')));
    }
    // The walk also enters the "template" value itself, which ends at once when it is a string,
    // and goes on below it, so templates nested at any depth are found.
    for (const auto& [key, value] : json.items()) CollectTemplateNames(value, names);
  } else if (json.is_array()) {
    for (const Json& value : json) CollectTemplateNames(value, names);
  }
}
}  // namespace

// templates_ is handed assets_, so assets_ must stay declared before templates_ in the class:
// members are initialised in declaration order.
SceneManager::SceneManager(World& world)
    : world_(world), assets_(AssetRegistry::Of(world)), templates_(world, assets_) {}

SceneManager& SceneManager::Of(World& world) { return world.System<SceneManager>(); }

// ---- the build list ------------------------------------------------------------------

bool SceneManager::LoadSceneList(ContentError& error) {
  if (!listLoaded_) {
    // Set before the attempt, so the list is read once even when that fails. The failure is kept
    // in listError_ and given to every later caller; editing the file while the program runs has
    // no effect.
    listLoaded_ = true;
    ContentError failure;
    if (!scenes_.Load(assets_.ContentRoot(), failure)) listError_ = failure;
  }
  if (listError_) error = *listError_;
  return !listError_;
}

const SceneList& SceneManager::Scenes() {
  // The error can be dropped here because LoadSceneList keeps it and reports it again on the next
  // call.
  ContentError ignored;
  LoadSceneList(ignored);
  return scenes_;
}

// A request for a scene the build list does not have is a content error like
// a broken scene file: counted as a failed load (the runner exits 3), while
// the current scene stays.
bool SceneManager::Resolve(std::string_view name, int& index) {
  ContentError error;
  if (LoadSceneList(error)) {
    index = scenes_.IndexOf(name);
    if (index >= 0) return true;
    error = NotListed(name);
  }
  LogError("Scene ", Quoted(name), " not loaded: ", error.Message(), "; the current scene stays");
  ++failedLoads_;
  lastError_ = error;
  return false;
}

ContentError SceneManager::NotListed(std::string_view name) const {
  return {(assets_.ContentRoot() / "scenes.json").string(), "",
          "no scene named " + Quoted(name) + " in the build list"};
}

// ---- requests ---------------------------------------------------------------------------

void SceneManager::Request(std::shared_ptr<AsyncSceneLoad> load, bool async) {
  if (pending_ && !pending_->IsDone()) {
    // Code polling the replaced handle must see it end, so it is marked done with an error. This
    // bypasses Finish, so a replaced load is not added to failedLoads_.
    pending_->done_ = true;
    pending_->error_ = ContentError{"", "", "replaced by a later load of \"" + load->SceneName() + "\""};
  }
  pending_ = std::move(load);
  pendingAsync_ = async;
}

// True means queued, not loaded. The file is opened at the end of the frame, so a missing or
// broken one shows up later, through FailedLoads and LastError.
bool SceneManager::LoadScene(std::string_view name) {
  int index = -1;
  if (!Resolve(name, index)) return false;
  Request(std::make_shared<AsyncSceneLoad>(std::string(name), index), false);
  return true;
}

bool SceneManager::LoadScene(int buildIndex) {
  // The index is turned into a name so that both overloads share one path; an empty name is how an
  // index outside the list is recognised.
  const std::string name = Scenes().NameAt(buildIndex);
  if (name.empty()) {
    LogError("Scene build index ", buildIndex, " is outside the build list (", Scenes().Count(),
             " scenes); the current scene stays");
    return false;
  }
  return LoadScene(name);
}

bool SceneManager::ReloadActiveScene() {
  if (activeName_.empty()) {
    LogError("ReloadActiveScene: no scene is active");
    return false;
  }
  // Reloading goes through the build list again, so a scene that LoadDocument built under an
  // unlisted name cannot be reloaded this way.
  return LoadScene(activeName_);
}

std::shared_ptr<AsyncSceneLoad> SceneManager::LoadSceneAsync(std::string_view name) {
  int index = -1;
  if (!Resolve(name, index)) return nullptr;
  auto load = std::make_shared<AsyncSceneLoad>(std::string(name), index);
  // The manager and the caller share the load: dropping the returned handle does not cancel it.
  Request(load, true);
  return load;
}

std::shared_ptr<AsyncSceneLoad> SceneManager::LoadSceneAsync(int buildIndex) {
  const std::string name = Scenes().NameAt(buildIndex);
  if (name.empty()) {
    LogError("Scene build index ", buildIndex, " is outside the build list (", Scenes().Count(),
             " scenes); the current scene stays");
    return nullptr;
  }
  return LoadSceneAsync(name);
}

// ---- carrying loads out ---------------------------------------------------------------------

void SceneManager::OnPhase(FramePhase phase, World&) {
  if (phase != FramePhase::EndOfFrame || !pending_) return;
  // This second owner keeps the load alive while Build runs, since code woken there may call
  // Request and overwrite pending_.
  std::shared_ptr<AsyncSceneLoad> load = pending_;
  if (pendingAsync_) {
    // One stage runs per frame, so reading the scene, reading the templates and activating fall on
    // three different frames at the earliest.
    Advance(*load);
  } else {
    ContentError error;
    Json document;
    std::string file;
    const bool ok =
        ReadSceneFile(load->SceneName(), document, file, error) && Build(load->SceneName(), document, file, error);
    Finish(*load, ok ? std::nullopt : std::optional<ContentError>(error));
  }
  // The new scene may have asked for another load already.
  if (pending_ == load && load->IsDone()) pending_.reset();
}

void SceneManager::Advance(AsyncSceneLoad& load) {
  ContentError error;
  switch (load.stage_) {
    case AsyncSceneLoad::Stage::ReadScene: {
      std::string file;
      if (!ReadSceneFile(load.SceneName(), load.document_, file, error)) {
        Finish(load, error);
        return;
      }
      load.progress_ = kSceneReadProgress;
      load.stage_ = AsyncSceneLoad::Stage::ReadTemplates;
      return;
    }
    case AsyncSceneLoad::Stage::ReadTemplates:
      ReadTemplatesNamed(load.document_);
      load.progress_ = kReadyProgress;
      load.stage_ = AsyncSceneLoad::Stage::Activate;
      return;
    case AsyncSceneLoad::Stage::Activate: {
      // The load stays pending at 0.9 for as long as activation is held back, and the flag is
      // looked at again at the end of each frame.
      if (!load.allowSceneActivation) return;
      const std::string file = scenes_.SceneFile(load.SceneName()).string();
      const bool ok = Build(load.SceneName(), load.document_, file, error);
      // The caller may keep the handle long after the load, so the parsed document is released
      // now.
      load.document_ = Json();
      Finish(load, ok ? std::nullopt : std::optional<ContentError>(error));
      return;
    }
  }
}

void SceneManager::Finish(AsyncSceneLoad& load, std::optional<ContentError> error) {
  // Done covers both outcomes. A failed load keeps the progress it had reached, so only error_
  // tells failure apart, not a progress below 1 alone.
  load.done_ = true;
  if (!error) {
    load.progress_ = 1.f;
    return;
  }
  LogError("Scene \"", load.SceneName(), "\" not loaded: ", error->Message());
  load.error_ = error;
  lastError_ = error;
  ++failedLoads_;
}

// Reads ahead the definitions of the templates a scene uses (and those they
// use), so activation finds them parsed. Errors wait for the build, which
// reports them where they are used.
void SceneManager::ReadTemplatesNamed(const Json& json) {
  // Works through a list of names until none is new. If the scene names Wolf and Wolf names Fang,
  // Wolf is loaded first and adds Fang; should Fang name Wolf again, seen stops the loop from
  // going round.
  std::set<std::string> pending;
  CollectTemplateNames(json, pending);
  std::set<std::string> seen;
  while (!pending.empty()) {
    const std::string name = *pending.begin();
    pending.erase(pending.begin());
    if (!seen.insert(name).second) continue;
    std::string ignored;
    if (auto definition = assets_.Load<TemplateDefinition>(name, ignored)) {
      std::set<std::string> more;
      CollectTemplateNames(definition->tree, more);
      for (const std::string& next : more) {
        if (!seen.count(next)) pending.insert(next);
      }
    }
  }
}

bool SceneManager::ReadSceneFile(const std::string& name, Json& document, std::string& file, ContentError& error) {
  const std::filesystem::path path = scenes_.SceneFile(name);
  // Filled in before any check, so the caller has the path even when reading fails.
  file = path.string();
  std::error_code ignored;
  // The error_code overload does not throw; a path that cannot be examined counts as missing.
  if (!std::filesystem::is_regular_file(path, ignored)) {
    error = {file, "", "scene \"" + name + "\" is in the build list but its file is missing"};
    return false;
  }
  std::string reason;
  if (!ReadContentJson(path, document, reason)) {
    error = {"", "", reason};  // the reason names the file, line and column
    return false;
  }
  return true;
}

// Looks the name up as Resolve does but logs nothing, leaving the report to the caller. A load
// already in pending_ is untouched and still runs at the end of the frame. Failures up to reading
// the file are counted here, those of Build in LoadDocument, so none counts twice.
bool SceneManager::LoadNow(std::string_view name, ContentError& error) {
  int index = -1;
  if (!LoadSceneList(error)) {
    ++failedLoads_;
    lastError_ = error;
    return false;
  }
  index = scenes_.IndexOf(name);
  if (index < 0) {
    error = NotListed(name);
    ++failedLoads_;
    lastError_ = error;
    return false;
  }
  Json document;
  std::string file;
  if (!ReadSceneFile(std::string(name), document, file, error)) {
    ++failedLoads_;
    lastError_ = error;
    return false;
  }
  return LoadDocument(std::string(name), document, file, error);
}

bool SceneManager::LoadDocument(const std::string& sceneName, const Json& document, const std::string& file,
                                ContentError& error) {
  if (Build(sceneName, document, file, error)) return true;
  ++failedLoads_;
  lastError_ = error;
  return false;
}

// Everything up to the settings check only inspects the document, so a failure there returns with
// the world unchanged.
bool SceneManager::Build(const std::string& name, const Json& document, const std::string& file, ContentError& error) {
  if (!document.is_object()) {
    error = {file, "", "a scene is an object {\"objects\": [...], \"settings\": {...}}"};
    return false;
  }
  for (const auto& [key, value] : document.items()) {
    if (key != "objects" && key != "settings") {
      error = {file, "/" + EscapePointerSegment(key), "unknown key \"" + key + "\" (a scene takes objects, settings)"};
      return false;
    }
  }
  static const Json kNone;
  static const Json kNoObjects = Json::array();
  // The contains test has to come first: operator[] on a const document must not be given a
  // missing key. The statics give both references something that outlives the call.
  const Json& settings = document.contains("settings") ? document["settings"] : kNone;
  const Json& objects = document.contains("objects") ? document["objects"] : kNoObjects;
  ReadContext settingsContext;
  settingsContext.pointer = "/settings";
  if (!SceneSettings::Check(settings, settingsContext)) {
    error = {file, settingsContext.errorPointer, settingsContext.error};
    return false;
  }

  std::vector<Ref<SceneObject>> oldRoots;
  // Collected before the builder makes anything, so no root of the new scene can be in this list.
  for (SceneObject* root : world_.TakeSceneRoots()) oldRoots.emplace_back(root);
  // Templates built from here on belong to this attempt and are taken back if it fails.
  const size_t templateMark = templates_.Mark();
  bool ok = false;
  {
    // Nothing of the new scene wakes before every object exists and the old scene is gone.
    World::LifecycleBatch batch(world_);
    SceneBuilder builder(world_, templates_, SceneBuilder::Mode::Scene, file, "/objects");
    ok = builder.CreateObjects(objects) && builder.ReadFields();
    if (!ok) {
      error = builder.Error();
      // Only what the builder made is destroyed; the old roots are left alone.
      for (SceneObject* root : builder.Roots()) world_.Destroy(*root);
    } else {
      for (const Ref<SceneObject>& old : oldRoots) {
        if (SceneObject* object = old.Get()) world_.Destroy(*object);
      }
      // Carries out the removals while the batch is still open, so the old objects go before the
      // new ones wake.
      world_.FlushRemovals();
      // The active scene's name, index and settings are set inside the batch too, so code in Awake
      // already sees those of the new scene.
      activeName_ = name;
      // Does not trigger reading the list: a document built before the list was ever needed gets
      // -1.
      activeIndex_ = listLoaded_ ? scenes_.IndexOf(name) : -1;
      activeSettings_ = settings;
      ++loadsDone_;
      SceneSettings::Apply(world_, settings);
    }
  }
  if (!ok) {
    // Runs after the batch has closed, and before the rollback, so the half-built objects are gone
    // before the templates they may have been copied from.
    world_.FlushRemovals();
    templates_.RollBack(templateMark);
  }
  return ok;
}

}  // namespace prowl
