// The skill book, its banner and window, and the skill tree.

#include <gtest/gtest.h>

#include "RoleplayFixture.h"
#include "platform/core/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "roleplay/SkillButtonCanvasC.h"
#include "roleplay/SkillDataC.h"
#include "roleplay/SkillTreeCanvasC.h"
#include "roleplay/SkillWindowC.h"

namespace prowl::test {
namespace {

// Builds a ten-record skill table and a player whose skill book reads from it, then checks how
// skills move from the table to the learned list and on to the attack slots. Learning writes an id
// into the sixteen-entry list; assigning copies a table record into one of three shortcut slots
// and notes its id. Later fixtures add the immediate-mode window and a skill tree, which reach the
// same book by clicks and purchases. The tests share the world's time scale, which the window and
// the tree set to zero while open, so a zero found on opening means that something else holds the
// game.
class Skills : public RoleplayTest {
 protected:
  Skills() {
    SceneObject& data = world.CreateObject("SkillDatabase");
    skills = &data.AddComponent<SkillDataC>();
    // Field values derive from the id, so a copied value tells which record it came from: record 4
    // has mana cost 20, cast time 0.4 and skill delay 0.8.
    skills->skill.assign(10, {});
    for (int id = 0; id < 10; ++id) {
      SkillSetting& record = skills->skill[static_cast<size_t>(id)];
      record.skillName = id == 0 ? "" : "Skill" + std::to_string(id);
      record.description = "about " + std::to_string(id);
      record.manaCost = 5 * id;
      record.castTime = 0.1f * static_cast<float>(id);
      record.skillDelay = 0.2f * static_cast<float>(id);
      record.attackButtonDelay = 100.f + static_cast<float>(id);
      record.sendMsg = "Cast" + std::to_string(id);
      record.whileAttack = id % 2 ? whileAtk::WalkFree : whileAtk::MeleeFwd;
      record.icon = std::make_shared<Sprite>();
      record.skillAnimation = std::make_shared<AnimationClip>();
      // Record 0 gets no prefab or effect. Id 0 marks an empty entry, and the tests recognise a
      // slot filled from it by its null prefab.
      if (id > 0) {
        record.skillPrefab = Ref<SceneObject>(world.CreateObject("Carrier" + std::to_string(id)));
        record.castEffect = Ref<SceneObject>(world.CreateObject("Effect" + std::to_string(id)));
      }
    }
    book = &player->AddComponent<SkillWindowC>();
    book->database = Ref<SceneObject>(data);
    book->skillListSlot.assign(16, 0);
    // Runs the book's start before a test body begins, so settings that are read only at start
    // have to go on a new object.
    Step();
  }
  // Replaces the whole learned list. Short lists are padded with zeros to the book's present size,
  // so Learned({7}) gives 7 followed by fifteen empty entries.
  void Learned(std::vector<int> ids) {
    ids.resize(book->skillListSlot.size(), 0);
    book->skillListSlot = ids;
  }

