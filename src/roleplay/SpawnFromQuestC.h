#pragma once
// A world object that depends on a quest: when it starts (or is told
// "CheckCondition", a giver's message after a take) and the quest is in the
// player's journal with progressAbove <= progress < progressBelow, it spawns
// a copy of `spawnObject` here, shows it, hides it or removes it.

#include "platform/core/Component.h"

namespace prowl {

enum class SpawmQType { Instantiate = 0, Active = 1, Deactivate = 2, Destroy = 3 };
PROWL_ENUM(SpawmQType, {"Instantiate", 0}, {"Active", 1}, {"Deactivate", 2}, {"Destroy", 3})

class SpawnFromQuestC : public Component {
  PROWL_COMPONENT(SpawnFromQuestC, Component)
 public:
  int questId = 1;
  Ref<SceneObject> spawnObject;  // a template or a scene object
  int progressAbove = 0;
  int progressBelow = 9999;
  Ref<SceneObject> player;
  SpawmQType by = SpawmQType::Instantiate;

  void CheckCondition();
  void Spawn();
  void Activate();
  void Deactivate();
  void DeleteObj();

  void Start() override;

  static void Register(TypeBuilder<SpawnFromQuestC>& t);

 private:
  // Whether the quest is in the journal with its progress in the bounds.
  bool ConditionMet();
};

}  // namespace prowl
