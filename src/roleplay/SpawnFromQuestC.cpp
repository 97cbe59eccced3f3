/*
 * Acts on one object if the player's quest progress lies in a given range. The condition is tested
 * at start and again when one of the methods is called; nothing here watches the journal, so later
 * progress has no effect by itself. Each action makes the test on its own, so calling one directly
 * is still conditional.
 */
#include "roleplay/SpawnFromQuestC.h"

#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "roleplay/QuestStatC.h"

namespace prowl {

void SpawnFromQuestC::Start() { CheckCondition(); }

void SpawnFromQuestC::CheckCondition() {
  switch (by) {
    case SpawmQType::Instantiate: Spawn(); break;
    case SpawmQType::Active: Activate(); break;
    case SpawmQType::Deactivate: Deactivate(); break;
    case SpawmQType::Destroy: DeleteObj(); break;
  }
}

bool SpawnFromQuestC::ConditionMet() {
  // Searched afresh for each test, replacing any earlier reference.
  player = Ref<SceneObject>(GetWorld().FindWithTag("Player"));
  const QuestStatC* journal = player ? player->GetComponentInParent<QuestStatC>() : nullptr;
  // Progress is read only for a quest found in the journal.
  if (!journal || !journal->CheckQuestSlot(questId)) return false;
  const int progress = journal->CheckQuestProgress(questId);
  // The lower bound is included and the upper is not: with 2 and 5, progress 2, 3 and 4 pass.
  return progressAbove <= progress && progress < progressBelow;
}

// The copy keeps the template's name.
void SpawnFromQuestC::Spawn() {
  if (!spawnObject || !ConditionMet()) return;
  const Transform& here = GetTransform();
  GetWorld().Instantiate(*spawnObject, here.Position(), here.Rotation());
}

void SpawnFromQuestC::Activate() {
  if (spawnObject && ConditionMet()) spawnObject->SetActive(true);
}

void SpawnFromQuestC::Deactivate() {
  if (spawnObject && ConditionMet()) spawnObject->SetActive(false);
}

void SpawnFromQuestC::DeleteObj() {
  // Removes the referenced object itself, not copies made by Spawn.
  if (spawnObject && ConditionMet()) GetWorld().Destroy(*spawnObject);
}

void SpawnFromQuestC::Register(TypeBuilder<SpawnFromQuestC>& t) {
  t.Field("questId", &SpawnFromQuestC::questId)
      .Field("spawnObject", &SpawnFromQuestC::spawnObject)
      .Field("progressAbove", &SpawnFromQuestC::progressAbove)
      .Field("progressBelow", &SpawnFromQuestC::progressBelow)
      .Field("player", &SpawnFromQuestC::player)
      .Field("by", &SpawnFromQuestC::by);
  t.Method("CheckCondition", &SpawnFromQuestC::CheckCondition).Method("Spawn", &SpawnFromQuestC::Spawn);
  t.Method("Activate", &SpawnFromQuestC::Activate).Method("Deactivate", &SpawnFromQuestC::Deactivate);
  t.Method("DeleteObj", &SpawnFromQuestC::DeleteObj);
}

PROWL_REGISTER_COMPONENT(SpawnFromQuestC);

}  // namespace prowl