  SkillDataC* skills = nullptr;
  SkillWindowC* book = nullptr;
};

TEST_F(Skills, LearningTakesTheFirstEmptyEntryUnlessAnEarlierOneHoldsTheSkill) {
  struct Case {
    std::vector<int> before;
    int id;
    std::vector<int> after;
    bool banner;
  };
  const Case cases[] = {
      {{3, 0, 5}, 5, {3, 5, 5}, true},  // the walk stops at the empty entry before the later 5
      {{3, 5, 0}, 5, {3, 5, 0}, false},
      {{3, 0, 0}, 0, {3, 0, 0}, false},
      {{1, 2, 3, 4, 5, 6, 7, 8, 9, 1, 2, 3, 4, 5, 6, 7}, 8, {1, 2, 3, 4, 5, 6, 7, 8, 9, 1, 2, 3, 4, 5, 6, 7}, false},
      {std::vector<int>(16, 1), 9, std::vector<int>(16, 1), false},  // full
  };
  for (const Case& c : cases) {
    Learned(c.before);
    // An earlier case may have raised the flag; without this reset, a case that expects no banner
    // would see the old one.
    book->showSkillLearned = false;
    book->AddSkill(c.id);
    std::vector<int> expected = c.after;
    expected.resize(16, 0);
    EXPECT_EQ(book->skillListSlot, expected) << c.id;
    EXPECT_EQ(book->showSkillLearned, c.banner) << c.id;
  }
  LogCapture log;
  // Entry 1 is free, so only the table's range (ids 0 to 9) can keep 42 out of the list.
  Learned({3});
  book->AddSkill(42);
  EXPECT_EQ(book->skillListSlot[1], 0);
  EXPECT_TRUE(log.Contains("skill id 42 is outside its table"));
}

TEST_F(Skills, AssigningCopiesNineFieldsAndKeepsTheSlotsOwnNameDescriptionAndRefill) {
  SkillSetting& slot = attack->skill[1];
  // These three values differ from record 4's, so an assignment that overwrote them would show up
  // below.
  slot.skillName = "Mine";
  slot.description = "my own";
  slot.attackButtonDelay = 7.f;
  book->AssignSkillByID(1, 4);
  const SkillSetting& from = skills->skill[4];
  EXPECT_EQ(slot.manaCost, 20);
  EXPECT_EQ(slot.skillPrefab, from.skillPrefab);
  EXPECT_EQ(slot.skillAnimation.Get(), from.skillAnimation.Get());
  EXPECT_EQ(slot.icon.Get(), from.icon.Get());
  EXPECT_EQ(slot.sendMsg, "Cast4");
  EXPECT_EQ(slot.castEffect, from.castEffect);
  EXPECT_FLOAT_EQ(slot.castTime, 0.4f);
  EXPECT_FLOAT_EQ(slot.skillDelay, 0.8f);
  EXPECT_EQ(slot.whileAttack, whileAtk::MeleeFwd);
  EXPECT_EQ(slot.skillName, "Mine");
  EXPECT_EQ(slot.description, "my own");
  EXPECT_FLOAT_EQ(slot.attackButtonDelay, 7.f);
  // The book keeps the assigned id at the index of the shortcut slot: slot 1 now holds 4 and its
  // neighbours stay empty.
  EXPECT_EQ(book->skill, (std::vector<int>{0, 4, 0}));

  // An empty learned entry copies entry 0: the slot can no longer be cast.
  Learned({4, 0});
  // The second argument here is an index into the learned list, not a skill id as in
  // AssignSkillByID. Entry 1 holds 0, so record 0 is what gets copied.
  book->AssignSkill(1, 1);
  EXPECT_FALSE(slot.skillPrefab);
  EXPECT_EQ(slot.manaCost, 0);
  EXPECT_EQ(book->skill[1], 0);

  LogCapture log;
  // A rejected id must leave the slot's noted id as it was, here the 0 from the assignment before.
  book->AssignSkillByID(1, 99);
  EXPECT_EQ(book->skill[1], 0);
  EXPECT_TRUE(log.Contains("skill id 99 is outside its table"));
  // Each call breaks one bound by one: slot 3 with slots 0 to 2, then entry 16 with entries 0 to
  // 15. The other argument is valid, so the log message names the real cause.
  book->AssignSkillByID(3, 4);
  book->AssignSkill(0, 16);
  EXPECT_EQ(book->skill, (std::vector<int>{0, 0, 0}));
  EXPECT_TRUE(log.Contains("shortcut slot 3 is outside"));
  EXPECT_TRUE(log.Contains("learned entry 16 is outside"));
}

TEST_F(Skills, AutoAssignFillsTheSlotsAtStart) {
  // The fixture's book has already started, so a second object is needed whose flag and ids are in
  // place before its first step.
  SceneObject& other = world.CreateObject("Other");
  auto& otherAttack = other.AddComponent<AttackTriggerC>();
  auto& otherBook = other.AddComponent<SkillWindowC>();
  otherBook.database = book->database;
  otherBook.skill = {2, 0, 5};
  otherBook.autoAssignSkill = true;
  Step();
  // Mana cost is five times the id, so ids 2 and 5 give 10 and 25. The middle id is 0, which
  // leaves slot 1 without a prefab.
  EXPECT_EQ(otherAttack.skill[0].manaCost, 10);
  EXPECT_FALSE(otherAttack.skill[1].skillPrefab);
  EXPECT_EQ(otherAttack.skill[2].manaCost, 25);
}

TEST_F(Skills, TheBannerShowsTheLatestNameAndGoesDownWithTheFirstLearning) {
  // Steps until the game clock reaches the given second. The small margin keeps rounding in the
  // summed frame times from costing one frame too many.
  const auto at = [this](double seconds) {
    while (world.time.time + 1e-9 < seconds) Step();
  };
  book->AddSkill(1);
  Step();
  EXPECT_EQ(ui.DrawList().FindText("You Learned  Skill1").size(), 1u);
  at(5.0);
  // The second skill replaces the name at once but does not prolong the banner: it still falls
  // about 10.5 s after the first learning, not at 15.5 s.
  book->AddSkill(2);
  EXPECT_EQ(book->showSkillName, "Skill2");
  at(10.5 - kFrame);
  EXPECT_TRUE(book->showSkillLearned);
  at(10.5 + kFrame);
  EXPECT_FALSE(book->showSkillLearned);

  // Paused game time does not count (and the second learning's routine has ended).
  at(15.5 + kFrame);
  const double start = world.time.time;
  // The second learning's own countdown ran out near 15.5 s. Had it still been pending, it could
  // have lowered this third banner early.
  book->AddSkill(3);
  world.time.timeScale = 0.0;
  Frames(128);  // 2 s
  // The scale must be restored before the next wait, because that loop watches the game clock,
  // which stands still at scale zero.
  world.time.timeScale = 1.0;
  at(start + 10.5 - kFrame);
  EXPECT_TRUE(book->showSkillLearned);
  at(start + 10.5 + kFrame);
  EXPECT_FALSE(book->showSkillLearned);
}

class SkillWindow : public Skills {
 protected:
  // Selects the immediate-mode window, which the following tests work through key taps and clicks
  // at computed positions.
  SkillWindow() { book->useLegacyUi = true; }
};

TEST_F(SkillWindow, KeyKOpensItOnlyOverARunningGameAndClosingGivesTimeBack) {
  world.time.timeScale = 0.0;  // another window's pause
  Tap(KeyCode::K);
  EXPECT_FALSE(book->menu);
  world.time.timeScale = 1.0;
  Tap(KeyCode::K);
  EXPECT_TRUE(book->menu);
  EXPECT_TRUE(book->shortcutPage);
  EXPECT_EQ(world.time.timeScale, 0.0);
  Tap(KeyCode::K);
  EXPECT_FALSE(book->menu);
  EXPECT_EQ(world.time.timeScale, 1.0);
}

TEST_F(SkillWindow, ASlotThenALearnedRowPutsThatEntryIntoTheSlot) {
  // The ids sit at entries 10 and 11, beyond the first page of eight, so the click path has to
  // change page to reach them.
  Learned({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 6, 7});
  book->windowRect = {-500.f, 80.f, 360.f, 185.f};  // off screen: opening brings it home
  book->originalRect = SkillWindowC::kDefaultWindow;
  Tap(KeyCode::K);
  // Read after opening, since opening moves the window; the click positions below are offsets from
  // this corner.
  const Rect w = book->windowRect;
  EXPECT_EQ(w.x, 360.f);
  Click({w.x + 230.f + 40.f, w.y + 85.f});  // shortcut button 3
  EXPECT_EQ(book->skillSelect, 2);
  EXPECT_TRUE(book->skillListPage);
  // One frame passes between choosing the slot and using the list that takes the shortcut page's
  // place.
  Step();
  Click({w.x + 250.f + 12.f, w.y + 514.f + 15.f});  // page "2"
  // The page value is the index of its first entry, not a page number, so a row's entry is page
  // plus row: 8 + 3 = 11.
  EXPECT_EQ(book->page, 8);
  Click({w.x + 55.f, w.y + 60.f + 60.f * 3 + 25.f});  // row 3: entry 11
  // Entry 11 holds skill 7, which lands in the slot chosen first (index 2) with mana cost 5 * 7 =
  // 35.
  EXPECT_EQ(book->skill, (std::vector<int>{0, 0, 7}));
  EXPECT_EQ(attack->skill[2].manaCost, 35);
  EXPECT_TRUE(book->shortcutPage);
  EXPECT_FALSE(book->skillListPage);
}

class SkillTree : public Skills {
 protected:
  // Sets up four tree entries against a level 5 player with 3 points: one free to open, one
  // costing 2, one with prerequisites and one above the player's level.
  SkillTree() {
    status->level = 5;
    status->skillPoint = 3;
    SceneObject& canvas = world.CreateObject("SkillTree");
    SceneObject& panel = world.CreateObject("ShortcutPanel", &canvas.GetTransform());
    panel.AddComponent<RectTransform>();
    panel.SetActive(false);
    tree = &canvas.AddComponent<SkillTreeCanvasC>();
    tree->shortcutPanel = Ref<SceneObject>(panel);
    tree->skillSlots.assign(4, {});
    auto& slots = tree->skillSlots;
    slots[0].skillId = 2;
    slots[0].locked = true;  // no prerequisites: the first refresh opens it
    slots[1].skillId = 7;
    slots[1].skPointUse = 2;
    slots[2].skillId = 9;
    slots[2].unlockLevel = 3;
    // Prerequisites are skill ids, not tree indices: they name the skills of entries 0 and 1.
    slots[2].unlockConditionId = {2, 7};
    slots[2].locked = true;
    slots[3].skillId = 4;
    slots[3].unlockLevel = 8;
    slots[3].locked = true;
    for (int b = 0; b < 4; ++b) {
      SceneObject& button = world.CreateObject("SkillBtn" + std::to_string(b), &canvas.GetTransform());
      auto& icon = button.AddComponent<SkillButtonCanvasC>();
      icon.buttonId = b;
      icon.iconImageObj = Ref<Image>(button.AddComponent<Image>());
      // Two separate sprites per button let Shows tell the open picture from the locked one by
      // pointer.
      icon.icon = std::make_shared<Sprite>();
      icon.iconLocked = std::make_shared<Sprite>();
      buttons.push_back(&icon);
    }
  }
  // Kept apart from the constructor so that a test can fill the book or wire a tooltip before the
  // tree's first refresh.
  void Begin() {
    tree->player = Ref<SceneObject>(*player);
    Step();
  }
  bool Shows(int b, bool lockedPicture) const {
    const SkillButtonCanvasC& button = *buttons[static_cast<size_t>(b)];
    return button.iconImageObj->sprite.Get() == (lockedPicture ? button.iconLocked : button.icon).Get();
  }

