// The inventory: stacks and bag, using items, wearing and taking off pieces,
// the equipment bonuses, the hand-over to the attack controller and the
// animation drivers, and its window.

#include <gtest/gtest.h>

#include "RoleplayFixture.h"
#include "movement/PlayerAnimationC.h"
#include "movement/PlayerMecanimAnimationC.h"
#include "platform/animation/Animation.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/core/Log.h"
#include "platform/scene/AssetRegistry.h"

namespace prowl::test {
namespace {

// Drives the inventory on the fixture's player and checks what reaches its neighbours: the status
// totals, the attack controller, both kinds of animation driver and the built-in window. The stack
// tests call it directly, while the Equipment fixture adds a model, two weapon holders and
// database pieces so that wearing has something to swap. The window tests send key taps and clicks
// placed relative to the window's corner. A frame is run first where components must have started,
// and again after a swap before objects are counted. The helper here makes half-second clips that
// differ only by name, which is how the tests recognise them.
std::shared_ptr<AnimationClip> Clip(const std::string& name) {
  std::string error;
  auto clip = AnimationClip::FromContent(
      Json{{"length", 0.5},
           {"tracks", Json::array({Json{{"bone", "Body"}, {"times", {0.0}}, {"position", {{0, 0, 0}}}}})}},
      error);
  EXPECT_TRUE(clip) << error;
  clip->SetName(name);
  return clip;
}

using Inventory = RoleplayTest;

TEST_F(Inventory, StacksMergeFillTheFirstEmptyPlaceAndReportFull) {
  Stacks({{4, 2}});
  // AddItem answers whether the inventory was full, so false is the good result. The three units
  // join the stack of two, making five, and take no new place.
  EXPECT_FALSE(inventory->AddItem(4, 3));
  EXPECT_FALSE(inventory->AddItem(7, 1));
  EXPECT_EQ(inventory->itemSlot[0], 4);
  EXPECT_EQ(inventory->itemQuantity[0], 5);
  EXPECT_EQ(inventory->itemSlot[1], 7);
  EXPECT_EQ(inventory->itemQuantity[1], 1);

  // Every stack gets an id and one unit, with id i + 1 in place i, so that no place is empty.
  for (int i = 0; i < InventoryC::kStacks; ++i) inventory->itemSlot[i] = i + 1, inventory->itemQuantity[i] = 1;
  // Id 30 needs a row in the database; otherwise it could be turned away as an unknown item
  // instead of for lack of room.
  db->usableItem.resize(40);
  LogCapture log;
  EXPECT_TRUE(inventory->AddItem(30, 1));
  EXPECT_TRUE(log.Contains("Full"));
  EXPECT_FALSE(inventory->AddItem(16, 2));  // a full inventory still merges into a stack of its own
  // Id 16 lies in place 15 with one unit, and 1 + 2 gives 3.
  EXPECT_EQ(inventory->itemQuantity[15], 3);
}

TEST_F(Inventory, NothingAndQuantitiesBelowOneAddNothing) {
  Stacks({{4, 2}});
  // The pairs are the empty id, a zero and a negative quantity for a held item, a negative one for
  // an item not held, and an id beyond the database.
  for (auto [id, quan] : {std::pair{0, 3}, std::pair{4, 0}, std::pair{4, -2}, std::pair{7, -1}, std::pair{99, 1}}) {
    // A fresh capture for each pair makes sure that each refusal writes its own line.
    LogCapture log;
    EXPECT_FALSE(inventory->AddItem(id, quan)) << id << " x " << quan;
    EXPECT_FALSE(log.Lines().empty()) << id << " x " << quan;
  }
  // A negative quantity must not work as a removal: the stack of two stays at two.
  EXPECT_EQ(inventory->itemQuantity[0], 2);
  EXPECT_EQ(inventory->itemSlot[1], 0);
  EXPECT_EQ(inventory->itemQuantity[1], 0);
}

TEST_F(Inventory, ChecksFindsAndRemovals) {
  Stacks({{4, 3}, {5, 1}, {6, 2}});
  inventory->equipment[0] = 9;
  // The second argument picks where to look: 0 is the stacks, with the third as the least
  // quantity, and 1 is the bag. Any 2 is neither, so it fails even for an item that is held.
  EXPECT_TRUE(inventory->CheckItem(4, 0, 3));
  EXPECT_TRUE(inventory->CheckItem(9, 1, 0));
  EXPECT_FALSE(inventory->CheckItem(4, 2, 0));
  EXPECT_FALSE(inventory->CheckItem(8, 0, 0));
  {
    LogCapture log;
    // "Not found" is an index past the end of the arrays, 66 for stacks and 58 for the bag, and
    // not a negative number. A caller has to check for it before indexing.
    EXPECT_EQ(inventory->FindItemSlot(8), 66);
    EXPECT_EQ(inventory->FindEquipmentSlot(3), 58);
    EXPECT_EQ(log.Count("No Item"), 2);
  }
  EXPECT_FALSE(inventory->RemoveItem(8, 1));
  EXPECT_TRUE(inventory->RemoveItem(5, 1));  // the middle stack is used up: the later one moves up
  EXPECT_EQ(inventory->itemSlot[1], 6);
  EXPECT_EQ(inventory->itemQuantity[1], 2);
  EXPECT_EQ(inventory->itemSlot[2], 0);
  // With two units the check for three fails, so the quantity is a minimum and holding the item is
  // not enough.
  inventory->itemQuantity[0] = 2;
  EXPECT_FALSE(inventory->CheckItem(4, 0, 3));
  inventory->itemQuantity[0] = 3;
  EXPECT_TRUE(inventory->RemoveItem(4, 5));  // more than the stack holds empties it
  // Id 6 had already moved from place 2 to 1; with the stack of id 4 gone it moves on to 0.
  EXPECT_EQ(inventory->itemSlot[0], 6);
  // RemoveEquipment takes the item's id, not its place. The only piece with id 9 is gone
  // afterwards, so a second call answers false.
  EXPECT_TRUE(inventory->RemoveEquipment(9));
  EXPECT_EQ(inventory->equipment[0], 0);
  EXPECT_FALSE(inventory->RemoveEquipment(9));
}

TEST_F(Inventory, UsingAnItemHealsRaisesTheTotalsAtOnceAndSendsItsMessage) {
  auto& heard = player->AddComponent<MessageLog>();
  ItemDataC::Usable& potion = db->usableItem[1];
  potion.hpRecover = 50;
  potion.mpRecover = 30;
  potion.atkPlus = 2;
  potion.sendMsg = "Cheer";
  db->usableItem[4].unusable = true;
  // The components start in this frame, before the test sets its own status values, so their start
  // cannot overwrite them.
  Step();
  status->health = 40;
  // The half point shows that mana keeps its fraction when the potion's whole number is added.
  status->mana = 20.5f;
  status->atk = 10;
  status->CalculateStatus();
  Stacks({{1, 1}, {4, 3}});
  inventory->UseItem(0);
  EXPECT_EQ(status->health, 90);
  EXPECT_FLOAT_EQ(status->mana, 50.5f);
  EXPECT_EQ(status->atk, 12);
  // The total already includes the raised attack, 10 + 2, though the test has not recalculated it:
  // UseItem has to do that itself.
  EXPECT_EQ(status->addAtk, 12);
  EXPECT_EQ(heard.cheers, 1);
  EXPECT_EQ(inventory->itemSlot[0], 4);  // the last unit used: the herbs move up
  EXPECT_EQ(inventory->itemQuantity[0], 3);

  Stacks({{1, 2}, {4, 3}});
  // 90 + 50 would be 140, so this second potion runs into the maximum of 100. Mana goes from 50.5
  // to 80.5.
  status->health = 90;
  inventory->UseItem(0);
  EXPECT_EQ(status->health, 100);  // capped at the maximum
  EXPECT_FLOAT_EQ(status->mana, 80.5f);
  inventory->UseItem(1);  // a material is not used
  EXPECT_EQ(inventory->itemQuantity[1], 3);
  inventory->UseItem(40);  // past the stacks
  inventory->UseItem(-1);
  // Only the one valid use took a unit, from two to one; the indexes outside the stacks changed
  // nothing.
  EXPECT_EQ(inventory->itemQuantity[0], 1);
}

// Gives the player a model with two weapon holders and a small set of pieces: weapons 1 and 2,
// armor 3 and accessory 4. Ids 1 and 2 keep the default type, which is worn as a weapon.
class Equipment : public RoleplayTest {
 protected:
  Equipment() {
    SceneObject& model = world.CreateObject("Model", &player->GetTransform());
    attack->mainModel = Ref<SceneObject>(model);
    for (const char* side : {"LeftFang", "RightFang"}) {
      SceneObject& holder = world.CreateObject(side, &model.GetTransform());
      // Left and right get mirrored x offsets, so a swap that loses or mixes up the holders'
      // positions is noticed.
      holder.GetTransform().SetLocalPosition(Vec3(side[0] == 'L' ? -0.1f : 0.1f, 0.2f, 0.4f));
      holders.push_back(Ref<SceneObject>(holder));
    }
    // The inventory gets its own list and replaces its entries on a swap; the fixture's list keeps
    // pointing at the original holders.
    inventory->weapon = holders;
    // This is the attack prefab the controller falls back to when no weapon is worn.
    fist = &world.CreateTemplate("Fist");
    inventory->fistPrefab = Ref<SceneObject>(*fist);
    Weapon(1, "Blade", "BladeHit");
    Weapon(2, "Saber", "SaberHit");
    db->equipment[3].EquipmentType = EqType::Armor;
    db->equipment[4].EquipmentType = EqType::Accessory;
  }
  // Gives a piece two separate templates: the model is copied to the holders, and the carrier is
  // handed to the attack controller.
  void Weapon(int id, const std::string& model, const std::string& carrier) {
    ItemDataC::Equip& piece = db->equipment[static_cast<size_t>(id)];
    piece.model = Ref<SceneObject>(world.CreateTemplate(model));
    piece.attackPrefab = Ref<SceneObject>(world.CreateTemplate(carrier));
  }
  int Live(const std::string& name) const {
    int n = 0;
    // The comparison counts as 0 or 1. Objects waiting for removal are left out, and templates are
    // not counted: two Sabers are expected while the Saber template exists too.
    for (const SceneObject* object : world.Objects()) n += object->Name() == name && !object->IsRemovalPending();
    return n;
  }

