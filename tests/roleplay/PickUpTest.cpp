// Pick-ups of items and cash, and the drops a death body leaves.

#include <gtest/gtest.h>

#include <set>

#include "RoleplayFixture.h"
#include "game/DamagePopUp.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "roleplay/AddCashC.h"
#include "roleplay/AddItemC.h"
#include "roleplay/DropItemC.h"

namespace prowl::test {
namespace {

// The text a pop-up copy was given.
class PopUpText : public Component, public DamagePopUp {
  // Pick-ups hand their text over through the DamagePopUp interface, so this component only has to
  // store it for the tests.
  PROWL_COMPONENT(PopUpText, Component)
 public:
  std::string text;
  void SetDamage(std::string shown) override { text = std::move(shown); }
  void SetTextColor(const Color&) override {}
  static void Register(TypeBuilder<PopUpText>&) {}
};

// Puts a player with several colliders at the origin and builds pick-ups around it. Tests that
// want a touch place the loot at the origin; the others place it 20 units away and call the
// pick-up directly or wait.
class PickUps : public RoleplayTest {
 protected:
  PickUps() {
    // The spider's two colliders: a trigger sphere and the controller's capsule.
    player->AddComponent<Rigidbody>().isKinematic = true;
    player->AddComponent<SphereCollider>().isTrigger = true;
    player->AddComponent<CharacterController>();
    popUp = &world.CreateTemplate("PopUp");
    popUp->AddComponent<PopUpText>();
  }
  // A pick-up root with the component on a child, as content builds them.
  template <class PickUp>
  PickUp& Place(const Vec3& at) {
    SceneObject& root = world.CreateObject("Loot");
    root.GetTransform().SetPosition(at);
    SceneObject& body = world.CreateObject("Body", &root.GetTransform());
    body.AddComponent<SphereCollider>().radius = 0.3f;
    PickUp& pickUp = body.AddComponent<PickUp>();
    pickUp.popup = Ref<SceneObject>(*popUp);
    return pickUp;
  }
  // Collects the texts of pop-ups in the order of the world's object list, without those already
  // marked for removal.
  std::vector<std::string> PopUps() const {
    std::vector<std::string> texts;
    for (const SceneObject* object : world.Objects()) {
      if (const auto* text = object->GetComponent<PopUpText>(); text && !object->IsRemovalPending()) {
        texts.push_back(text->text);
      }
    }
    return texts;
  }

