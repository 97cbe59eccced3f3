/*
 * Passes the player's key presses to the quest giver at questStep and moves that index forward as
 * quests get finished. Entering skips givers whose stored progress reads finished and readies the
 * one it stops at; Update then sends E to it through ActivateQuest. When that call answers true,
 * the next giver is readied at once. The enter flag here gates both the key and the hint, while
 * each giver's own enter and s are set at the handover.
 */
#include "roleplay/QuestTriggerC.h"

#include "game/SharedWorldValues.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "roleplay/DialogueC.h"
#include "roleplay/QuestClientC.h"
#include "roleplay/QuestDataC.h"
#include "roleplay/QuestStatC.h"
#include "roleplay/StationHint.h"

namespace prowl {

QuestClientC* QuestTriggerC::Giver(int step) const {
  // With an empty list LastStep is -1, so step 0 already counts as out of range.
  if (step < 0 || step > LastStep() || !questClients[static_cast<size_t>(step)]) return nullptr;
  return questClients[static_cast<size_t>(step)]->GetComponent<QuestClientC>();
}

// By the stored progress: a finished quest is no longer in the journal.
bool QuestTriggerC::Finished(const QuestClientC& giver) const {
  const QuestStatC* journal = player ? player->GetComponentInParent<QuestStatC>() : nullptr;
  const QuestDataC* db = giver.Database();
  // Clear adds 10 and the margin is 9, so a quest cleared at its full count reads finished, while
  // one at that count but not yet handed in does not.
  return journal && db &&
         journal->ProgressOf(giver.questId) >= db->Entry(giver.questId).finishProgress + QuestStatC::kFinishedMargin;
}

void QuestTriggerC::OnTriggerEnter(Collider& other) {
  if (!other.CompareTag("Player")) return;
  SceneObject* entered = inside_.Enter(other);
  if (!entered) return;
  // Set before the skipping loop, since Finished reads the journal through it.
  player = Ref<SceneObject>(*entered);
  while (questStep < LastStep() && Giver(questStep) && Finished(*Giver(questStep))) ++questStep;
  QuestClientC* giver = Giver(questStep);
  if (!giver) {
    Log(Object().Path(), ": chain step ", questStep, " has no quest giver");
    return;
  }
  questData = giver->questData;
  giver->s = 0;
  giver->enter = true;
  enter = true;
}

void QuestTriggerC::OnTriggerExit(Collider& other) {
  if (!other.CompareTag("Player") || !inside_.Exit(other)) return;
  if (QuestClientC* giver = Giver(questStep)) {
    giver->s = 0;
    giver->enter = false;
  }
  enter = false;
}

void QuestTriggerC::Update() {
  if (!enter || !player || !Input::GetKeyDown(KeyCode::E)) return;
  QuestClientC* giver = Giver(questStep);
  if (!giver || !giver->ActivateQuest(*player)) return;
  giver->enter = false;
  // On the last giver the chain's own enter stays true, so later presses still reach it.
  if (questStep >= LastStep()) return;
  ++questStep;
  if (QuestClientC* next = Giver(questStep)) {
    questData = next->questData;
    // The next giver is only readied here; its first ActivateQuest comes with another press of E.
    next->s = 0;
    next->enter = true;
  }
}

void QuestTriggerC::OnGUI() {
  const SharedWorldValues& shared = SharedWorldValues::Of(GetWorld());
  const QuestClientC* giver = Giver(questStep);
  const DialogueC* talk = giver ? giver->GetComponent<DialogueC>() : nullptr;
  // The hint makes way for the current giver's talk box.
  if (talk && talk->showGui) return;
  if (player && enter && !shared.interacting && !shared.freezeAll) DrawStationHint(button.Get(), hint);
}

void QuestTriggerC::Register(TypeBuilder<QuestTriggerC>& t) {
  t.Field("questClients", &QuestTriggerC::questClients)
      .Field("questStep", &QuestTriggerC::questStep)
      .Field("enter", &QuestTriggerC::enter)
      .Field("button", &QuestTriggerC::button)
      .Field("hint", &QuestTriggerC::hint)
      .Field("player", &QuestTriggerC::player)
      .Field("questData", &QuestTriggerC::questData);
}

PROWL_REGISTER_COMPONENT(QuestTriggerC);

}  // namespace prowl