  std::vector<Ref<SceneObject>> holders;
  SceneObject* fist = nullptr;
};

TEST_F(Equipment, WearingAWeaponFromTheBagSwapsItWithTheWornOne) {
  inventory->equipment = {3, 4, 2, 5, 0, 0, 0, 0};
  inventory->weaponEquip = 1;
  EXPECT_FALSE(inventory->EquipItem(2, 2));
  EXPECT_EQ(inventory->weaponEquip, 2);
  // Place 2 is emptied, the 5 behind it moves up, and the old weapon 1 goes to the first free
  // place: {3, 4, 2, 5} becomes {3, 4, 5, 1}.
  EXPECT_EQ(inventory->equipment, (std::array<int, 8>{3, 4, 5, 1, 0, 0, 0, 0}));
  // The attack prefab changes within the call, before any frame has run.
  EXPECT_EQ(attack->attackPrefab.Get(), db->equipment[2].attackPrefab.Get());
  Step();
  EXPECT_EQ(Live("Saber"), 2);
  EXPECT_EQ(Live("LeftFang"), 0);
  ASSERT_TRUE(inventory->weapon[0]);
  EXPECT_EQ(inventory->weapon[0]->Name(), "Saber");
  EXPECT_EQ(inventory->weapon[0]->GetTransform().Parent(), &attack->mainModel->GetTransform());
  // The right-hand copy takes over the local position of the holder it replaced.
  EXPECT_NEAR(inventory->weapon[1]->GetTransform().LocalPosition().x, 0.1f, 1e-5f);

  // The copies are the holders of the next swap.
  EXPECT_FALSE(inventory->EquipItem(1, 3));
  Step();
  EXPECT_EQ(Live("Saber"), 0);
  EXPECT_EQ(Live("Blade"), 2);
  // The same steps again: 1 leaves place 3 and the Saber, id 2, fills it.
  EXPECT_EQ(inventory->equipment, (std::array<int, 8>{3, 4, 5, 2, 0, 0, 0, 0}));
}

TEST_F(Equipment, OneHandedModelsFillTheFirstHolderAndHideTheRest) {
  // Only the first holder gets a copy now. The second keeps its original object, switched off,
  // ready for a later swap.
  db->equipment[2].assignAllWeapon = false;
  inventory->EquipItem(2, 20);  // from outside the bag (a save slot's re-wear)
  Step();
  EXPECT_EQ(inventory->weapon[0]->Name(), "Saber");
  EXPECT_FALSE(holders[1]->ActiveSelf());
  // Place 20 is no bag place, so nothing is taken from the bag, and nothing goes back because no
  // weapon was worn before.
  EXPECT_EQ(inventory->equipment[0], 0);
  // Id 0 means no item; wearing it must not take off the current weapon.
  EXPECT_FALSE(inventory->EquipItem(0, 0));
  EXPECT_EQ(inventory->weaponEquip, 2);
}

TEST_F(Equipment, TakingOffNeedsRoomInTheBagAndAnEmptyWornPlaceDoesNothing) {
  inventory->EquipItem(2, 20);
  Step();
  // With eight pieces the bag is full, so taking off must change nothing, or the weapon would be
  // lost.
  inventory->equipment = {5, 5, 5, 5, 5, 5, 5, 5};
  inventory->UnEquip(2);
  EXPECT_EQ(inventory->weaponEquip, 2);
  EXPECT_EQ(attack->attackPrefab.Get(), db->equipment[2].attackPrefab.Get());

  inventory->equipment = {};
  // The armor is set by hand, without its bonuses, just to have a second piece for UnEquip to find
  // by its type.
  inventory->armorEquip = 3;
  inventory->UnEquip(0);  // an empty worn icon
  EXPECT_EQ(inventory->weaponEquip, 2);
  EXPECT_EQ(inventory->armorEquip, 3);
  EXPECT_EQ(inventory->equipment[0], 0);

  inventory->UnEquip(2);
  EXPECT_EQ(inventory->weaponEquip, 0);
  EXPECT_EQ(inventory->equipment[0], 2);
  EXPECT_EQ(attack->attackPrefab.Get(), fist);
  // The holders are hidden and stay alive, so the next weapon still has objects to replace.
  for (const Ref<SceneObject>& holder : inventory->weapon) EXPECT_FALSE(holder->ActiveSelf());
  inventory->UnEquip(3);
  EXPECT_EQ(inventory->armorEquip, 0);
  // The weapon took place 0 just before, so the armor lands in place 1.
  EXPECT_EQ(inventory->equipment[1], 3);
}

TEST_F(Equipment, BonusesAreSumsOverTheWornPieces) {
  Step();
  // The character's own attack is kept apart from the weapon's, so the total can be checked as 7 +
  // 12 = 19.
  status->atk = 7;
  db->equipment[1].attack = 12;
  db->equipment[3].defense = 5;
  db->equipment[3].statusResist.poisonResist = 20;
  db->equipment[4].magicAttack = 4;
  db->equipment[4].canDoubleJump = true;
  db->equipment[4].autoGuard = 10;
  inventory->EquipItem(1, 20);
  inventory->EquipItem(3, 20);
  inventory->EquipItem(4, 20);
  EXPECT_EQ(status->weaponAtk, 12);
  EXPECT_EQ(status->addDef, 5);
  EXPECT_EQ(status->weaponMatk, 4);
  EXPECT_EQ(status->eqResist.poisonResist, 20);
  // Nothing else gives resistance here, so the total equals the 20 from the armor.
  EXPECT_EQ(status->totalResist.poisonResist, 20);
  EXPECT_TRUE(status->hiddenStatus.doubleJump);
  EXPECT_EQ(status->hiddenStatus.autoGuard, 10);
  EXPECT_EQ(status->addAtk, 7 + 12);

  for (int id : {1, 3, 4}) inventory->UnEquip(id);
  // The sums are back at zero with no piece worn; bonuses left over from a swap would build up
  // with each change.
  EXPECT_EQ(status->weaponAtk, 0);
  EXPECT_EQ(status->addDef, 0);
  EXPECT_EQ(status->eqResist.poisonResist, 0);
  EXPECT_FALSE(status->hiddenStatus.doubleJump);
  EXPECT_EQ(status->addAtk, 7);
}

TEST_F(Equipment, LegacyDriverGetsTheComboOnLayerFifteenAndSixMovementClips) {
  auto& clips = attack->mainModel->AddComponent<Animation>();
  auto& driver = player->AddComponent<PlayerAnimationC>();
  const AssetRef<AnimationClip> jumpUp(Clip("old-jump-up"));
  driver.jumpUp = jumpUp;
  ItemDataC::Equip& blade = db->equipment[1];
  blade.attackCombo = {AssetRef<AnimationClip>(Clip("slash1")), AssetRef<AnimationClip>(Clip("slash2")),
                       AssetRef<AnimationClip>(Clip("slash3"))};
  blade.whileAttack = whileAtk::WalkFree;
  blade.attackSpeed = 0.3f;
  blade.attackDelay = 0.2f;
  // All seven clips of the blade are filled, including the jump-up one, to prove below that this
  // one is not passed on to the driver.
  AssetRef<AnimationClip>* moves[] = {&blade.idleAnimation,  &blade.runAnimation,  &blade.rightAnimation,
                                      &blade.leftAnimation,  &blade.backAnimation, &blade.jumpAnimation,
                                      &blade.jumpUpAnimation};
  for (AssetRef<AnimationClip>* move : moves) *move = AssetRef<AnimationClip>(Clip("blade-move"));
  Step();
  inventory->EquipItem(1, 20);
  EXPECT_EQ(attack->attackCombo[1].Name(), "slash2");
  EXPECT_EQ(attack->whileAttack, whileAtk::WalkFree);
  EXPECT_FLOAT_EQ(attack->attackSpeed, 0.3f);
  EXPECT_FLOAT_EQ(attack->atkDelay1, 0.2f);
  // Each swing must exist as a state on the model's animation, on the layer the attack controller
  // uses for swings.
  for (const char* swing : {"slash1", "slash2", "slash3"}) {
    ASSERT_NE(clips.State(swing), nullptr) << swing;
    EXPECT_EQ(clips.State(swing)->layer, AttackTriggerC::kSwingLayer) << swing;
  }
  for (const AssetRef<AnimationClip>* held :
       {&driver.idle, &driver.run, &driver.right, &driver.left, &driver.back, &driver.jump}) {
    EXPECT_EQ(held->Name(), "blade-move");
  }
  EXPECT_EQ(driver.jumpUp.Name(), "old-jump-up");
  inventory->UnEquip(1);  // taking it off leaves the combo and the clips
  EXPECT_EQ(attack->attackCombo[0].Name(), "slash1");
  EXPECT_EQ(driver.idle.Name(), "blade-move");
}

TEST_F(Equipment, StateMachineDriverGetsTheWeaponTypeAndItsIdleState) {
  std::string error;
  // The controller has an integer weaponType and a state with the same name as the weapon's idle
  // clip, because the driver enters that state by the clip's name.
  auto controller = AnimatorController::FromContent(Json::parse(R"({
      "parameters": {"weaponType": "int"},
      "layers": [{"name": "Base Layer", "states": [{"name": "Move"}, {"name": "blade-idle"}]}]})"),
                                                    AssetRegistry::Of(world), error);
  ASSERT_TRUE(controller) << error;
  auto& animator = attack->mainModel->AddComponent<Animator>();
  animator.runtimeAnimatorController = AssetRef<AnimatorController>(controller);
  // The driver has to point at the object that holds the animator, or the new weapon type would
  // not arrive there.
  player->AddComponent<PlayerMecanimAnimationC>().mainModel = attack->mainModel;
  ItemDataC::Equip& blade = db->equipment[1];
  blade.weaponType = 2;
  blade.idleAnimation = AssetRef<AnimationClip>(Clip("blade-idle"));
  // Only the first swing is filled, so the hand-over also has to cope with empty clip references.
  blade.attackCombo = {AssetRef<AnimationClip>(Clip("slash1")), {}, {}};
  blade.attackSpeed = 0.4f;
  blade.attackDelay = 0.25f;
  blade.whileAttack = whileAtk::MeleeFwd;
  Step();
  inventory->EquipItem(1, 20);
  // The animator needs a frame before its current state shows the request.
  Step();
  EXPECT_EQ(animator.GetInteger("weaponType"), 2);
  EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("blade-idle"));
  EXPECT_FLOAT_EQ(attack->attackSpeed, 0.4f);
  EXPECT_FLOAT_EQ(attack->atkDelay1, 0.25f);
  EXPECT_EQ(attack->attackCombo[0].Name(), "slash1");
  EXPECT_EQ(attack->whileAttack, whileAtk::MeleeFwd);
}

