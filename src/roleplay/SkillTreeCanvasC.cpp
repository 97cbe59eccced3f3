/*
 * Runs the skill tree on top of the player's skill book and status, which hold the real state:
 * learned ids, level and points. A click either buys an entry or, if it is already learned, opens
 * the pop-up that assigns it to a shortcut slot. After a purchase the flags are recomputed from
 * the book first and the button icons redrawn second, since the icons read those flags. Opening
 * the tree runs the same two steps, to catch levels and skills gained while it was hidden.
 */
#include "roleplay/SkillTreeCanvasC.h"

#include <algorithm>

#include "combat/StatusC.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "roleplay/SkillButtonCanvasC.h"
#include "roleplay/SkillWindowC.h"
#include "roleplay/WindowPause.h"

namespace prowl {

namespace {

// Depth-first walk that includes the starting node, so buttons may sit at any depth below the
// tree.
void UpdateButtonsBelow(const Transform& node) {
  for (SkillButtonCanvasC* button : node.Object().GetComponents<SkillButtonCanvasC>()) button->UpdateIcon();
  for (const Transform* child : node.Children()) UpdateButtonsBelow(*child);
}

}  // namespace

// A level whose spawner brings the player in has no player to name.
void SkillTreeCanvasC::FindPlayer() {
  if (!player) player = Ref<SceneObject>(GetWorld().FindWithTag("Player"));
}

// Looked up on each call, and null without a player or without the component; callers test for
// that.
SkillWindowC* SkillTreeCanvasC::Book() const { return player ? player->GetComponent<SkillWindowC>() : nullptr; }

StatusC* SkillTreeCanvasC::Status() const { return player ? player->GetComponent<StatusC>() : nullptr; }

bool SkillTreeCanvasC::HasEntry(int buttonId) const {
  if (buttonId >= 0 && static_cast<size_t>(buttonId) < skillSlots.size()) return true;
  Log(Object().Path(), ": tree entry ", buttonId, " is outside the tree (", skillSlots.size(), " entries); ignored");
  return false;
}

void SkillTreeCanvasC::Start() {
  FindPlayer();
  CheckUnlockSkill();
  UpdateSkillButton();
}

void SkillTreeCanvasC::Update() {
  // Points can also change outside the tree, so the label is rewritten every frame.
  const StatusC* status = Status();
  if (status && skillPointText) skillPointText->text = std::to_string(status->skillPoint);
}

void SkillTreeCanvasC::CheckLearnedSkill() {
  const SkillWindowC* book = Book();
  if (!book) return;
  for (SkillSlot& entry : skillSlots) {
    // Entries with id 0 are skipped because HaveSkill(0) is true while the book has an empty
    // entry, which would mark them learned.
    if (entry.skillId > 0) entry.learned = book->HaveSkill(entry.skillId);
  }
}

// Only ever clears `locked`; an entry once opened stays open even if its conditions stop holding.
// Without a player's book and status nothing changes.
void SkillTreeCanvasC::CheckUnlockSkill() {
  const SkillWindowC* book = Book();
  const StatusC* status = Status();
  if (!book || !status) return;
  CheckLearnedSkill();
  for (SkillSlot& entry : skillSlots) {
    const auto known = std::count_if(entry.unlockConditionId.begin(), entry.unlockConditionId.end(),
                                     [book](int id) { return book->HaveSkill(id); });
    // Every listed prerequisite must be known: with conditions {1, 2} and only skill 1 learned,
    // known is 1 against 2 and the entry stays locked. An empty list gives 0 >= 0, so the level
    // alone decides.
    if (entry.unlockLevel <= status->level && static_cast<size_t>(known) >= entry.unlockConditionId.size()) {
      entry.locked = false;
    }
  }
}

void SkillTreeCanvasC::UpdateSkillButton() { UpdateButtonsBelow(GetTransform()); }

void SkillTreeCanvasC::ButtonSkillClick(int buttonId) {
  if (!Book() || !HasEntry(buttonId)) return;
  const SkillSlot& entry = skillSlots[static_cast<size_t>(buttonId)];
  if (entry.locked) return;
  if (entry.learned) {
    // Remembered for SetSlot, which receives only the slot number from the pop-up.
    buttonSelect = buttonId;
    ShowShortcutSetting();
    return;
  }
  LearnSkill(buttonId);
}

// A book with no room for the skill takes no points: the skill could not be
// learned (a skill already in the book still costs its points).
void SkillTreeCanvasC::LearnSkill(int buttonId) {
  SkillWindowC* book = Book();
  StatusC* status = Status();
  if (!book || !status || !HasEntry(buttonId)) return;
  const SkillSlot& entry = skillSlots[static_cast<size_t>(buttonId)];
  // HaveSkill(0) asks whether the book still has an empty entry.
  if (!book->HaveSkill(entry.skillId) && !book->HaveSkill(0)) {
    Log("Skill list full");
    return;
  }
  // Having exactly the cost is enough: 2 points buy a 2-point entry and leave 0.
  if (entry.skPointUse > status->skillPoint) {
    Log("Not enough Skill Point");
    return;
  }
  status->skillPoint -= entry.skPointUse;
  // AddSkill returns no result, so the room and point tests have to come before the payment.
  book->AddSkill(entry.skillId);
  // The new skill may be a prerequisite of other entries, so the whole tree is rechecked, not just
  // this entry.
  CheckUnlockSkill();
  UpdateSkillButton();
}

void SkillTreeCanvasC::ShowShortcutSetting() {
  if (!shortcutPanel) return;
  if (RectTransform* place = shortcutPanel->GetComponent<RectTransform>()) place->position = Input::PointerInCanvas();
  shortcutPanel->SetActive(true);
}

void SkillTreeCanvasC::SetSlot(int slot) {
  // The pop-up closes first, so it goes away even when nothing can be assigned.
  if (shortcutPanel) shortcutPanel->SetActive(false);
  SkillWindowC* book = Book();
  if (!book || !HasEntry(buttonSelect)) return;
  book->AssignSkillByID(slot, skillSlots[static_cast<size_t>(buttonSelect)].skillId);
}

void SkillTreeCanvasC::OpenMenu() {
  // Tested before anything is shown, so the tree does not open over another window that holds the
  // pause.
  if (window_pause::GamePaused(GetWorld())) return;
  FindPlayer();
  Object().SetActive(true);
  window_pause::Hold(GetWorld());
  CheckUnlockSkill();
  UpdateSkillButton();
}

void SkillTreeCanvasC::CloseMenu() {
  // Gives back the hold taken by OpenMenu, so it belongs after an opening that went through.
  window_pause::Release(GetWorld());
  Object().SetActive(false);
}

void SkillTreeCanvasC::SkillSlot::Register(TypeBuilder<SkillSlot>& t) {
  t.Field("skillName", &SkillSlot::skillName)
      .Field("skillId", &SkillSlot::skillId)
      .Field("unlockConditionId", &SkillSlot::unlockConditionId)
      .Field("unlockLevel", &SkillSlot::unlockLevel)
      .Field("skPointUse", &SkillSlot::skPointUse)
      .Field("learned", &SkillSlot::learned)
      .Field("locked", &SkillSlot::locked);
}

void SkillTreeCanvasC::Register(TypeBuilder<SkillTreeCanvasC>& t) {
  using S = SkillTreeCanvasC;
  t.Field("skillSlots", &S::skillSlots)
      .Field("skillPointText", &S::skillPointText)
      .Field("shortcutPanel", &S::shortcutPanel)
      .Field("player", &S::player)
      .Field("buttonSelect", &S::buttonSelect);
  t.Method("ButtonSkillClick", &S::ButtonSkillClick).Method("LearnSkill", &S::LearnSkill);
  t.Method("ShowShortcutSetting", &S::ShowShortcutSetting).Method("SetSlot", &S::SetSlot);
  t.Method("CheckLearnedSkill", &S::CheckLearnedSkill).Method("CheckUnlockSkill", &S::CheckUnlockSkill);
  t.Method("UpdateSkillButton", &S::UpdateSkillButton).Method("OpenMenu", &S::OpenMenu);
  t.Method("CloseMenu", &S::CloseMenu);
}

PROWL_REGISTER_COMPONENT(SkillTreeCanvasC);

}  // namespace prowl
