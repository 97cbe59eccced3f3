/*
 * Start picks a tip, reads the mission index and launches a routine that waits and then loads the
 * level scene. Update fills the bar by frames, independently of that wait, so the bar does not
 * measure real progress.
 */
#include "frontend/loading.h"

#include "missions/QuestManager.h"
#include "platform/core/SceneObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace prowl {

const char* loading::LevelFor(int mission) {
  // Both ranges include their ends: 5 and 16 give Jungle, while 6, 15 and a negative index give
  // Desert.
  const bool jungle = (mission >= 0 && mission <= 5) || (mission >= 16 && mission <= 20);
  return jungle ? "Jungle" : "Desert";
}

void loading::Start() {
  if (SceneObject* panel = tipsPnl.Get()) panel->SetActive(true);
  if (Text* field = tipsTextField.Get(); field && !Tips.empty()) {
    field->text = Tips[static_cast<size_t>(Rng().Range(0, static_cast<int>(Tips.size())))];
  }
  // The index must be set before the routine starts, since the routine uses it after its wait.
  questNo = QuestManager::StoredMissionIndex(missionCount);
  StartRoutine(LoadLevel());
}

void loading::Update() {
  Image* bar = LoadingBar.Get();
  // The test precedes the step, so a fill of 0.85 still rises to 0.95 and then stays.
  if (bar && bar->fillAmount <= 0.9f) bar->fillAmount = bar->fillAmount + kBarStep;
}

Routine loading::LoadLevel() {
  co_await Wait(kDelay);
  SceneManager::Of(GetWorld()).LoadScene(LevelFor(questNo));
}

void loading::Register(TypeBuilder<loading>& t) {
  t.Field("tipsPnl", &loading::tipsPnl)
      .Field("LoadingBar", &loading::LoadingBar)
      .Field("tipsTextField", &loading::tipsTextField)
      .Field("Tips", &loading::Tips)
      .Field("missionCount", &loading::missionCount)
      .Field("questNo", &loading::questNo);
}

PROWL_REGISTER_COMPONENT(loading);

}  // namespace prowl
