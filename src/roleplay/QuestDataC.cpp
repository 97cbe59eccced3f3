/*
 * Looks quests up by index and pays out their rewards. Entry always answers with a valid
 * reference, falling back to entry 0, so QuestClear can pay without checking the id first. Cash
 * and experience go to separate components, searched from the player object up through its
 * parents, and either may be absent.
 */
#include "roleplay/QuestDataC.h"

#include "combat/StatusC.h"
#include "platform/core/Log.h"
#include "platform/core/Math.h"
#include "platform/core/SceneObject.h"
#include "roleplay/InventoryC.h"

namespace prowl {

const QuestDataC::Quest& QuestDataC::Entry(int id) const {
  if (Has(id)) return questData[static_cast<size_t>(id)];
  Log(Object().Path(), ": quest id ", id, " is outside its table (", questData.size(), " entries); read as 0");
  // Static because Entry returns a reference. The rewards are zeroed since a default Quest would
  // pay 100 cash and 100 experience.
  static const Quest nothing = [] {
    Quest none;
    none.rewardCash = none.rewardExp = 0;
    return none;
  }();
  return questData.empty() ? nothing : questData.front();
}

void QuestDataC::QuestClear(int id, SceneObject& player) const {
  const Quest& quest = Entry(id);
  InventoryC* inventory = player.GetComponentInParent<InventoryC>();
  if (inventory) inventory->cash = AddSaturated(inventory->cash, quest.rewardCash);
  if (StatusC* status = player.GetComponentInParent<StatusC>()) status->gainEXP(quest.rewardExp);
  // Without an inventory the experience above is still paid; only cash, items and pieces are
  // skipped.
  if (!inventory) return;
  for (int item : quest.rewardItemID) inventory->AddItem(item, 1);
  for (int piece : quest.rewardEquipmentID) inventory->AddEquipment(piece);
}

void QuestDataC::Quest::Register(TypeBuilder<Quest>& t) {
  t.Field("questName", &Quest::questName)
      .Field("icon", &Quest::icon)
      .Field("description", &Quest::description)
      .Field("finishProgress", &Quest::finishProgress)
      .Field("rewardCash", &Quest::rewardCash)
      .Field("rewardExp", &Quest::rewardExp)
      .Field("rewardItemID", &Quest::rewardItemID)
      .Field("rewardEquipmentID", &Quest::rewardEquipmentID);
}

void QuestDataC::Register(TypeBuilder<QuestDataC>& t) { t.Field("questData", &QuestDataC::questData); }

PROWL_REGISTER_COMPONENT(QuestDataC);

}  // namespace prowl
