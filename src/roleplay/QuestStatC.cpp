/*
 * Keeps two tables that work together: questSlot lists the accepted quest ids, and questProgress
 * counts steps under the id itself, so a count outlives its slot. AddQuest fills a slot, Progress
 * raises the count, and Clear or a cancelled row empties the slot again. Both removals end in
 * SortQuest because AddQuest relies on the ids being packed to the front. The log window takes the
 * game pause on opening and gives it back on closing.
 */
#include "roleplay/QuestStatC.h"

#include <algorithm>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/Math.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/ui/Gui.h"
#include "roleplay/QuestDataC.h"
#include "roleplay/WindowPause.h"

namespace prowl {

const QuestDataC* QuestStatC::Database() const {
  return questDataBase ? questDataBase->GetComponent<QuestDataC>() : nullptr;
}

bool QuestStatC::InProgressTable(int id) const { return id >= 0 && static_cast<size_t>(id) < questProgress.size(); }

int QuestStatC::ProgressOf(int id) const { return InProgressTable(id) ? questProgress[static_cast<size_t>(id)] : 0; }

int QuestStatC::SlotOf(int id) const {
  // Empty slots hold 0, so a search for 0 would pass a free slot off as a quest.
  if (id == 0) return -1;
  const auto found = std::find(questSlot.begin(), questSlot.end(), id);
  return found == questSlot.end() ? -1 : static_cast<int>(found - questSlot.begin());
}

bool QuestStatC::AddQuest(int id) {
  if (id == 0 || !InProgressTable(id)) {
    Log(Object().Path(), ": quest id ", id, " is outside the progress table (", questProgress.size(),
        " entries); not taken");
    return false;
  }
  // One pass serves both checks: with the ids packed to the front, a duplicate is met before the
  // first empty slot. A gap ahead of it would let the quest in twice.
  for (int& entry : questSlot) {
    if (entry == id) {
      Log("You Already Accept this Quest");
      return false;
    }
    if (entry == 0) {
      entry = id;
      return false;
    }
  }
  Log("Full");
  return true;
}

bool QuestStatC::Progress(int id) {
  const int slot = SlotOf(id);
  if (slot < 0) return false;
  const QuestDataC* db = Database();
  if (!db || !InProgressTable(id)) {
    Log(Object().Path(), ": quest ", id, " has no database entry or progress place; no progress");
    return false;
  }
  Log("Quest Slot =", slot);
  int& progress = questProgress[static_cast<size_t>(id)];
  // Steps stop at finishProgress, so stepping alone cannot reach the finished mark 9 above it.
  if (progress >= db->Entry(id).finishProgress) return false;
  ++progress;
  return true;
}

bool QuestStatC::CheckQuestSlot(int id) const { return SlotOf(id) >= 0; }

int QuestStatC::CheckQuestProgress(int id) const { return CheckQuestSlot(id) ? ProgressOf(id) : 0; }

void QuestStatC::Clear(int id) {
  const int slot = SlotOf(id);
  if (slot < 0) return;
  if (InProgressTable(id)) {
    int& progress = questProgress[static_cast<size_t>(id)];
    // With finishProgress 5, a count of 5 becomes 15 and passes the finished mark of 14.
    progress = AddSaturated(progress, kClearBonus);
  }
  questSlot[static_cast<size_t>(slot)] = 0;
  SortQuest();
  Log("Quest Slot =", slot);
}

// Each empty slot takes the next filled one behind it, so the order of acceptance stays: 0, 3, 0,
// 7, 0 becomes 3, 7, 0, 0, 0.
void QuestStatC::SortQuest() {
  for (size_t i = 0; i < questSlot.size(); ++i) {
    if (questSlot[i] != 0) continue;
    for (size_t later = i + 1; later < questSlot.size(); ++later) {
      if (questSlot[later] > 0) {
        questSlot[i] = questSlot[later];
        questSlot[later] = 0;
        break;
      }
    }
  }
}

void QuestStatC::OnOffMenu() {
  if (menu) {
    menu = false;
    window_pause::Release(GetWorld());
    return;
  }
  // The log does not open over a game that is already paused, so Hold is taken only together with
  // menu and the branch above gives it back.
  if (window_pause::GamePaused(GetWorld())) return;
  menu = true;
  window_pause::Hold(GetWorld());
}

// A short progress table (an older save, content) grows to the database's
// length; the values it holds are kept.
void QuestStatC::Start() {
  const QuestDataC* db = Database();
  if (db && questProgress.size() < db->questData.size()) questProgress.resize(db->questData.size(), 0);
}

void QuestStatC::Update() {
  if (Input::GetKeyDown(KeyCode::Q)) OnOffMenu();
}

void QuestStatC::CancelRow(int row) {
  const int id = questSlot[static_cast<size_t>(row)];
  // Unlike Clear, cancelling drops the count to 0, so the quest starts over when it is taken
  // again.
  if (InProgressTable(id)) questProgress[static_cast<size_t>(id)] = 0;
  questSlot[static_cast<size_t>(row)] = 0;
  SortQuest();
}

void QuestStatC::OnGUI() {
  if (!menu) return;
  GUI::skin = &skin;
  GUI::Box({260.f, 140.f, 280.f, 385.f}, "Quest Log");
  if (GUI::Button({490.f, 142.f, 30.f, 30.f}, "X")) {
    OnOffMenu();
    return;
  }
  const QuestDataC* db = Database();
  for (int j = 0; j < kLogRows && static_cast<size_t>(j) < questSlot.size(); ++j) {
    const int id = questSlot[static_cast<size_t>(j)];
    if (id <= 0) continue;
    const float y = 60.f * static_cast<float>(j);
    // Has is asked first because Entry would log an unknown id on each GUI pass; such a quest
    // shows no name and "?" as its goal.
    const bool known = db && db->Has(id);
    const QuestDataC::Quest* quest = known ? &db->questData[static_cast<size_t>(id)] : nullptr;
    GUI::Label({275.f, 185.f + y, 280.f, 40.f}, quest ? quest->questName : std::string());
    const std::string finish = quest ? std::to_string(quest->finishProgress) : std::string("?");
    GUI::Label({275.f, 210.f + y, 280.f, 40.f}, (quest ? quest->description : std::string()) + " (" +
                                                    std::to_string(ProgressOf(id)) + " / " + finish + ")");
    if (GUI::Button({450.f, 195.f + y, 64.f, 32.f}, "Cancel")) CancelRow(j);
  }
}

void QuestStatC::Register(TypeBuilder<QuestStatC>& t) {
  t.Field("questDataBase", &QuestStatC::questDataBase)
      .Field("questProgress", &QuestStatC::questProgress)
      .Field("questSlot", &QuestStatC::questSlot)
      .Field("menu", &QuestStatC::menu)
      .Field("skin", &QuestStatC::skin);
  t.Method("AddQuest", &QuestStatC::AddQuest).Method("Progress", &QuestStatC::Progress);
  t.Method("Clear", &QuestStatC::Clear).Method("SortQuest", &QuestStatC::SortQuest);
  t.Method("OnOffMenu", &QuestStatC::OnOffMenu);
}

PROWL_REGISTER_COMPONENT(QuestStatC);

}  // namespace prowl
