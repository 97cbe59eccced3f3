#include <memory>

#include "MovementFixture.h"
#include "game/SharedWorldValues.h"
#include "movement/PlayerAnimationC.h"
#include "movement/PlayerMecanimAnimationC.h"
#include "movement/PlayerRunMode.h"
#include "movement/UpperBodyAnimationMixC.h"
#include "platform/animation/Animation.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/core/Log.h"
#include "platform/scene/AssetRegistry.h"

namespace prowl::test {
namespace {

// Makes a looping one-second clip with a single key that holds "Body" at the origin. The tests
// look at names, speeds and weights, so the pose does not matter. The name is what State() and
// IsPlaying() are asked for later.
std::shared_ptr<AnimationClip> Clip(const std::string& name) {
  std::string error;
  auto clip = AnimationClip::FromContent(
      Json{{"loop", true},
           {"length", 1.0},
           {"tracks", Json::array({Json{{"bone", "Body"}, {"times", {0.0}}, {"position", {{0, 0, 0}}}}})}},
      error);
  EXPECT_TRUE(clip) << error;
  clip->SetName(name);
  return clip;
}

class AnimationDriverTest : public MovementTest {
 protected:
  AnimationDriverTest() {
    Floor();
    PlayerRunMode::Of(world).isRunning = true;  // a driver's start clears it
    // Starts 5 cm above the floor, so it still has to land; Settle sees to that.
    motor = &Creature(Vec3(0.f, 0.05f, 0.f), "Player");
    attack = &motor->Object().AddComponent<AttackStandIn>();
    model = &world.CreateObject("Model", &motor->GetTransform());
    // Clip tracks name their bone, and "Body" is the one that the Clip() tracks move.
    world.CreateObject("Body", &model->GetTransform());
    attack->mainModel = Ref<SceneObject>(*model);
  }

  // Call this before adding the driver, which picks up the model's animator. The controller
  // declares the parameters that the tests read or set and four bare states without clips, enough
  // to see which state was entered.
  Animator& WithAnimator() {
    std::string error;
    const Json definition = Json::parse(R"({
      "parameters": {"horizontal": "float", "vertical": "float", "jump": "bool", "hurt": "bool",
                     "isRunning": "bool", "weaponType": "int"},
      "layers": [{"name": "Base Layer", "states": [{"name": "Idle"}, {"name": "jump"}, {"name": "Eat"},
                                                   {"name": "SwordIdle"}]}]})");
    auto controller = AnimatorController::FromContent(definition, AssetRegistry::Of(world), error);
    EXPECT_TRUE(controller) << error;
    Animator& animator = model->AddComponent<Animator>();
    animator.runtimeAnimatorController = AssetRef<AnimatorController>(controller);
    return animator;
  }
  bool InState(Animator& animator, const std::string& state) {
    return animator.GetCurrentAnimatorStateInfo(0).IsName(state);
  }

