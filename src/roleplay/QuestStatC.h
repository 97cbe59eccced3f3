#pragma once
// The player's quest journal: the ids of up to five accepted quests, packed
// to the front, and the progress of every quest by id (kept after a quest
// leaves the journal; a finished quest holds at least its finishProgress
// + 10). Its quest log (key Q) lists the journal with each quest's progress
// and a "Cancel" per row, and pauses the game while open. Rectangles in
// docs/roleplay-windows.md.

#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/GuiStyle.h"

namespace prowl {

class QuestDataC;

class QuestStatC : public Component {
  PROWL_COMPONENT(QuestStatC, Component)
 public:
  static constexpr int kLogRows = 5;
  static constexpr int kFinishedMargin = 9;  // progress ≥ finishProgress + 9 reads "finished"
  static constexpr int kClearBonus = 10;     // added to the progress when a quest is finished

  Ref<SceneObject> questDataBase;                           // carries QuestDataC
  std::vector<int> questProgress = std::vector<int>(20);    // by quest id
  std::vector<int> questSlot = std::vector<int>(kLogRows);  // accepted ids; 0 empty
  bool menu = false;
  GUISkin skin;

  // Answers "full": true only when the journal had no room (logs "Full").
  bool AddQuest(int id);
  // Raises the progress of quest `id` in the journal by 1 up to its finishProgress; true when raised.
  bool Progress(int id);
  bool CheckQuestSlot(int id) const;
  // The progress of a quest in the journal; 0 for one that is not (or no longer) there.
  int CheckQuestProgress(int id) const;
  // Finishes quest `id`: progress + 10, out of the journal.
  void Clear(int id);
  void SortQuest();
  void OnOffMenu();

  const QuestDataC* Database() const;
  // The stored progress of an id (0 outside the table).
  int ProgressOf(int id) const;

  void Start() override;
  void Update() override;
  void OnGUI() override;

  static void Register(TypeBuilder<QuestStatC>& t);

 private:
  int SlotOf(int id) const;  // the journal entry holding `id`, or -1
  bool InProgressTable(int id) const;
  void CancelRow(int row);
};

}  // namespace prowl
