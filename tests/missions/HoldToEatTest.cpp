// The hold-to-eat button: the ring fills while held, each carcass keeps its
// own fill, a full ring removes the carcass and counts nothing.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "combat/StatusC.h"
#include "game/MissionProgress.h"
#include "missions/Eatable.h"
#include "missions/Player.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/AssetRegistry.h"
#include "platform/ui/Image.h"

namespace prowl::test {
namespace {

// Runs a real World frame by frame with a creature at the origin, and reads back each carcass's
// eatDone, the button, the ring and the player's current target. SetUp builds the player, Carcass
// adds something to eat, and Hold or MoveCreature then changes the situation and steps the world
// so that contacts and timers catch up. Progress is expected at 0.1 per second held. The step is
// exactly 1/64 s, which binary floating point holds without rounding, so 5 s is 320 frames.
constexpr double kFrame = 0.015625;

class HoldToEatTest : public ::testing::Test {
 public:
  // Must stay the first member: the references below are initialised from it in declaration order.
  World world{9};
  PhysicsWorld& physics = world.System<PhysicsWorld>();
  SceneObject& creature = world.CreateObject("Spider");
  SceneObject& button = world.CreateObject("EatButton");
  Image& ring = world.CreateObject("Ring", &button.GetTransform()).AddComponent<Image>();
  Player* eater = nullptr;
  StatusC* status = nullptr;

  void SetUp() override {
    creature.SetTag("Player");
    creature.AddComponent<CharacterController>().radius = 0.5f;
    status = &creature.AddComponent<StatusC>();
    status->maxHealth = 100;
    // Starting below the maximum leaves room for a heal to show; the removal test expects exactly
    // 50 afterwards.
    status->health = 50;
    eater = &creature.AddComponent<Player>();
    eater->eatBtn = Ref<SceneObject>(&button);
    world.Step(kFrame);
  }
  // A carcass whose trigger the creature stands in while it is near the origin.
  SceneObject& Carcass(const std::string& name, const Vec3& at) {
    SceneObject& carcass = world.CreateObject(name);
    carcass.SetTag("dead");
    carcass.GetTransform().SetPosition(at);
    auto& box = carcass.AddComponent<BoxCollider>();
    box.isTrigger = true;
    // At x = -0.8 a box of side 1 reaches to x = -0.3, while the creature's radius of 0.5 reaches
    // to -0.5, so the two overlap by 0.2.
    box.size = Vec3(1.f);
    carcass.AddComponent<Eatable>();
    return carcass;
  }
  void Hold(double seconds) {
    eater->setIsEating(false);  // the press starts eating whatever its argument
    world.StepSeconds(seconds, kFrame);
    eater->stopEating();
  }
  // Sets the position directly, then steps three frames so that trigger contacts begin or end
  // before the caller looks at the button.
  void MoveCreature(const Vec3& to) {
    creature.GetTransform().SetPosition(to);
    world.StepFrames(3, kFrame);
  }
};

TEST_F(HoldToEatTest, AHalfEatenCarcassKeepsItsFillAndResumesThere) {
  SceneObject& meat = Carcass("Meat", Vec3(-0.8f, 0.5f, 0));
  world.StepFrames(3, kFrame);
  EXPECT_TRUE(button.ActiveSelf());
  Hold(5.0);
  EXPECT_NEAR(meat.GetComponent<Eatable>()->eatDone, 0.5f, 1e-4f);
  MoveCreature(Vec3(20, 0, 0));
  EXPECT_FALSE(button.ActiveSelf());
  // Cleared by hand so that the 0.5 read after the return must come from the carcass's stored
  // progress, not from a value left on the ring.
  ring.fillAmount = 0.f;
  MoveCreature(Vec3(0.f));
  EXPECT_TRUE(button.ActiveSelf());
  EXPECT_NEAR(static_cast<float>(ring.fillAmount), 0.5f, 1e-4f);
}

TEST_F(HoldToEatTest, TenSecondsHeldRemoveTheCarcassAndCountNothing) {
  Ref<SceneObject> meat(&Carcass("Meat", Vec3(-0.8f, 0.5f, 0)));
  world.StepFrames(3, kFrame);
  eater->setIsEating(true);
  int frames = 0;
  // The Ref is tested before it is followed because the carcass may go away during a step. The cap
  // of 1000 frames ends the loop if eating never completes; 10 s at 1/64 s needs 640.
  while (meat && !meat->IsRemovalPending() && frames < 1000) {
    world.Step(kFrame);
    ++frames;
  }
  EXPECT_NEAR(frames, 640, 1);
  EXPECT_FALSE(eater->isEating);
  EXPECT_FALSE(button.ActiveSelf());
  EXPECT_EQ(MissionProgress::Of(world).EatCount, 0);
  EXPECT_EQ(status->health, 50);
}

TEST_F(HoldToEatTest, TwoCarcassesKeepTheirOwnProgress) {
  SceneObject& first = Carcass("First", Vec3(-0.8f, 0.5f, 0));
  world.StepFrames(3, kFrame);
  Hold(2.0);
  SceneObject& second = Carcass("Second", Vec3(0.8f, 0.5f, 0));
  world.StepFrames(3, kFrame);
  // Asserted, because the next Hold must feed the second carcass. The creature still touches the
  // first one here, so the newer contact has to take over as target.
  ASSERT_EQ(eater->objectBiengEaten.Get(), &second);
  EXPECT_NEAR(first.GetComponent<Eatable>()->eatDone, 0.2f, 1e-3f);
  Hold(3.0);
  EXPECT_NEAR(second.GetComponent<Eatable>()->eatDone, 0.3f, 1e-3f);
  EXPECT_NEAR(first.GetComponent<Eatable>()->eatDone, 0.2f, 1e-3f);
  // Losing contact with a carcass that is not the target must neither hide the button nor clear
  // the target.
  first.GetComponent<BoxCollider>()->SetEnabled(false);  // the first one's contact ends
  world.StepFrames(3, kFrame);
  EXPECT_TRUE(button.ActiveSelf());
  EXPECT_EQ(eater->objectBiengEaten.Get(), &second);
}

TEST_F(HoldToEatTest, AClickPlaysTheEatingStateFromItsStartAndHoldingSetsTheBool) {
  AssetRegistry registry(std::filesystem::temp_directory_path());  // nothing is loaded from it
  std::string error;
  // The content lists no transitions, so setting the bool alone gives the animator no way from
  // Idle to Eating; eatDeadbody has to bring that state about.
  auto controller = AnimatorController::FromContent(Json::parse(R"({"parameters": {"isEating": "bool"},
                      "layers": [{"name": "Base Layer", "states": [{"name": "Idle"}, {"name": "Eating"}]}]})"),
                                                    registry, error);
  ASSERT_TRUE(controller) << error;
  auto& animator = creature.AddComponent<Animator>();
  animator.runtimeAnimatorController = AssetRef<AnimatorController>(controller);
  eater->anim = Ref<Animator>(&animator);
  Carcass("Meat", Vec3(-0.8f, 0.5f, 0));
  world.StepFrames(3, kFrame);
  eater->setIsEating(true);
  world.Step(kFrame);
  EXPECT_TRUE(animator.GetBool("isEating"));
  eater->eatDeadbody();
  EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Eating"));
  // Read without a step in between, since a step would move the state's time past 0.
  EXPECT_FLOAT_EQ(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.f);
  eater->stopEating();
  EXPECT_FALSE(animator.GetBool("isEating"));
}

}  // namespace
}  // namespace prowl::test
