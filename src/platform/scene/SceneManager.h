#pragma once
// Scene loading for one world: by name or build index (content/scenes.json),
// immediately or spread over frames, and reloading the active scene.
//
// A requested load takes effect at the end of the frame (after that frame's
// removals): every object of the new scene is created and its fields set,
// then the old scene's objects are removed — all but those kept across loads
// — with their routines and invokes, then the new objects get Awake/OnEnable
// in file order, and Start on the next frame. A load that fails (unknown
// scene, broken file) logs the error, leaves nothing of the new scene behind
// and keeps the current scene running.
//
//   SceneManager::Of(GetWorld()).LoadScene("Loading");
//   auto load = SceneManager::Of(GetWorld()).LoadSceneAsync("Jungle");   // load->Progress()

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/EngineSystem.h"
#include "platform/core/TypeRegistry.h"
#include "platform/scene/AsyncSceneLoad.h"
#include "platform/scene/ContentError.h"
#include "platform/scene/SceneList.h"
#include "platform/scene/TemplateLibrary.h"

namespace prowl {

class AssetRegistry;
class World;

class SceneManager final : public EngineSystem {
 public:
  // Content comes from the world's asset registry (its content root).
  explicit SceneManager(World& world);
  static SceneManager& Of(World& world);

  // ---- the build list ----
  // Loaded on first use; false with the error when content/scenes.json is unusable.
  bool LoadSceneList(ContentError& error);
  const SceneList& Scenes();

  // ---- requests (carried out at the end of the frame) ----
  // False, with an error line, when the scene is not in the build list: the
  // current scene stays, and it counts as a failed load. A later request in
  // the same frame replaces an earlier one.
  bool LoadScene(std::string_view name);
  bool LoadScene(int buildIndex);
  bool ReloadActiveScene();
  // Null, with an error line, when the scene is not in the build list.
  std::shared_ptr<AsyncSceneLoad> LoadSceneAsync(std::string_view name);
  std::shared_ptr<AsyncSceneLoad> LoadSceneAsync(int buildIndex);
  bool LoadPending() const { return pending_ != nullptr; }

  // Loads now, outside the frame (the runner's first scene, tools, tests).
  bool LoadNow(std::string_view name, ContentError& error);
  // Builds a scene from a document given in code (tests); `file` names it in errors.
  bool LoadDocument(const std::string& sceneName, const Json& document, const std::string& file, ContentError& error);

  // ---- the active scene ----
  // Empty before the first load.
  const std::string& ActiveSceneName() const { return activeName_; }
  // -1 when no scene is active or it is not in the build list.
  int ActiveSceneIndex() const { return activeIndex_; }
  // The active scene's "settings" (null when it gives none).
  const Json& ActiveSettings() const { return activeSettings_; }
  int LoadsDone() const { return loadsDone_; }

  // Loads that failed, and the error of the last one.
  int FailedLoads() const { return failedLoads_; }
  const std::optional<ContentError>& LastError() const { return lastError_; }

  TemplateLibrary& Templates() { return templates_; }

  void OnPhase(FramePhase phase, World& world) override;
  // Last at the end of the frame: a load sees every other system's work done.
  int Order() const override { return 1000; }

 private:
  bool Resolve(std::string_view name, int& index);
  ContentError NotListed(std::string_view name) const;
  void Request(std::shared_ptr<AsyncSceneLoad> load, bool async);
  void Advance(AsyncSceneLoad& load);
  bool ReadSceneFile(const std::string& name, Json& document, std::string& file, ContentError& error);
  bool Build(const std::string& name, const Json& document, const std::string& file, ContentError& error);
  void Finish(AsyncSceneLoad& load, std::optional<ContentError> error);
  void ReadTemplatesNamed(const Json& json);

  World& world_;
  AssetRegistry& assets_;
  TemplateLibrary templates_;
  SceneList scenes_;
  bool listLoaded_ = false;
  std::optional<ContentError> listError_;
  std::shared_ptr<AsyncSceneLoad> pending_;
  bool pendingAsync_ = false;
  std::string activeName_;
  int activeIndex_ = -1;
  Json activeSettings_;
  int loadsDone_ = 0;
  int failedLoads_ = 0;
  std::optional<ContentError> lastError_;
};

}  // namespace prowl
