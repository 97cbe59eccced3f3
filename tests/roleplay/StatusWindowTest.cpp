// The status windows: spending status points, the canvas's texts and
// buttons, and the immediate-mode window's pause and position reset.

#include <gtest/gtest.h>

#include "RoleplayFixture.h"
#include "platform/ui/Text.h"
#include "roleplay/StatusWindowC.h"
#include "roleplay/StatusWindowCanvasC.h"

namespace prowl::test {
namespace {

// Checks spending status points through the canvas, the canvas's texts and lifetime, and the pause
// and placement of the immediate-mode window. This record is one parameterised case: the statistic
// id to press and the values expected afterwards. The canvas finds the tagged player itself and
// writes to its status record, then shows the new values on a later step, so tests step before
// reading texts. Both windows hand time back on closing.
struct Raise {
  int statusId;
  int atk, def, matk, mdef, maxHealth, maxMana;
};

class StatusPointTest : public RoleplayTest, public ::testing::WithParamInterface<Raise> {};

TEST_P(StatusPointTest, ACanvasButtonSpendsOnePointOnItsStatistic) {
  const Raise expected = GetParam();
  // Known starting values make each row readable as a difference: 5 in the four statistics, 100
  // health, 50 mana and a single point.
  status->atk = status->def = status->matk = status->mdef = 5;
  status->maxHealth = 100;
  status->maxMana = 50;
  status->statusPoint = 1;
  auto& canvas = world.CreateObject("StatusCanvas").AddComponent<StatusWindowCanvasC>();
  Step();
  canvas.UpgradeStatus(expected.statusId);
  EXPECT_EQ(status->atk, expected.atk);
  EXPECT_EQ(status->def, expected.def);
  EXPECT_EQ(status->matk, expected.matk);
  EXPECT_EQ(status->mdef, expected.mdef);
  EXPECT_EQ(status->maxHealth, expected.maxHealth);
  EXPECT_EQ(status->maxMana, expected.maxMana);
  // Ids 0 to 3 name a statistic; the rows with 4 and -1 must change nothing and keep the point.
  const bool spent = expected.statusId >= 0 && expected.statusId <= 3;
  EXPECT_EQ(status->statusPoint, spent ? 0 : 1);
  EXPECT_EQ(status->addAtk, expected.atk) << "the record is recalculated after a point is spent";
}

// Id 1 raises defence and also adds 5 to maximum health; id 2 raises matk and adds 3 to maximum
// mana. Ids 0 and 3 change only their own statistic.
INSTANTIATE_TEST_SUITE_P(Statistics, StatusPointTest,
                         ::testing::Values(Raise{0, 6, 5, 5, 5, 100, 50}, Raise{1, 5, 6, 5, 5, 105, 50},
                                           Raise{2, 5, 5, 6, 5, 100, 53}, Raise{3, 5, 5, 5, 6, 100, 50},
                                           Raise{4, 5, 5, 5, 5, 100, 50}, Raise{-1, 5, 5, 5, 5, 100, 50}));

TEST_F(RoleplayTest, NoPointLeftSpendsNothing) {
  status->def = 5;
  auto& canvas = world.CreateObject("StatusCanvas").AddComponent<StatusWindowCanvasC>();
  Step();
  canvas.UpgradeStatus(1);
  EXPECT_EQ(status->def, 5);
  EXPECT_EQ(status->statusPoint, 0);
}

class StatusCanvasTest : public RoleplayTest {
 public:
  StatusCanvasTest() {
    canvasObject = &world.CreateObject("StatusCanvas");
    canvas = &canvasObject->AddComponent<StatusWindowCanvasC>();
    // Looping over the addresses of the canvas's references gives each its own text object. Only
    // these seven and the defence button are bound, so the canvas must cope with its other
    // references being unset.
    for (Ref<Text>* text : {&canvas->charName, &canvas->lv, &canvas->nextLv, &canvas->stPoint, &canvas->totalAtk,
                            &canvas->totalDef, &canvas->totalMdef}) {
      *text = Ref<Text>(world.CreateObject("Text", &canvasObject->GetTransform()).AddComponent<Text>());
    }
    defUp = &world.CreateObject("DefUpButton", &canvasObject->GetTransform());
    canvas->defUpButton = Ref<SceneObject>(*defUp);
  }
  std::string Shown(const Ref<Text>& text) const { return text->text; }

