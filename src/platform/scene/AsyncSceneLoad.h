#pragma once
// A scene load that spreads its work over frames (SceneManager::LoadSceneAsync).
// Each end of frame does one step: the scene file is read, then the
// templates it names, and then — once activation is allowed — the scene is
// built and replaces the current one. Progress runs 0 → 0.45 → 0.9 while
// loading and becomes 1 when the scene is active; it holds at 0.9 while
// activation is not allowed. Steps are counted in frames, not measured, so
// headless runs see the same progress every time.

#include <optional>
#include <string>

#include "platform/core/TypeRegistry.h"
#include "platform/scene/ContentError.h"

namespace prowl {

class AsyncSceneLoad {
 public:
  AsyncSceneLoad(std::string sceneName, int buildIndex) : sceneName_(std::move(sceneName)), buildIndex_(buildIndex) {}

  const std::string& SceneName() const { return sceneName_; }
  int BuildIndex() const { return buildIndex_; }
  // 0..1; 1 once the scene is active.
  float Progress() const { return progress_; }
  // True once the scene is active, or the load failed or was replaced by a later one.
  bool IsDone() const { return done_; }
  bool Failed() const { return error_.has_value(); }
  const std::optional<ContentError>& Error() const { return error_; }

  // While false the load stops short of activation (at 0.9).
  bool allowSceneActivation = true;

 private:
  friend class SceneManager;
  enum class Stage { ReadScene, ReadTemplates, Activate };

  std::string sceneName_;
  int buildIndex_;
  Stage stage_ = Stage::ReadScene;
  Json document_;
  float progress_ = 0.f;
  bool done_ = false;
  std::optional<ContentError> error_;
};

}  // namespace prowl
