// The statistics record on a headless world: damage intake, healing,
// experience and the death sequence of each kind of character.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/StatusC.h"
#include "game/DamagePopUp.h"
#include "game/EnemyAi.h"
#include "game/FoodSupply.h"
#include "game/MissionActionsLink.h"
#include "game/MissionDirectorLink.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/sdk/MinimapMarker.h"

namespace prowl::test {

// Stands in for the mission director: records what the dying character reports.
class FakeDirector : public Component, public MissionDirectorLink {
  PROWL_COMPONENT(FakeDirector, Component)
 public:
  // Holds the reports in the order they arrive, which the player's death test compares as one
  // sequence. Kills are counted apart and do not enter this list, so it stays empty when an enemy
  // dies.
  std::vector<std::string> calls;
  int kills = 0;
  // The answer of CurrentPlayer(). The skin test runs with 0 and 1, and 0 is the choice whose
  // death body receives PlayerSkin().
  int player = 0;
  // Whether the dying creature was still in the scene when the mission was saved.
  bool playerPresentAtSave = false;

  void saveData() override {
    calls.push_back("saveData");
    SceneObject* found = GetWorld().FindWithTag("Player");
    // A destroyed object stays in the world until the next step, so finding the tag is not proof
    // enough. The flag is true just when the object is found and its removal has not been
    // requested yet.
    playerPresentAtSave = found && !found->IsRemovalPending();
  }
  void QuestFail() override { calls.push_back("QuestFail"); }
  void DisablePauseButton() override { calls.push_back("DisablePauseButton"); }
  void CountEnemyKill() override { ++kills; }
  int CurrentPlayer() const override { return player; }
  AssetRef<Material> PlayerSkin() const override { return skin; }
  AssetRef<Material> skin;
  static void Register(TypeBuilder<FakeDirector>&) {}
};

class FakeActions : public Component, public MissionActionsLink {
  PROWL_COMPONENT(FakeActions, Component)
 public:
  // PopUpTemplate() passes this on, and answers null until a test assigns a template.
  Ref<SceneObject> popUp;
  SceneObject* PopUpTemplate() const override { return popUp.Get(); }
  static void Register(TypeBuilder<FakeActions>&) {}
};

// Partners that other parts of the game build, found by their interfaces.
class EnemyAiStandIn : public Component, public EnemyAi {
  PROWL_COMPONENT(EnemyAiStandIn, Component)
 public:
  bool Agressive = true;
  bool IsAggressive() const override { return Agressive; }
  static void Register(TypeBuilder<EnemyAiStandIn>&) {}
};

// Counts down from 5, so the enemy death test can tell one eaten item (4) from none (5).
class FoodSupplyStandIn : public Component, public FoodSupply {
  PROWL_COMPONENT(FoodSupplyStandIn, Component)
 public:
  int items = 5;
  void decrementItem() override { --items; }
  static void Register(TypeBuilder<FoodSupplyStandIn>&) {}
};

// Keeps the last damage text for comparison and drops the colour, which no test here looks at.
class PopUpStandIn : public Component, public DamagePopUp {
  PROWL_COMPONENT(PopUpStandIn, Component)
 public:
  std::string damage;
  void SetDamage(std::string text) override { damage = std::move(text); }
  void SetTextColor(const Color&) override {}
  static void Register(TypeBuilder<PopUpStandIn>&) {}
};

class DeathListener : public Component {
  PROWL_COMPONENT(DeathListener, Component)
 public:
  int heard = 0;
  void OnDied() { ++heard; }
  // The message to send is plain text in sendMsgWhenDead, so the method has to be registered under
  // the same name a test writes there.
  static void Register(TypeBuilder<DeathListener>& t) { t.Method("OnDied", &DeathListener::OnDied); }
};

namespace {

// A power of two is exact in binary, so repeated steps add up without rounding error.
constexpr double kFrame = 1.0 / 64.0;

// GoogleTest builds a new fixture for each test, so the kill count and the call list start empty
// every time.
class StatusCTest : public ::testing::Test {
 protected:
  World world{7};
  // Members are initialised in declaration order, so world must stay declared above this line. The
  // reference does not own the director: after a test destroys the object and steps a frame, it
  // must not be used again.
  FakeDirector& director = world.CreateObject("Quest").AddComponent<FakeDirector>();