using InventoryWindow = RoleplayTest;

TEST_F(InventoryWindow, KeyIOpensAndClosesItExceptOverAPausedGame) {
  inventory->useLegacyUi = true;
  Step();
  Tap(KeyCode::I);
  EXPECT_TRUE(inventory->menu);
  EXPECT_EQ(world.time.timeScale, 0.0);
  EXPECT_EQ(Cursor::LockState(), CursorLockMode::None);
  EXPECT_TRUE(Cursor::Visible());
  // Time stands still at this point, yet the key works: the pause belongs to the open inventory
  // itself.
  Tap(KeyCode::I);
  EXPECT_FALSE(inventory->menu);
  EXPECT_EQ(world.time.timeScale, 1.0);
  EXPECT_EQ(Cursor::LockState(), CursorLockMode::Locked);
  EXPECT_FALSE(Cursor::Visible());
  world.time.timeScale = 0.0;  // another window's pause
  Tap(KeyCode::I);
  EXPECT_FALSE(inventory->menu);
  inventory->useLegacyUi = false;
  // Time runs again, so it is the switched-off window, not a pause, that makes the key do nothing.
  world.time.timeScale = 1.0;
  Tap(KeyCode::I);
  EXPECT_FALSE(inventory->menu);
}

TEST_F(InventoryWindow, OpeningBringsAnOffScreenWindowBack) {
  // The cases sit on the limits: x 1250 resets and 1249 does not, y 690 resets and 689 does not,
  // and at the left edge -70 resets and -69 does not.
  const struct {
    float x, y;
    bool reset;
  } cases[] = {{1250.f, 100.f, true}, {100.f, 690.f, true},  {-70.f, 100.f, true},
               {100.f, -70.f, true},  {-69.f, 100.f, false}, {1249.f, 689.f, false}};
  for (const auto& c : cases) {
    inventory->windowRect = {c.x, c.y, 280.f, 385.f};
    inventory->ResetPosition();
    EXPECT_EQ(inventory->windowRect == InventoryC::kDefaultWindow, c.reset) << c.x << ", " << c.y;
  }
}