  SceneObject* popUp = nullptr;
};

TEST_F(PickUps, AnItemIsTakenOnceEvenWhenBothPlayerCollidersTouchIt) {
  auto& potion = Place<AddItemC>(Vec3(0.f));
  potion.itemID = 1;
  potion.itemQuantity = 3;
  potion.textPopup = "Potion x3";
  // The root is remembered through a Ref, which turns false once the object is gone; the plain
  // reference could not be asked after that.
  const Ref<SceneObject> root(potion.GetTransform().Root().Object());
  // Place() leaves the collider solid, so the component itself made it a trigger, before any frame
  // ran.
  EXPECT_TRUE(potion.GetComponent<SphereCollider>()->isTrigger);
  Frames(3);
  EXPECT_EQ(inventory->itemSlot[0], 1);
  // If both colliders counted there would be 6 units, not 3.
  EXPECT_EQ(inventory->itemQuantity[0], 3);
  EXPECT_FALSE(root);
  EXPECT_EQ(PopUps(), std::vector<std::string>{"Potion x3"});
}

TEST_F(PickUps, AFullInventoryLeavesThePickUpAndEquipmentGoesToTheBag) {
  // All eight places are taken. The refused blade has to stay active so that it can be tried again
  // later.
  inventory->equipment = {1, 1, 1, 1, 1, 1, 1, 1};
  auto& blade = Place<AddItemC>(Vec3(0.f));
  blade.itemID = 2;
  blade.itemType = ItType::Equipment;
  Frames(3);
  EXPECT_TRUE(blade.Object().ActiveInHierarchy());
  EXPECT_TRUE(PopUps().empty());
  inventory->equipment[7] = 0;
  // The call is made by hand with one place free, so the test does not depend on a new touch.
  blade.AddItemToPlayer(Ref<SceneObject>(*player));
  EXPECT_EQ(inventory->equipment[7], 2);
  // Removal is only requested at this point, since no frame has run since the call.
  EXPECT_TRUE(blade.Object().IsRemovalPending());
}

TEST_F(PickUps, AnUntakenPickUpGoesAfterItsDurationInGameTime) {
  auto& herb = Place<AddItemC>(Vec3(20.f, 0.f, 0.f));
  const Ref<SceneObject> root(herb.GetTransform().Root().Object());
  // This is one frame of 1/64 s short of 30 seconds, so the next step lands exactly on the limit.
  world.StepSeconds(29.984375, kFrame);
  EXPECT_TRUE(root);
  Step();  // 30.0 s
  EXPECT_FALSE(root);
}

TEST_F(PickUps, CashIsADrawBelowItsMaximumShownInThePopUp) {
  std::set<int> amounts;
  for (int i = 0; i < 400; ++i) {
    auto& coins = Place<AddCashC>(Vec3(20.f, 0.f, 0.f));
    const int before = inventory->cash;
    coins.AddCashToPlayer(Ref<SceneObject>(*player));
    coins.AddCashToPlayer(Ref<SceneObject>(*player));  // already taken
    // If the second call paid out as well, the difference would be larger than the amount in the
    // pop-up.
    const int amount = inventory->cash - before;
    amounts.insert(amount);
    ASSERT_EQ(PopUps().back(), "Money " + std::to_string(amount));
    Step();
  }
  // 400 draws over the 40 amounts from 10 to 49 make it very unlikely, if they are even, that
  // either end is missed.
  EXPECT_EQ(*amounts.begin(), 10);
  EXPECT_EQ(*amounts.rbegin(), 49);
}

class Drops : public RoleplayTest {
 protected:
  // Spawns a dropping object at `at` with one entry of this chance; answers the drops.
  std::vector<Vec3> Drop(int chance, float spread = 1.f, const Vec3& at = Vec3(0.f)) {
    SceneObject& body = world.CreateTemplate("Body");
    auto& drop = body.AddComponent<DropItemC>();
    drop.itemDropSetting[0].itemPrefab = Ref<SceneObject>(loot);
    drop.itemDropSetting[0].dropChance = chance;
    drop.randomPosition = spread;
    drop.dropUpward = 0.5f;
    // New objects go to the end of the world's list, so everything from this index on came from
    // the spawn. It is read without a step, so the drops have to appear during Instantiate.
    const size_t before = world.Objects().size();
    world.Instantiate(body, at, Quat(1.f, 0.f, 0.f, 0.f));
    std::vector<Vec3> dropped;
    for (size_t i = before; i < world.Objects().size(); ++i) {
      // The spawned body is in the list as well, so the coins are picked out by name.
      if (world.Objects()[i]->Name() == "Coin") dropped.push_back(world.Objects()[i]->GetTransform().Position());
    }
    // Each call makes its own template and removes it again, which matters with 30000 calls in one
    // test.
    world.Destroy(body);
    return dropped;
  }
  SceneObject& loot = world.CreateTemplate("Coin");
};

TEST_F(Drops, ChanceIsADrawOfZeroToNinetyNineAtMostTheThreshold) {
  int always = 0, never = 0, some = 0;
  for (int i = 0; i < 10000; ++i) {
    // 99 lets every draw from 0 to 99 through, and -1 lets none.
    always += static_cast<int>(Drop(99).size());
    never += static_cast<int>(Drop(-1).size());
    some += static_cast<int>(Drop(20).size());
    if (i % 500 == 0) Step();
  }
  EXPECT_EQ(always, 10000);
  EXPECT_EQ(never, 0);
  // The threshold itself counts: 0 to 20 are 21 of 100 draws, hence 0.21 and not 0.20. With 10000
  // trials the tolerance is more than three standard deviations.
  EXPECT_NEAR(some / 10000.0, 0.21, 0.015);
}

TEST_F(Drops, DropsLandWithinTheSpreadBesideTheBody) {
  const Vec3 at(3.f, 1.f, -2.f);
  for (int i = 0; i < 200; ++i) {
    for (const Vec3& p : Drop(99, 1.5f, at)) {
      // The spread goes only towards positive x and z: with 1.5 from (3, 1, -2), x lies in 3 to
      // 4.5 and z in -2 to -0.5.
      EXPECT_GE(p.x, at.x);
      EXPECT_LE(p.x, at.x + 1.5f);
      EXPECT_GE(p.z, at.z);
      EXPECT_LE(p.z, at.z + 1.5f);
      // The height is not random: 1 plus the upward offset 0.5 gives 1.5.
      EXPECT_FLOAT_EQ(p.y, at.y + 0.5f);
    }
  }
}

}  // namespace
}  // namespace prowl::test
