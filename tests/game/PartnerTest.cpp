// Game parts find each other by interface: on the object, or the first
// active one in the world; an absent partner is skipped with one log line
// per caller.

#include <gtest/gtest.h>

#include "game/EnemyAi.h"
#include "game/FoodSupply.h"
#include "game/Partner.h"
#include "platform/core/Log.h"

namespace prowl {

// Starts at 3, so a single lowering shows as 2 and an untouched counter stays at 3.
class PreyCounterStandIn : public Component, public FoodSupply {
  PROWL_COMPONENT(PreyCounterStandIn, Component)
 public:
  int items = 3;
  void decrementItem() override { --items; }
  static void Register(TypeBuilder<PreyCounterStandIn>&) {}
};

// Answers that it is not aggressive, which lets Die go on to the food supply.
class PreyAiStandIn : public Component, public EnemyAi {
  PROWL_COMPONENT(PreyAiStandIn, Component)
 public:
  bool IsAggressive() const override { return false; }
  static void Register(TypeBuilder<PreyAiStandIn>&) {}
};

// A part that asks for both partners, as a dying prey animal does.
class PreyDeath : public Component {
  PROWL_COMPONENT(PreyDeath, Component)
 public:
  // A missing AI ends the call just as an aggressive one does, so the food supply is looked up
  // only after a calm AI was found. The text passed to each lookup is the consequence that closes
  // its log line.
  void Die() {
    EnemyAi* ai = PartnerOn<EnemyAi>(*this, Object(), "it counts as aggressive");
    if (!ai || ai->IsAggressive()) return;
    if (FoodSupply* food = PartnerInWorld<FoodSupply>(*this, "the prey count is not lowered")) food->decrementItem();
  }
  static void Register(TypeBuilder<PreyDeath>&) {}
};

namespace {

class PartnerTest : public ::testing::Test {
 protected:
  // The order of these members matters: they are initialised from top to bottom, and each one is
  // made from the one above it.
  World world;
  SceneObject& prey = world.CreateObject("Prey");
  PreyDeath& death = prey.AddComponent<PreyDeath>();
};

TEST_F(PartnerTest, FoundThroughItsInterfaceOnTheObjectAndInTheWorld) {
  prey.AddComponent<PreyAiStandIn>();
  // Created before the active spawner, so a search that ignored the active state would meet this
  // one first.
  SceneObject& switchedOff = world.CreateObject("Old spawner");
  PreyCounterStandIn& inactive = switchedOff.AddComponent<PreyCounterStandIn>();
  switchedOff.SetActive(false);
  PreyCounterStandIn& spawner = world.CreateObject("Spawner").AddComponent<PreyCounterStandIn>();
  LogCapture log;

  death.Die();

  EXPECT_EQ(spawner.items, 2);
  EXPECT_EQ(inactive.items, 3) << "only active objects are searched";
  EXPECT_TRUE(log.Lines().empty());
  // Goes from the interface back to its component and compares addresses, which shows that the
  // very object on the prey was found.
  EXPECT_EQ(&ComponentOf(*PartnerOn<EnemyAi>(death, prey, "")), prey.GetComponent<PreyAiStandIn>());
}

TEST_F(PartnerTest, AnAbsentPartnerIsSkippedWithOneLinePerCaller) {
  PreyDeath& second = world.CreateObject("Second prey").AddComponent<PreyDeath>();
  LogCapture log;

  // Six calls from two callers must leave two lines, so the limit holds for each caller and not
  // for each message or call.
  for (int i = 0; i < 3; ++i) {
    death.Die();
    second.Die();
  }

  EXPECT_EQ(log.Count("Prey: no enemy AI on Prey; it counts as aggressive"), 1);
  EXPECT_EQ(log.Count("Second prey: no enemy AI on Second prey"), 1);
  // The world has no food spawner either, so asking for one would have added further lines.
  EXPECT_EQ(log.Lines().size(), 2u) << "an aggressive animal never asks for the food spawner";
}

TEST_F(PartnerTest, AMissingWorldPartnerIsReportedOnce) {
  // The calm AI gets Die past its first lookup, leaving the food supply as the only absent
  // partner.
  prey.AddComponent<PreyAiStandIn>();
  LogCapture log;
  death.Die();
  death.Die();
  EXPECT_EQ(log.Count("Prey: no food spawner in the scene; the prey count is not lowered"), 1);
  EXPECT_EQ(log.Lines().size(), 1u);
}

}  // namespace
}  // namespace prowl