TEST_F(InventoryWindow, ButtonsUseStacksWearPiecesAndTakeOffOnlyWhatIsAllowed) {
  db->usableItem[1].hpRecover = 20;
  Stacks({{1, 2}});
  inventory->equipment[0] = 1;
  status->health = 50;
  Step();
  inventory->OnOffMenu();
  Step();  // drawn once before the pointer reaches it
  // Clicks are given from the window's corner, so they stay right wherever the window is placed.
  const Rect& w = inventory->windowRect;
  Click({w.x + 48.f, w.y + 104.f});  // stack 0
  // One unit heals 50 + 20 = 70 and leaves one in the stack.
  EXPECT_EQ(status->health, 70);
  EXPECT_EQ(inventory->itemQuantity[0], 1);
  Click({w.x - 40.f, w.y + 100.f});  // "Equip"
  EXPECT_TRUE(inventory->equipMenu);
  Click({w.x + 48.f, w.y + 178.f});  // bag place 0
  EXPECT_EQ(inventory->weaponEquip, 1);
  Click({w.x + 48.f, w.y + 76.f});  // the worn weapon: stays while unequipping is not allowed
  EXPECT_EQ(inventory->weaponEquip, 1);
  // The same click on the worn weapon now works, so only this flag held it back.
  inventory->allowWeaponUnequip = true;
  Click({w.x + 48.f, w.y + 76.f});
  EXPECT_EQ(inventory->weaponEquip, 0);
  EXPECT_EQ(inventory->equipment[0], 1);
  Click({w.x + 250.f, w.y + 46.f});  // "X"
  EXPECT_FALSE(inventory->menu);
  // Closing by button has to end the pause just as the key does, or the game would stay frozen.
  EXPECT_EQ(world.time.timeScale, 1.0);
}

}  // namespace
}  // namespace prowl::test