  SkillTreeCanvasC* tree = nullptr;
  std::vector<SkillButtonCanvasC*> buttons;
};

TEST_F(SkillTree, EntriesOpenByLevelAndPrerequisitesAndBuyingRefreshesAtOnce) {
  Begin();
  const auto& slots = tree->skillSlots;
  EXPECT_FALSE(slots[0].locked);
  EXPECT_TRUE(Shows(0, false));
  EXPECT_TRUE(slots[2].locked);
  EXPECT_TRUE(Shows(2, true));

  // Entry 0 costs 1 point and entry 1 costs 2, so the two purchases use up the 3 points exactly.
  // No step runs between press and checks: the refresh must happen inside the call.
  tree->ButtonSkillClick(0);
  EXPECT_EQ(status->skillPoint, 2);
  EXPECT_TRUE(slots[2].locked) << "skill 2 only";
  tree->ButtonSkillClick(1);
  EXPECT_EQ(status->skillPoint, 0);
  EXPECT_FALSE(slots[2].locked) << "both prerequisites, level 5 >= 3";
  EXPECT_TRUE(Shows(2, false));
  EXPECT_TRUE(slots[3].locked) << "level 8";
  EXPECT_EQ(book->skillListSlot[0], 2);
  EXPECT_EQ(book->skillListSlot[1], 7);
  EXPECT_TRUE(slots[0].learned);
  EXPECT_TRUE(slots[1].learned);
  // Meeting the conditions only unlocks an entry; it counts as learned once its skill is in the
  // book.
  EXPECT_FALSE(slots[2].learned);
}

TEST_F(SkillTree, PressesThatBuyNothing) {
  Begin();
  status->skillPoint = 1;
  {
    LogCapture log;
    tree->ButtonSkillClick(1);  // costs 2
    EXPECT_EQ(log.Count("Not enough Skill Point"), 1);
  }
  EXPECT_EQ(status->skillPoint, 1);
  EXPECT_EQ(book->skillListSlot[0], 0);

  tree->ButtonSkillClick(3);  // locked
  EXPECT_EQ(status->skillPoint, 1);
  EXPECT_EQ(book->skillListSlot[0], 0);

  // With no player set, both the press and the direct learning call must return without touching
  // points or book.
  tree->player = {};
  tree->ButtonSkillClick(0);
  tree->LearnSkill(0);
  EXPECT_EQ(status->skillPoint, 1);
  EXPECT_EQ(book->skillListSlot[0], 0);

  // A full book takes no points, at every press.
  tree->player = Ref<SceneObject>(*player);
  status->skillPoint = 3;
  // The list has neither an empty entry nor skill 2, so the purchase has nowhere to go and must be
  // refused before points are taken.
  Learned(std::vector<int>(16, 1));
  LogCapture log;
  tree->ButtonSkillClick(0);
  tree->ButtonSkillClick(0);
  EXPECT_EQ(log.Count("Skill list full"), 2);
  EXPECT_EQ(status->skillPoint, 3);

  // A skill already in the book still costs its points.
  Learned({7});
  // Learning finds 7 at entry 0 and adds nothing, yet the cost of 2 is taken from the 3 points.
  tree->LearnSkill(1);
  EXPECT_EQ(status->skillPoint, 1);
  EXPECT_EQ(book->skillListSlot, (std::vector<int>{7, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST_F(SkillTree, ALearnedEntryOpensThePopUpAtThePointerAndItsButtonsSlotTheSkill) {
  // Must come before Begin, so that the first refresh sees skill 2 in the book and the press opens
  // the pop-up instead of buying.
  Learned({2});
  Begin();
  input.PointerMove(PointerEvent::kMouse, {300.f, 200.f});
  Step();
  tree->ButtonSkillClick(0);
  EXPECT_EQ(status->skillPoint, 3);
  EXPECT_EQ(tree->buttonSelect, 0);
  EXPECT_TRUE(tree->shortcutPanel->ActiveSelf());
  EXPECT_EQ(tree->shortcutPanel->GetComponent<RectTransform>()->position, Vec2(300.f, 200.f));
  // Uses the entry remembered by the press: entry 0 is skill 2, so shortcut 1 gets id 2 and mana
  // cost 10, and the panel closes.
  tree->SetSlot(1);
  EXPECT_FALSE(tree->shortcutPanel->ActiveSelf());
  EXPECT_EQ(book->skill, (std::vector<int>{0, 2, 0}));
  EXPECT_EQ(attack->skill[1].manaCost, 10);
}

TEST_F(SkillTree, TheTooltipShowsTheButtonsTextsAndFollowsThePointer) {
  SceneObject& tip = world.CreateObject("Tooltip");
  tip.AddComponent<RectTransform>();
  tip.SetActive(false);
  SceneObject& nameObject = world.CreateObject("Name", &tip.GetTransform());
  SkillButtonCanvasC& button = *buttons[1];
  button.tooltip = Ref<SceneObject>(tip);
  button.tooltipName = Ref<Text>(nameObject.AddComponent<Text>());
  button.skillName = "Venom";
  Begin();
  button.ShowSkillTooltip();
  EXPECT_TRUE(tip.ActiveSelf());
  EXPECT_EQ(button.tooltipName->text, "Venom");
  input.PointerMove(PointerEvent::kMouse, {500.f, 260.f});
  Frames(2);
  // The tooltip sits 7 units to the right of the pointer (500 + 7) at the same height.
  EXPECT_EQ(tip.GetComponent<RectTransform>()->position, Vec2(507.f, 260.f));
  button.HideTooltip();
  EXPECT_FALSE(tip.ActiveSelf());
}

TEST_F(SkillTree, OpeningPausesUnlessAnotherWindowDidAndClosingGivesTimeBack) {
  Begin();
  tree->CloseMenu();
  EXPECT_FALSE(tree->Object().ActiveSelf());
  // The tree is closed while time stands still, so the pause belongs to something else and opening
  // must be refused.
  world.time.timeScale = 0.0;
  tree->OpenMenu();
  EXPECT_FALSE(tree->Object().ActiveSelf());
  world.time.timeScale = 1.0;
  tree->OpenMenu();
  EXPECT_TRUE(tree->Object().ActiveSelf());
  EXPECT_EQ(world.time.timeScale, 0.0);
  tree->CloseMenu();
  EXPECT_EQ(world.time.timeScale, 1.0);
}

}  // namespace
}  // namespace prowl::test