  // All three belong to the world; the fixture only points at them.
  CharacterMotorC* motor = nullptr;
  AttackStandIn* attack = nullptr;
  SceneObject* model = nullptr;
};

TEST_F(AnimationDriverTest, StateMachineDriverFeedsAxesOnTheGround) {
  Animator& animator = WithAnimator();
  auto& driver = motor->Object().AddComponent<PlayerMecanimAnimationC>();
  Settle(*motor);
  EXPECT_EQ(driver.animator.Get(), &animator);
  EXPECT_TRUE(attack->useMecanim);
  EXPECT_FALSE(PlayerRunMode::Of(world).isRunning);

  SetAxis("Horizontal", -0.5f);
  SetAxis("Vertical", 0.75f);
  Step();
  EXPECT_FLOAT_EQ(animator.GetFloat("horizontal"), -0.5f);
  EXPECT_FLOAT_EQ(animator.GetFloat("vertical"), 0.75f);

  // The first step lets the creature leave the ground before the axis changes. Changing both at
  // once could let one more grounded update through.
  motor->SetVelocity(Vec3(0.f, 4.f, 0.f));  // airborne: the values hold
  Step();
  SetAxis("Vertical", 0.f);
  Step();
  EXPECT_FLOAT_EQ(animator.GetFloat("vertical"), 0.75f);
}

TEST_F(AnimationDriverTest, RunToggleJumpStateAndFlinch) {
  Animator& animator = WithAnimator();
  motor->Object().AddComponent<PlayerMecanimAnimationC>();
  Settle(*motor);

  // The key is down for one step only. The driver's start cleared the run flag, so this single
  // press has to turn it on.
  SetKey(KeyCode::R, true);
  Step();
  SetKey(KeyCode::R, false);
  EXPECT_TRUE(PlayerRunMode::Of(world).isRunning);
  EXPECT_TRUE(animator.GetBool("isRunning"));

  LogCapture log;
  SetKey(KeyCode::J, true);
  Step();
  SetKey(KeyCode::J, false);
  EXPECT_TRUE(log.Contains(PlayerMecanimAnimationC::kJumpKeyLog));
  EXPECT_TRUE(InState(animator, "jump"));

  // The stick is pushed fully forward during the flinch, so the 0 below shows that the driver
  // holds the value back and not that there was no input.
  attack->flinch = true;
  SetAxis("Vertical", 1.f);
  Step();
  EXPECT_TRUE(animator.GetBool("hurt"));
  EXPECT_FLOAT_EQ(animator.GetFloat("vertical"), 0.f);  // held while flinching
  attack->flinch = false;
  Step();
  EXPECT_FALSE(animator.GetBool("hurt"));
  EXPECT_FLOAT_EQ(animator.GetFloat("vertical"), 1.f);
}

TEST_F(AnimationDriverTest, WorldFreezeHoldsTheBlendValues) {
  Animator& animator = WithAnimator();
  motor->Object().AddComponent<PlayerMecanimAnimationC>();
  Settle(*motor);
  SharedWorldValues::Of(world).freezePlayer = true;
  SetAxis("Vertical", 1.f);
  Step();
  // Lifted before the check, but with no step in between, so the value read is still the one from
  // the frozen frame.
  SharedWorldValues::Of(world).freezePlayer = false;
  EXPECT_FLOAT_EQ(animator.GetFloat("vertical"), 0.f);
  Step();
  EXPECT_FLOAT_EQ(animator.GetFloat("vertical"), 1.f);
}

TEST_F(AnimationDriverTest, NamedStatesForCombatAndInventory) {
  Animator& animator = WithAnimator();
  auto& driver = motor->Object().AddComponent<PlayerMecanimAnimationC>();
  Step();
  // Set by hand, because AttackAnimation has to clear a pending jump as well as enter the named
  // state.
  animator.SetBool("jump", true);
  driver.AttackAnimation("Eat");
  EXPECT_FALSE(animator.GetBool("jump"));
  EXPECT_TRUE(InState(animator, "Eat"));
  // No step follows these calls: a state entered by name must show at once.
  driver.PlayAnim("Idle");
  EXPECT_TRUE(InState(animator, "Idle"));
  driver.SetWeaponType(2, "SwordIdle");
  EXPECT_EQ(animator.GetInteger("weaponType"), 2);
  EXPECT_TRUE(InState(animator, "SwordIdle"));
}

class LegacyDriverTest : public AnimationDriverTest {
 protected:
  // Adds the clip player before the driver, then fills in the driver's fields before Settle runs
  // the first frame, so its start already sees them. Returns the driver once the creature stands
  // on the ground.
  PlayerAnimationC& Driver() {
    clips = &model->AddComponent<Animation>();
    auto& driver = motor->Object().AddComponent<PlayerAnimationC>();
    driver.idle = AssetRef<AnimationClip>(Clip("idle"));
    driver.run = AssetRef<AnimationClip>(Clip("run"));
    driver.right = AssetRef<AnimationClip>(Clip("right"));
    driver.left = AssetRef<AnimationClip>(Clip("left"));
    driver.back = AssetRef<AnimationClip>(Clip("back"));
    driver.hurt = AssetRef<AnimationClip>(Clip("hurt"));
    driver.runMaxAnimationSpeed = 1.5f;
    driver.backMaxAnimationSpeed = 1.2f;
    // The opposite of what this driver wants, so the test can see its start switch the flag off.
    attack->useMecanim = true;
    Settle(*motor);
    return driver;
  }
  // Null until Driver() has run.
  Animation* clips = nullptr;
};

TEST_F(LegacyDriverTest, StrafingWinsOverForwardAndSpeedsFollowTheButtons) {
  PlayerAnimationC& driver = Driver();
  EXPECT_FALSE(attack->useMecanim);
  EXPECT_EQ(clips->State("hurt")->layer, 5);
  EXPECT_FLOAT_EQ(clips->State("run")->speed, 1.5f);
  EXPECT_FLOAT_EQ(clips->State("back")->speed, 1.2f);

  struct Case {
    float horizontal, vertical;
    const char* clip;
  };
  // Sideways input decides first: (0.5, 1) plays "right" and (-0.5, -1) plays "left", whatever the
  // vertical axis says. "run" and "back" need a horizontal axis of 0.
  for (const Case& c : std::vector<Case>{
           {0.f, 0.f, "idle"}, {0.f, 1.f, "run"}, {0.5f, 1.f, "right"}, {-0.5f, -1.f, "left"}, {0.f, -0.5f, "back"}}) {
    SetAxis("Horizontal", c.horizontal);
    SetAxis("Vertical", c.vertical);
    // Twenty steps of 0.02 s make 0.4 s, twice the length of the fade, so the new clip's weight
    // must have reached 1.
    Step(20);  // past the 0.2 s cross-fade
    EXPECT_TRUE(clips->IsPlaying(c.clip)) << c.clip;
    EXPECT_NEAR(clips->State(c.clip)->weight, 1.f, 1e-4f) << c.clip;
  }

  SceneObject& runButton = world.CreateObject("RunButton");
  SceneObject& walkButton = world.CreateObject("WalkButton");
  driver.runBtn = Ref<SceneObject>(runButton);
  driver.walkBtn = Ref<SceneObject>(walkButton);
  // The run and walk buttons change the speed of the side clips, 2.5 against 1.5, and swap places:
  // pressing one hides it and shows the other.
  driver.runBtnPressed();
  EXPECT_FLOAT_EQ(clips->State("right")->speed, 2.5f);
  EXPECT_FALSE(runButton.ActiveSelf());
  EXPECT_TRUE(walkButton.ActiveSelf());
  EXPECT_TRUE(driver.isRunning);
  driver.walkBtnPressed();
  EXPECT_FLOAT_EQ(clips->State("left")->speed, 1.5f);
  EXPECT_TRUE(runButton.ActiveSelf());
  EXPECT_FALSE(driver.isRunning);
}

TEST_F(LegacyDriverTest, WorldFreezeFadesToIdle) {
  Driver();
  SetAxis("Vertical", 1.f);
  Step(20);
  SharedWorldValues::Of(world).freezeAll = true;
  // Long enough for the fade to end. During the fade "run" could still count as playing, and the
  // last check would fail.
  Step(20);
  SharedWorldValues::Of(world).freezeAll = false;
  EXPECT_TRUE(clips->IsPlaying("idle"));
  EXPECT_FALSE(clips->IsPlaying("run"));
}

TEST_F(LegacyDriverTest, AirborneLeavesTheClipsAlone) {
  Driver();
  SetAxis("Vertical", 1.f);
  Step(20);
  // One step in the air comes before the stick is reversed, so "back" never gets a grounded frame
  // in which to start.
  motor->SetVelocity(Vec3(0.f, 5.f, 0.f));
  Step();
  SetAxis("Vertical", -1.f);
  Step(10);
  EXPECT_FALSE(clips->IsPlaying("back"));
  EXPECT_TRUE(clips->IsPlaying("run"));
}

TEST_F(AnimationDriverTest, UpperBodyMixLimitsClipsToTheUpperBody) {
  Animation& clips = model->AddComponent<Animation>();
  Transform& body = *model->GetTransform().Find("Body");
  Transform& arm = world.CreateObject("Arm", &body).GetTransform();
  Transform& legs = world.CreateObject("Legs", &model->GetTransform()).GetTransform();
  // A swing that would move the whole model: the body, the arm below it and the legs beside it.
  std::string error;
  // Each track holds one key, so the pose is constant, and the heights 1, 2 and 3 tell which track
  // moved which bone.
  auto swing = AnimationClip::FromContent(
      Json{{"loop", true},
           {"length", 1.0},
           {"tracks", Json::array({Json{{"bone", "Body"}, {"times", {0.0}}, {"position", {{0, 1, 0}}}},
                                   Json{{"bone", "Arm"}, {"times", {0.0}}, {"position", {{0, 2, 0}}}},
                                   Json{{"bone", "Legs"}, {"times", {0.0}}, {"position", {{0, 3, 0}}}}})}},
      error);
  ASSERT_TRUE(swing) << error;
  swing->SetName("swing");
  auto& mix = motor->Object().AddComponent<UpperBodyAnimationMixC>();
  mix.mainModel = Ref<SceneObject>(*model);
  mix.upperBody = Ref<Transform>(body);
  // The clip after the empty slot is valid, so its absence shows that the list ends at the gap and
  // does not skip over it.
  mix.animationFile = {AssetRef<AnimationClip>(swing), AssetRef<AnimationClip>(),
                       AssetRef<AnimationClip>(Clip("after-gap"))};
  Step();
  ASSERT_NE(clips.GetClip("swing"), nullptr);
  EXPECT_EQ(clips.GetClip("after-gap"), nullptr);  // the first empty slot ends the list
  // Played only after the mix has had its first step, which is what adds the clip to the model.
  clips.Play("swing");
  Step();
  // Mixed at the body: it poses the body and what hangs below it, never the legs.
  ExpectNear(body.LocalPosition(), {0, 1, 0});
  ExpectNear(arm.LocalPosition(), {0, 2, 0});
  ExpectNear(legs.LocalPosition(), {0, 0, 0});
}

}  // namespace
}  // namespace prowl::test
