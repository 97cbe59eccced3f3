/*
 * Keeps the learned skills and the shortcut slots, and copies the chosen records into the attack
 * controller, which has its own skill array. Learning appends an id to the list and starts the
 * banner routine; assigning, whether from the window, the skill tree or at start, ends in
 * CopyIntoSlot. The window is redrawn on each GUI pass from two page flags: picking a slot stores
 * it in `skillSelect` and turns to the list, and picking a skill there fills that slot and turns
 * back. Opening and closing must stay paired, because the window holds the game's pause in
 * between.
 */
#include "roleplay/SkillWindowC.h"

#include <algorithm>

#include "combat/AttackTriggerC.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/ui/Gui.h"
#include "platform/ui/Sprite.h"
#include "roleplay/SkillDataC.h"
#include "roleplay/WindowPause.h"

namespace prowl {

namespace {

// The picture the immediate-mode buttons draw for a skill's icon sprite.
const Asset* IconOf(const SkillSetting& record) { return record.icon ? record.icon->texture.get() : nullptr; }

// Only the width and height of these two are used; the position comes from `windowRect`.
constexpr Rect kShortcutSize{0.f, 0.f, 360.f, 185.f};
constexpr Rect kListSize{0.f, 0.f, 300.f, 555.f};

}  // namespace

const SkillDataC* SkillWindowC::Database() const { return database ? database->GetComponent<SkillDataC>() : nullptr; }

const SkillSetting& SkillWindowC::Record(int id) const {
  // Stands in when there is no database, so drawing code can use the record without a null test.
  static const SkillSetting nothing;
  const SkillDataC* db = Database();
  return db ? db->Entry(id) : nothing;
}

// The slot keeps its own name, description and button refill time.
void SkillWindowC::CopyIntoSlot(int slot, int skillId) {
  AttackTriggerC* attack = GetComponent<AttackTriggerC>();
  const SkillDataC* db = Database();
  // Both limits matter: `skill` is editable in content and may be shorter or longer than kSlots.
  if (slot < 0 || slot >= kSlots || static_cast<size_t>(slot) >= skill.size()) {
    Log(Object().Path(), ": shortcut slot ", slot, " is outside 0..", kSlots - 1, "; nothing assigned");
    return;
  }
  if (!db) {
    Log(Object().Path(), ": the skill book has no skill database; nothing assigned");
    return;
  }
  if (!db->Has(skillId)) {
    db->Entry(skillId);  // the log line
    // An unknown id empties the slot instead of leaving the old skill there: with a table of three
    // records, id 7 is logged and stored as 0.
    skillId = 0;
  }
  // The book's own slot is set before the controller is looked at, so the choice is kept even if
  // there is no controller or its array is too short.
  skill[static_cast<size_t>(slot)] = skillId;
  if (!attack || static_cast<size_t>(slot) >= attack->skill.size()) return;
  const SkillSetting& from = db->Entry(skillId);
  SkillSetting& to = attack->skill[static_cast<size_t>(slot)];
  // Fields are copied one by one because assigning the whole record would overwrite those the slot
  // keeps.
  to.manaCost = from.manaCost;
  to.skillPrefab = from.skillPrefab;
  to.skillAnimation = from.skillAnimation;
  to.icon = from.icon;
  to.sendMsg = from.sendMsg;
  to.castEffect = from.castEffect;
  to.castTime = from.castTime;
  to.skillDelay = from.skillDelay;
  to.whileAttack = from.whileAttack;
}

void SkillWindowC::AssignSkill(int id, int sk) {
  Log(sk);
  if (sk < 0 || static_cast<size_t>(sk) >= skillListSlot.size()) {
    Log(Object().Path(), ": learned entry ", sk, " is outside the list (", skillListSlot.size(),
        " entries); nothing assigned");
    return;
  }
  // An empty learned entry holds 0, so choosing one clears the slot.
  CopyIntoSlot(id, skillListSlot[static_cast<size_t>(sk)]);
}

void SkillWindowC::AssignSkillByID(int slot, int skillId) { CopyIntoSlot(slot, skillId); }

// Writes each slot's id back to itself; the effect is on the attack controller, which receives the
// records for ids already set in content.
void SkillWindowC::AssignAllSkill() {
  for (int i = 0; i < kSlots && static_cast<size_t>(i) < skill.size(); ++i) CopyIntoSlot(i, skill[i]);
}

void SkillWindowC::AddSkill(int id) {
  // 0 marks an empty entry and so cannot be learned.
  if (id == 0) return;
  if (const SkillDataC* db = Database(); db && !db->Has(id)) {
    db->Entry(id);  // the log line; read as 0, which learns nothing
    return;
  }
  // One scan does both the duplicate test and the search for room, which relies on the list being
  // filled from the front. With {4, 2, 0, ...}, adding 2 stops at the second entry and adding 5
  // fills the third. A full list leaves the loop with nothing learned and no banner.
  for (int& entry : skillListSlot) {
    if (entry == id) return;
    if (entry == 0) {
      entry = id;
      StartRoutine(ShowLearnedBanner(id));
      return;
    }
  }
}

// A second skill learned meanwhile renames the banner; the first routine
// still takes it down.
Routine SkillWindowC::ShowLearnedBanner(int id) {
  showSkillLearned = true;
  showSkillName = Record(id).skillName;
  // Suspends only this routine. If skills are learned at 0 s and 6 s, the first routine hides the
  // banner at 10.5 s, so the second name shows for 4.5 s.
  co_await Wait(kBannerTime);
  showSkillLearned = false;
}

void SkillWindowC::LearnSkillByLevel(int lv) {
  for (const LearnSkillLV& grant : learnSkill) {
    // Grants of lower levels are offered again each time, which catches up on skipped levels;
    // AddSkill ignores the ones already known.
    if (grant.level <= lv) AddSkill(grant.skillId);
  }
}

bool SkillWindowC::HaveSkill(int id) const {
  return std::find(skillListSlot.begin(), skillListSlot.end(), id) != skillListSlot.end();
}

void SkillWindowC::OnOffMenu() {
  // Closing is handled before the pause test, because the open window itself holds the pause and
  // would otherwise block its own closing.
  if (menu) {
    menu = false;
    window_pause::Release(GetWorld());
    return;
  }
  if (window_pause::GamePaused(GetWorld())) return;
  menu = true;
  shortcutPage = true;
  skillListPage = false;
  window_pause::Hold(GetWorld());
  ResetPosition();
}

void SkillWindowC::ResetPosition() {
  // A window dragged to a place still on screen keeps that place when reopened.
  if (window_pause::DraggedOffScreen(windowRect)) windowRect = originalRect;
}

void SkillWindowC::Start() {
  // Taken before the player can drag the window, so it records the position set in content.
  originalRect = windowRect;
  if (autoAssignSkill) AssignAllSkill();
}

void SkillWindowC::Update() {
  if (useLegacyUi && Input::GetKeyDown(KeyCode::K)) OnOffMenu();
}

void SkillWindowC::OnGUI() {
  // Drawn before the menu test, so the banner also appears while the window is closed.
  if (showSkillLearned) {
    GUI::Label({static_cast<float>(Screen::Width() / 2) - 50.f, 85.f, 400.f, 50.f}, "You Learned  " + showSkillName,
               textStyle2);
  }
  if (!menu) return;
  GUI::skin = &skin1;
  // The page is chosen once, as the pass starts: a press that turns the page
  // shows the other one from the next pass.
  if (shortcutPage) {
    // The size is set on every pass because the pages differ in size, while the position returned
    // by the window call carries over from one page to the other.
    windowRect.width = kShortcutSize.width;
    windowRect.height = kShortcutSize.height;
    windowRect = GUI::Window(
        3, windowRect, [this](int) { DrawShortcutPage(); }, "Skill");
  } else if (skillListPage) {
    windowRect.width = kListSize.width;
    windowRect.height = kListSize.height;
    windowRect = GUI::Window(
        3, windowRect, [this](int) { DrawListPage(); }, "Skill");
  }
}

void SkillWindowC::DrawShortcutPage() {
  if (GUI::Button({310.f, 2.f, 30.f, 30.f}, "X")) {
    OnOffMenu();
    // The window has just closed, so the rest of the page is skipped.
    return;
  }
  for (int i = 0; i < kSlots && static_cast<size_t>(i) < skill.size(); ++i) {
    // Slots 0, 1 and 2 land at x = 30, 130 and 230.
    const float x = 30.f + 100.f * static_cast<float>(i);
    if (GUI::Button({x, 45.f, 80.f, 80.f}, GUIContent(IconOf(Record(ShownId(skill[i])))))) {
      skillSelect = i;
      shortcutPage = false;
      skillListPage = true;
    }
    GUI::Label({x + 40.f, 145.f, 20.f, 20.f}, std::to_string(i + 1));
  }
  GUI::DragWindow();
}

void SkillWindowC::DrawListPage() {
  if (GUI::Button({260.f, 2.f, 30.f, 30.f}, "X")) {
    OnOffMenu();
    return;
  }
  // Positions past the end of the learned list draw nothing.
  for (int k = 0; k < kRows && static_cast<size_t>(page + k) < skillListSlot.size() && page + k >= 0; ++k) {
    const SkillSetting& record = Record(ShownId(skillListSlot[static_cast<size_t>(page + k)]));
    const float y = 60.f + 60.f * static_cast<float>(k);
    // The description goes along as the button's tooltip text, which the box near the end of this
    // page displays.
    if (GUI::Button({30.f, y, 50.f, 50.f}, GUIContent(IconOf(record), record.description))) {
      // `k` is a row and `page + k` a list position: on the second page, with page at 8, row 0 is
      // the ninth learned entry.
      AssignSkill(skillSelect, page + k);
      shortcutPage = true;
      skillListPage = false;
    }
    GUI::Label({95.f, y + 15.f, 140.f, 40.f}, record.skillName, textStyle);
    GUI::Label({220.f, y + 15.f, 140.f, 40.f}, "MP : " + std::to_string(record.manaCost), textStyle);
  }
  // The rows above are already drawn, so a new page shows from the next pass.
  if (GUI::Button({220.f, 514.f, 25.f, 30.f}, "1")) page = 0;
  if (GUI::Button({250.f, 514.f, 25.f, 30.f}, "2")) page = pageMultiply;
  GUI::Box({20.f, 20.f, 240.f, 26.f}, GUI::tooltip);
  GUI::DragWindow();
}

// What a slot or entry shows: an id outside the database shows entry 0
// (the assign operations report such ids; drawing does not, every pass).
int SkillWindowC::ShownId(int id) const {
  const SkillDataC* db = Database();
  // Filtering here keeps Record from reaching Entry's log line during drawing.
  return db && db->Has(id) ? id : 0;
}

void SkillWindowC::LearnSkillLV::Register(TypeBuilder<LearnSkillLV>& t) {
  t.Field("level", &LearnSkillLV::level).Field("skillId", &LearnSkillLV::skillId);
}

void SkillWindowC::Register(TypeBuilder<SkillWindowC>& t) {
  using S = SkillWindowC;
  t.Field("database", &S::database)
      .Field("skill", &S::skill)
      .Field("skillListSlot", &S::skillListSlot)
      .Field("learnSkill", &S::learnSkill)
      .Field("menu", &S::menu)
      .Field("shortcutPage", &S::shortcutPage)
      .Field("skillListPage", &S::skillListPage)
      .Field("skillSelect", &S::skillSelect)
      .Field("skin1", &S::skin1)
      .Field("windowRect", &S::windowRect)
      .Field("originalRect", &S::originalRect)
      .Field("textStyle", &S::textStyle)
      .Field("textStyle2", &S::textStyle2)
      .Field("showSkillLearned", &S::showSkillLearned)
      .Field("showSkillName", &S::showSkillName)
      .Field("pageMultiply", &S::pageMultiply)
      .Field("page", &S::page)
      .Field("autoAssignSkill", &S::autoAssignSkill)
      .Field("useLegacyUi", &S::useLegacyUi);
  t.Method("AssignAllSkill", &S::AssignAllSkill).Method("AddSkill", &S::AddSkill);
  t.Method("LearnSkillByLevel", &S::LearnSkillByLevel);
  t.Method("OnOffMenu", &S::OnOffMenu).Method("ResetPosition", &S::ResetPosition);
}

PROWL_REGISTER_COMPONENT(SkillWindowC);

}  // namespace prowl
