#pragma once
// One talk point for a chain of quest givers: E in its volume drives the
// current giver (QuestClientC.ActivateQuest); once that giver's quest is
// finished the next giver takes over. Entering skips givers whose quests the
// player already finished; the chain stays on its last giver.

#include <vector>

#include "platform/core/Component.h"
#include "platform/physics/TriggerOccupants.h"
#include "platform/render/Texture.h"

namespace prowl {

class QuestClientC;

class QuestTriggerC : public Component {
  PROWL_COMPONENT(QuestTriggerC, Component)
 public:
  std::vector<Ref<SceneObject>> questClients = std::vector<Ref<SceneObject>>(2);  // each carries a QuestClientC
  int questStep = 0;                                                              // the current giver
  bool enter = false;
  AssetRef<Texture> button;
  std::string hint;  // drawn over `button` ("E: Talk"); "" none
  Ref<SceneObject> player;
  Ref<SceneObject> questData;  // the current giver's database object

  void Update() override;
  void OnGUI() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

  static void Register(TypeBuilder<QuestTriggerC>& t);

 private:
  QuestClientC* Giver(int step) const;
  bool Finished(const QuestClientC& giver) const;
  int LastStep() const { return static_cast<int>(questClients.size()) - 1; }

  TriggerOccupants inside_;
};

}  // namespace prowl
