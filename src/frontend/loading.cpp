/*
 * Runs the loading scene on two independent tracks: Start picks the tip and the mission and
 * launches the LoadLevel routine, while Update moves the bar by frames alone. The bar therefore
 * measures no real loading progress.
 */
#include "frontend/loading.h"

#include "game/MissionTable.h"
#include "missions/QuestManager.h"
#include "platform/core/SceneObject.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace prowl {

void loading::Start() {
  if (SceneObject* panel = tipsPnl.Get()) panel->SetActive(true);
  // With no tips the field keeps the text it already has.
  if (Text* field = tipsTextField.Get(); field && !Tips.empty()) {
    field->text = Tips[static_cast<size_t>(Rng().Range(0, static_cast<int>(Tips.size())))];
  }
  questNo = QuestManager::StoredMissionIndex(Prefs::Of(GetWorld()), MissionTable::Of(GetWorld()).Count());
  StartRoutine(LoadLevel());
}

void loading::Update() {
  Image* bar = LoadingBar.Get();
  // The test comes before the step, so the fill can pass 0.9: 0.85 becomes 0.95 and then stays.
  if (bar && bar->fillAmount <= 0.9f) bar->fillAmount = bar->fillAmount + kBarStep;
}

Routine loading::LoadLevel() {
  co_await Wait(kDelay);
  SceneManager::Of(GetWorld()).LoadScene(MissionTable::Of(GetWorld()).Rules(questNo).scene);
}

void loading::Register(TypeBuilder<loading>& t) {
  t.Field("tipsPnl", &loading::tipsPnl)
      .Field("LoadingBar", &loading::LoadingBar)
      .Field("tipsTextField", &loading::tipsTextField)
      .Field("Tips", &loading::Tips)
      .Field("questNo", &loading::questNo);
}

PROWL_REGISTER_COMPONENT(loading);

}  // namespace prowl