  // The tag decides which death sequence runs: "Player", "Enemy" or neither. Health is set along
  // with maxHealth, because raising the maximum alone would leave the character at its earlier
  // health.
  StatusC& Character(const std::string& tag, int maxHealth = 100) {
    SceneObject& object = world.CreateObject(tag + " character");
    object.SetTag(tag);
    StatusC& status = object.AddComponent<StatusC>();
    status.maxHealth = maxHealth;
    status.health = maxHealth;
    return status;
  }
  void Frame() { world.Step(kFrame); }
};

struct IntakeCase {
  int amount;
  int def;
  int addDef;
  int buffDef;
  int effective;  // (%) of the element used
  int expected;
};

// The damage is amount minus the three defences, times the element's percentage, divided by 100
// and rounded down, but at least 1. For 209 against 5 + 3 + 2 at 50 %, 199 * 50 / 100 = 99.5 gives
// 99. In the last row the value stops at the int limit 2147483647 instead of wrapping, and a
// hundredth of that is 21474836.
TEST_F(StatusCTest, DamageIntakeSubtractsDefenceAppliesElementAndCostsAtLeastOne) {
  const std::vector<IntakeCase> cases = {
      {10, 50, 0, 0, 100, 1},                          // below the total defence
      {300, 0, 0, 0, 0, 1},                            // 0 % still costs one
      {209, 5, 3, 2, 50, 99},                          // 50 % of 199
      {209, 5, 3, 2, 100, 199},                        // 100 % of 199
      {77, 10, 0, 0, 150, 100},                        // 150 % of 67
      {2000000000, -2000000000, 0, 0, 200, 21474836},  // the product saturates
  };
  for (const IntakeCase& c : cases) {
    // 1 << 30 is 1073741824, far above the largest expected hit, so no case kills its character
    // and the health lost can be compared exactly.
    StatusC& status = Character("Enemy", 1 << 30);
    status.def = c.def;
    status.addDef = c.addDef;
    status.buffDef = c.buffDef;
    status.elementEffective[static_cast<size_t>(Elementala::Fire)].effective = c.effective;
    const std::string answer = status.OnDamage(c.amount, static_cast<int>(Elementala::Fire));
    EXPECT_EQ(answer, std::to_string(c.expected)) << "amount " << c.amount << " at " << c.effective << "%";
    EXPECT_EQ(status.health, (1 << 30) - c.expected);
  }
}

// Defence here is 5 + 3 + 2 = 10, so 50 becomes 40. If the physical def of 1000 were counted, the
// answer would fall to the minimum of 1.
TEST_F(StatusCTest, MagicDamageUsesTheMagicDefences) {
  StatusC& status = Character("Enemy");
  status.def = 1000;
  status.mdef = 5;
  status.addMdef = 3;
  status.buffMdef = 2;
  EXPECT_EQ(status.OnMagicDamage(50, 0), "40");
  EXPECT_EQ(status.health, 60);
}

TEST_F(StatusCTest, ShieldsAnswerWithoutChangingAnything) {
  StatusC& both = Character("Enemy");
  both.dodge = true;
  both.immortal = true;
  // With both flags set the answer is "Evaded", which fixes the precedence: dodge wins over
  // immortal.
  EXPECT_EQ(both.OnDamage(500, 0), "Evaded");
  StatusC& immortal = Character("Enemy");
  immortal.immortal = true;
  EXPECT_EQ(immortal.OnMagicDamage(500, 0), "Invulnerable");
  EXPECT_EQ(both.health, 100);
  EXPECT_EQ(immortal.health, 100);
  EXPECT_FALSE(immortal.dead);
}

// A draw from 0 … 99 guards at or below autoGuard: autoGuard g guards (g + 1) %
// of the hits, 0 none and 99 every one. A guarded hit costs nothing.
TEST_F(StatusCTest, GuardChanceDrawsZeroToNinetyNineAndGuardsAtOrBelowIt) {
  struct Case {
    int autoGuard;
    // The expected counts are 2 % of 2000 = 40 for autoGuard 1 and 50 % = 1000 for 49. The bounds
    // lie roughly four standard deviations or more away, while 0 and 99 are certain and get exact
    // ones.
    int lowest, highest;  // guards in 2000 hits
  };
  for (const Case& c : std::vector<Case>{{0, 0, 0}, {1, 15, 75}, {49, 900, 1100}, {99, 2000, 2000}}) {
    SCOPED_TRACE(c.autoGuard);
    // 2000 hits of 200 cost at most 400000, so the character outlives the whole loop.
    StatusC& status = Character("Enemy", 1 << 30);
    status.hiddenStatus.autoGuard = c.autoGuard;
    int guards = 0;
    for (int i = 0; i < 2000; ++i) guards += status.OnDamage(200, 0) == "Guard";
    EXPECT_GE(guards, c.lowest);
    EXPECT_LE(guards, c.highest);
    EXPECT_EQ(status.health, (1 << 30) - 200 * (2000 - guards));
  }
}

// Valid indices run from 0 to 4, so 5 and -1 are the nearest misses on either side. The answer is
// an empty text, which differs from "Guard" and from the least damage, "1".
TEST_F(StatusCTest, ElementOutsideTheTableIsAContentErrorAndTheHitIsNotApplied) {
  StatusC& status = Character("Enemy");
  LogCapture log;
  EXPECT_EQ(status.OnDamage(50, 5), "");
  EXPECT_EQ(status.OnDamage(50, -1), "");
  EXPECT_EQ(status.health, 100);
  EXPECT_EQ(log.Count("outside the element table"), 2);
  for (const LogLine& line : log.Lines()) EXPECT_NE(line.level, LogLevel::Error) << "a game line: " << line.text;
}

// Content that gives the table another number of entries than the five
// elements gets the default table (every element at 100 %), with a line.
TEST_F(StatusCTest, AnElementTableOfAnotherSizeReadsAsTheDefault) {
  for (const size_t entries : {size_t{0}, size_t{3}, size_t{7}}) {
    SCOPED_TRACE(entries);
    LogCapture log;
    StatusC* status = nullptr;
    {
      // The batch covers both the creation and the change of the table, so the component's check
      // meets the replaced table and not its five default entries. The results are read after the
      // brace has closed the batch.
      World::LifecycleBatch batch(world);
      status = &Character("Enemy", 10000);
      status->elementEffective.assign(entries, StatusC::elem{});
      // 200 % marks the entries: had any of them survived, the hit of 300 below could answer 600.
      // With no entries the loop does nothing.
      for (StatusC::elem& entry : status->elementEffective) entry.effective = 200;
    }
    EXPECT_EQ(status->elementEffective.size(), 5u);
    EXPECT_EQ(log.Count("the element table has"), 1);
    EXPECT_EQ(status->OnDamage(300, 4), "300") << "the last element does normal damage";
  }
  LogCapture log;
  Character("Enemy");
  EXPECT_EQ(log.Count("the element table has"), 0) << "five entries are right";
}

TEST_F(StatusCTest, KillingHitLeavesZeroHealthRunsDeathOnceAndAnswersRawValuesAfter) {
  StatusC& status = Character("Enemy", 30);
  // Taken before the hit, since a Ref compares equal to null once its object is gone. The plain
  // reference status has no such protection and is left alone after the last frame.
  Ref<SceneObject> object = &status.Object();
  Frame();
  // The answer is the computed damage, not the 30 health that were left to lose.
  EXPECT_EQ(status.OnDamage(1000, 0), "1000");
  EXPECT_EQ(status.health, 0);
  EXPECT_TRUE(status.dead);
  EXPECT_FALSE(status.Enabled());
  // A dead character still answers with the number, but health stays at 0 and the kill count below
  // stays at 1, so the death sequence did not run twice.
  EXPECT_EQ(status.OnDamage(1000, 0), "1000");
  EXPECT_EQ(status.health, 0);
  EXPECT_EQ(director.kills, 1);
  EXPECT_TRUE(object->IsRemovalPending());
  Frame();
  EXPECT_EQ(object, nullptr);
}

// Covers the parent case: the marker sits on the rider and the dying character is its child. The
// frame after the hit lets the removal complete before the lookup.
TEST_F(StatusCTest, DeathTakesTheMinimapMarkerOffTheCharacterOrItsParent) {
  SceneObject& rider = world.CreateObject("Rider");
  rider.AddComponent<MinimapMarker>();
  StatusC& status = Character("Enemy");
  status.GetTransform().SetParent(&rider.GetTransform());
  Frame();
  status.OnDamage(500, 0);
  Frame();
  EXPECT_EQ(rider.GetComponent<MinimapMarker>(), nullptr);
}

TEST_F(StatusCTest, HealCapsHealthAndManaAndKeepsManaFractions) {
  StatusC& status = Character("Player");
  status.health = 40;
  status.maxMana = 100;
  status.mana = 10.5f;
  status.Heal(30, 50);
  EXPECT_EQ(status.health, 70);
  EXPECT_FLOAT_EQ(status.mana, 60.5f);
  status.Heal(1000, 1000);
  EXPECT_EQ(status.health, 100);
  EXPECT_FLOAT_EQ(status.mana, 100.f);
  // Both fields are set by hand, so no death sequence runs and the object remains. Heal then
  // raises health from 0 to 30 without clearing dead: healing does not revive.
  status.health = 0;
  status.dead = true;
  status.Heal(30, 0);
  EXPECT_EQ(status.health, 30);
  EXPECT_TRUE(status.dead);
}

// Totals are overwritten with sums: 10 + 5 + 7 = 22 for addAtk and 3 + 2 + 1 = 6 for addMatk.
// addDef keeps its 9, health and mana are cut to their maximum of 100, and resistances add up per
// kind, as in 10 + 15 = 25 for poison.
TEST_F(StatusCTest, CalculateStatusSumsTotalsTrimsAndAddsResistances) {
  StatusC& status = Character("Ally");
  status.atk = 10;
  status.buffAtk = 5;
  status.weaponAtk = 7;
  status.matk = 3;
  status.buffMatk = 2;
  status.weaponMatk = 1;
  status.addDef = 9;
  status.health = 500;
  status.mana = 150.f;
  status.statusResist.poisonResist = 10;
  status.eqResist.poisonResist = 15;
  status.eqResist.stunResist = 40;
  status.CalculateStatus();
  EXPECT_EQ(status.addAtk, 22);
  EXPECT_EQ(status.addMatk, 6);
  EXPECT_EQ(status.addDef, 9);
  EXPECT_EQ(status.health, 100);
  EXPECT_FLOAT_EQ(status.mana, 100.f);
  EXPECT_EQ(status.totalResist.poisonResist, 25);
  EXPECT_EQ(status.totalResist.stunResist, 40);
  EXPECT_EQ(status.totalResist.webResist, 0);
}

TEST_F(StatusCTest, PlayerDeathSavesAndFailsBeforeTheBodyGoesAndLeavesTheDeathBody) {
  StatusC& status = Character("Player");
  SceneObject& body = world.CreateTemplate("Carcass");
  body.SetTag("dead");
  status.deathBody = &body;
  status.GetTransform().SetLocalPosition({3.f, 1.f, -2.f});
  status.GetTransform().SetLocalScale({2.f, 2.f, 2.f});
  // The lock state is reached through static calls and so belongs to no world. It is locked here
  // to show that the death itself releases it.
  Cursor::SetLockState(CursorLockMode::Locked);
  Frame();

  status.OnDamage(500, 0);
  EXPECT_EQ(director.calls, (std::vector<std::string>{"saveData", "QuestFail", "DisablePauseButton"}));
  EXPECT_TRUE(director.playerPresentAtSave);
  EXPECT_EQ(director.kills, 0);
  // The carcass template has no skinned renderer and the director has no skin, so the flag stays
  // set.
  EXPECT_TRUE(status.bodyAwaitsSkin);
  EXPECT_EQ(Cursor::LockState(), CursorLockMode::None);
  Frame();
  EXPECT_EQ(world.FindWithTag("Player"), nullptr);
  SceneObject* left = world.FindWithTag("dead");
  ASSERT_NE(left, nullptr);
  EXPECT_EQ(left->Name(), "Carcass");
  EXPECT_EQ(left->GetTransform().Position(), Vec3(3.f, 1.f, -2.f));
  EXPECT_EQ(left->GetTransform().LocalScale(), Vec3(2.f, 2.f, 2.f));
}

TEST_F(StatusCTest, OnlyTheDefaultCreaturesDeathBodyWearsTheChosenSkin) {
  director.skin = AssetRef<Material>(std::make_shared<Material>());
  SceneObject& body = world.CreateTemplate("Carcass");
  // The renderer sits on a child of the body, so the skin arrives just when the death code
  // searches below the root.
  world.CreateTemplate("Body", &body.GetTransform()).AddComponent<SkinnedMeshRenderer>();
  for (int choice : {0, 1}) {
    director.player = choice;
    StatusC& status = Character("Player");
    status.deathBody = &body;
    Frame();
    status.OnDamage(500, 0);
    if (choice == 0) {
      ASSERT_TRUE(status.PlayerBodyrend);
      EXPECT_EQ(status.PlayerBodyrend->SharedMaterial().Get(), director.skin.Get());
      EXPECT_FALSE(status.bodyAwaitsSkin);
    } else {
      EXPECT_FALSE(status.PlayerBodyrend);
      EXPECT_TRUE(status.bodyAwaitsSkin);
    }
    // Completes the removal of this round's player, so the next round starts without the old one.
    Frame();
  }
}

TEST_F(StatusCTest, EnemyDeathCountsAKillAndOnlyPreyLowersTheFood) {
  FoodSupplyStandIn& food = world.CreateObject("Food").AddComponent<FoodSupplyStandIn>();
  StatusC& hunter = Character("Enemy");
  hunter.Object().AddComponent<EnemyAiStandIn>().Agressive = true;
  StatusC& prey = Character("Enemy");
  prey.Object().AddComponent<EnemyAiStandIn>().Agressive = false;
  StatusC& ally = Character("Ally");
  Frame();

  // Expected kills and food after each death: hunter 1 and 5, prey 2 and 4, ally still 2. An ally
  // is neither a kill nor prey, and none of the three saves or fails the quest.
  hunter.OnDamage(500, 0);
  EXPECT_EQ(director.kills, 1);
  EXPECT_EQ(food.items, 5);
  prey.OnDamage(500, 0);
  EXPECT_EQ(director.kills, 2);
  EXPECT_EQ(food.items, 4);
  ally.OnDamage(500, 0);
  EXPECT_EQ(director.kills, 2);
  EXPECT_TRUE(director.calls.empty());
}

TEST_F(StatusCTest, DeathSendsItsMessageAndReportsAMissingDeathBody) {
  StatusC& status = Character("Ally");
  DeathListener& listener = status.Object().AddComponent<DeathListener>();
  status.sendMsgWhenDead = "OnDied";
  LogCapture log;
  status.OnDamage(500, 0);
  EXPECT_EQ(listener.heard, 1);
  // No deathBody was assigned. That costs a log line but does not stop the removal checked next.
  EXPECT_TRUE(log.Contains("This Object didn't assign the Death Body"));
  EXPECT_TRUE(status.Object().IsRemovalPending());
}

TEST_F(StatusCTest, DeathWithoutADirectorIsSkippedWithALogLine) {
  // The removal takes effect in the following frame, before the characters are created. From there
  // on the fixture's director reference is dead and the test avoids it.
  world.Destroy(director.Object());
  Frame();
  StatusC& player = Character("Player");
  StatusC& enemy = Character("Enemy");
  Frame();
  LogCapture log;
  player.OnDamage(500, 0);
  enemy.OnDamage(500, 0);
  EXPECT_TRUE(log.Contains("no mission director"));
  EXPECT_TRUE(player.dead);
  EXPECT_TRUE(enemy.Object().IsRemovalPending());
}

TEST_F(StatusCTest, ExperienceGrowsAndShowsAPopUpWhenTheMissionActionsHaveOne) {
  SceneObject& popUp = world.CreateTemplate("PopUp");
  popUp.AddComponent<PopUpStandIn>();
  world.CreateObject("Actions").AddComponent<FakeActions>().popUp = &popUp;
  StatusC& status = Character("Player");
  status.GetTransform().SetLocalPosition({1.f, 2.f, 3.f});
  Frame();

  // Two gains give two pop-ups, each with its own 30 and not the running total. The sum of 60
  // stays below maxExp 100, so the level remains 1.
  status.gainEXP(30);
  status.gainEXP(30);
  EXPECT_EQ(status.exp, 60);
  EXPECT_EQ(status.level, 1);
  EXPECT_EQ(status.maxExp, 100);
  std::vector<PopUpStandIn*> shown = world.FindAllComponents<PopUpStandIn>();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0]->damage, "30");
  EXPECT_EQ(shown[0]->GetTransform().Position(), Vec3(1.f, 2.f, 3.f));
}

TEST_F(StatusCTest, ExperienceWithoutMissionActionsOnlyAdds) {
  StatusC& status = Character("Player");
  Frame();
  status.gainEXP(30);
  EXPECT_EQ(status.exp, 30);
  EXPECT_TRUE(world.FindAllComponents<PopUpStandIn>().empty());
}

// Built without a world or an object, so these values come from construction alone.
TEST(StatusCDefaults, MatchTheRecordsStartingValues) {
  StatusC status;
  EXPECT_EQ(status.level, 1);
  EXPECT_EQ(status.maxExp, 100);
  EXPECT_EQ(status.maxMana, 100);
  EXPECT_FLOAT_EQ(status.mana, 100.f);
  ASSERT_EQ(status.elementEffective.size(), 5u);
  EXPECT_EQ(status.elementEffective[4].effective, 100);
  EXPECT_EQ(status.sendMsgWhenDead, "");
}

}  // namespace
}  // namespace prowl::test