  SceneObject* canvasObject = nullptr;
  StatusWindowCanvasC* canvas = nullptr;
  SceneObject* defUp = nullptr;
};

TEST_F(StatusCanvasTest, TwoPointsOnDefenceThenTheButtonsHide) {
  status->characterName = "Weaver";
  status->level = 3;
  status->def = 5;
  status->statusPoint = 2;
  Step();
  EXPECT_EQ(canvas->player.Get(), player) << "the tagged player when none is set";
  EXPECT_TRUE(defUp->ActiveSelf());
  canvas->UpgradeStatus(1);
  canvas->UpgradeStatus(1);
  // The points are spent at once, but the texts and the button's visibility follow only when the
  // canvas updates.
  Step();
  EXPECT_EQ(status->def, 7);
  // Two presses add 5 each to a base of 100, and defence goes from 5 to 7.
  EXPECT_EQ(status->maxHealth, 110);
  EXPECT_EQ(Shown(canvas->stPoint), "0");
  EXPECT_FALSE(defUp->ActiveSelf());
  EXPECT_EQ(Shown(canvas->charName), "Weaver");
  EXPECT_EQ(Shown(canvas->lv), "3");
}

TEST_F(StatusCanvasTest, TotalsAddEquipmentAndBuffsInParentheses) {
  Step();  // the inventory's start has set the equipment bonuses
  status->atk = 4;
  status->weaponAtk = 6;
  status->def = 5;
  status->addDef = 3;
  status->buffDef = 2;
  status->mdef = 1;
  status->exp = 30;
  status->maxExp = 100;
  // Changing the fields directly does not refresh the derived totals, so they are recalculated
  // before the canvas reads them.
  status->CalculateStatus();
  Step();
  // Defence is 5 + 3 + 2 and attack is 4 + 6, so both show 10; mdef has no bonus and shows its
  // base of 1. Experience still needed is 100 - 30 = 70.
  EXPECT_EQ(Shown(canvas->totalDef), "(10)");
  EXPECT_EQ(Shown(canvas->totalAtk), "(10)");
  EXPECT_EQ(Shown(canvas->totalMdef), "(1)");
  EXPECT_EQ(Shown(canvas->nextLv), "70");
}

TEST_F(StatusCanvasTest, ACanvasWithoutItsPlayerRemovesItself) {
  // The canvas first has to find its player; the test is about losing one, not about never having
  // had one.
  Step();
  world.Destroy(*player);
  Frames(2);
  EXPECT_EQ(world.Find("StatusCanvas"), nullptr);
}

TEST_F(StatusCanvasTest, ClosingGivesTheGameBackAndHidesTheCanvas) {
  world.time.timeScale = 0.0;
  Step();
  canvas->CloseMenu();
  EXPECT_EQ(world.time.timeScale, 1.0);
  EXPECT_FALSE(canvasObject->ActiveSelf());
}

class StatusWindowTest : public RoleplayTest {
 public:
  // The base fixture is built first, so the player exists when the reference is bound.
  StatusWindowTest() : window(player->AddComponent<StatusWindowC>()) {}
  StatusWindowC& window;
};

TEST_F(StatusWindowTest, CTogglesTheWindowOnlyWhileTheGameRuns) {
  Tap(KeyCode::C);
  EXPECT_TRUE(window.show);
  EXPECT_EQ(world.time.timeScale, 0.0);
  // Time already stands still here, but the pause is the window's own, so the same key must still
  // close it. The zero scale blocks opening only.
  Tap(KeyCode::C);
  EXPECT_FALSE(window.show);
  EXPECT_EQ(world.time.timeScale, 1.0);

  world.time.timeScale = 0.0;  // another window holds the game
  Tap(KeyCode::C);
  EXPECT_FALSE(window.show);
}

TEST_F(StatusWindowTest, OpeningBringsBackAWindowDraggedOffTheScreen) {
  // Pairs either side of a limit fix it exactly: x resets at 1250 but not at 1249, y at -70 but
  // not at -69. The last row shows the limit below the screen.
  const struct {
    Rect dragged;
    bool reset;
  } cases[] = {{{1250.f, 100.f, 240.f, 320.f}, true}, {{1249.f, 100.f, 240.f, 320.f}, false},
               {{100.f, -70.f, 240.f, 320.f}, true},  {{100.f, -69.f, 240.f, 320.f}, false},
               {{-70.f, 100.f, 240.f, 320.f}, true},  {{100.f, 690.f, 240.f, 320.f}, true}};
  Step();
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dragged.x << ", " << c.dragged.y);
    window.windowRect = c.dragged;
    window.OnOffMenu();
    ASSERT_TRUE(window.show);
    EXPECT_EQ(window.windowRect.x, c.reset ? 180.f : c.dragged.x);
    EXPECT_EQ(window.windowRect.y, c.reset ? 170.f : c.dragged.y);
    // Closes the window and restores time; otherwise the next case's call would close it instead
    // of opening it, and no reset would be tested.
    window.OnOffMenu();
  }
}

}  // namespace
}  // namespace prowl::test
