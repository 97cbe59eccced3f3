// Riding: the prompt ahead of a mount, boarding, camera-relative steering at
// the mount's run speed, leaving by F or "Jump", and the mount's lifetime
// across scene loads.

#include <cmath>
#include <memory>

#include "MovementFixture.h"
#include "game/SharedWorldValues.h"
#include "movement/ARPGcameraC.h"
#include "movement/MountActivatorC.h"
#include "movement/MountControllerC.h"
#include "movement/MountLegacyC.h"
#include "platform/animation/Animation.h"
#include "platform/core/Screen.h"
#include "platform/input/InputBindings.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/TouchControls.h"
#include "platform/ui/UiSystem.h"

namespace prowl::test {
namespace {

// The one track holds bone Body at the origin with a single key, so the clip moves nothing and
// serves for its length. The bone name matches the child the fixture puts under Model.
std::shared_ptr<AnimationClip> Clip(const std::string& name, double seconds) {
  std::string error;
  auto clip = AnimationClip::FromContent(
      Json{{"length", seconds},
           {"tracks", Json::array({Json{{"bone", "Body"}, {"times", {0.0}}, {"position", {{0, 0, 0}}}}})}},
      error);
  EXPECT_TRUE(clip) << error;
  clip->SetName(name);
  return clip;
}

// Sets up a player with model, camera and look-ahead point but no mount; a test adds one through
// Mount. The raw pointers are borrowed from the world and go stale when their objects are
// destroyed.
class Riding : public MovementTest {
 protected:
  Riding() {
    world.System<UiSystem>();
    Floor(200.f);
    SceneObject& eye = world.CreateObject("Main Camera");
    eye.SetTag("MainCamera");
    eye.GetTransform().SetPosition(Vec3(0.f, 3.f, -4.f));
    eye.AddComponent<Camera>();
    camera = &eye.AddComponent<ARPGcameraC>();

    rider = &Creature(Vec3(0.f, 0.05f, 0.f), "Player");
    SceneObject& model = world.CreateObject("Model", &rider->GetTransform());
    world.CreateObject("Body", &model.GetTransform());
    model.AddComponent<Animation>();
    attack = &rider->Object().AddComponent<AttackStandIn>();
    attack->mainModel = Ref<SceneObject>(model);
    attack->Maincam = Ref<Transform>(eye.GetTransform());
    SceneObject& eyes = world.CreateObject("Activator", &rider->GetTransform());
    eyes.GetTransform().SetLocalPosition(Vec3(0.f, 1.f, 0.f));
    activator = &eyes.AddComponent<MountActivatorC>();
    activator->textStyle.padding = Vec4(0.f);  // the text fills the prompt's rectangle
    camera->target = Ref<Transform>(rider->GetTransform());
  }

  // A mount whose capsule (radius 0.5) starts `gap` metres ahead of the rider's eyes.
  MountControllerC& Mount(float gap) {
    // The centre lies one radius behind the near face: gap 1.4 puts it at z = 1.9. mountMotor
    // follows the latest call, so with two mounts the helpers speak of the second.
    mountMotor = &Creature(Vec3(0.f, 0.05f, gap + 0.5f), "Mount");
    SceneObject& object = mountMotor->Object();
    object.SetName("Beetle");
    auto& clips = object.AddComponent<MountLegacyC>();
    clips.getOnAnimation = AssetRef<AnimationClip>(Clip("get-on", 1.0));
    clips.getOffAnimation = AssetRef<AnimationClip>(Clip("get-off", 1.0));
    clips.ridingAnimation = AssetRef<AnimationClip>(Clip("riding", 1.0));
    // Seat and get-off point are children of the mount, so they move and turn with it, 2 m up and
    // 2 m to its right.
    SceneObject& seat = world.CreateObject("MountPoint", &object.GetTransform());
    seat.GetTransform().SetLocalPosition(Vec3(0.f, 2.f, 0.f));
    SceneObject& off = world.CreateObject("GetOff", &object.GetTransform());
    off.GetTransform().SetLocalPosition(Vec3(2.f, 0.f, 0.f));
    auto& mount = object.AddComponent<MountControllerC>();
    mount.legacyAnimationSet = Ref<MountLegacyC>(clips);
    mount.mountPoint = Ref<Transform>(seat.GetTransform());
    mount.getOffPosition = Ref<Transform>(off.GetTransform());
    return mount;
  }

  void Tap(KeyCode key) {
    // The key has to stay down across a step; released before it, the press would go unseen.
    SetKey(key, true);
    Step();
    SetKey(key, false);
  }
  void TapJump() {
    SetButton("Jump", true);
    Step();
    SetButton("Jump", false);
  }
  // Boards by F and waits out the 1 s get-on clip.
  void Board() {
    Tap(KeyCode::F);
    // The clip needs 50 steps of 0.02 s; the other 10 are margin, so the mount can be steered on
    // return.
    Step(60);
  }
  // Looks at what has been drawn, so a step has to pass after a change before the answer follows.
  bool PromptDrawn() { return !world.System<UiSystem>().DrawList().FindText(MountActivatorC::kPrompt).empty(); }
  // Returns a reference into the world's shared values, so a test can set the flag as well as read
  // it.
  bool& FreezePlayer() { return SharedWorldValues::Of(world).freezePlayer; }
  bool CollisionsIgnored() const {
    return Physics::GetIgnoreCollision(*mountMotor->Object().GetComponent<CharacterController>(),
                                       *rider->Object().GetComponent<CharacterController>());
  }

  ARPGcameraC* camera = nullptr;
  CharacterMotorC* rider = nullptr;
  AttackStandIn* attack = nullptr;
  MountActivatorC* activator = nullptr;
  CharacterMotorC* mountMotor = nullptr;
};

struct PromptCase {
  float gap;  // (m) from the look-ahead to the mount's capsule
  bool shown;
};
class RidingPrompt : public Riding, public ::testing::WithParamInterface<PromptCase> {};

TEST_P(RidingPrompt, ThePromptShowsForAMountWithinReachAndNotWhileRiding) {
  MountControllerC& mount = Mount(GetParam().gap);
  Step(2);
  EXPECT_EQ(activator->showUi, GetParam().shown);
  ASSERT_EQ(PromptDrawn(), GetParam().shown);
  if (!GetParam().shown) return;
  // Element 0 exists because the ASSERT above found the prompt drawn. The rectangle starts 250
  // left of the middle and 65 above the bottom edge: a 1280 by 720 screen would give 390 and 655.
  const UiDrawCommand& label = *world.System<UiSystem>().DrawList().FindText(MountActivatorC::kPrompt)[0];
  EXPECT_FLOAT_EQ(label.rect.x, static_cast<float>(Screen::Width() / 2 - 250));
  EXPECT_FLOAT_EQ(label.rect.y, static_cast<float>(Screen::Height() - 65));
  Board();
  EXPECT_TRUE(mount.onRiding);
  EXPECT_FALSE(PromptDrawn());
}
// The two gaps bracket the reach, which lies between 1.4 m and 1.6 m.
INSTANTIATE_TEST_SUITE_P(Reach, RidingPrompt, ::testing::Values(PromptCase{1.4f, true}, PromptCase{1.6f, false}));

TEST_F(Riding, TheTouchLayoutsRideButtonShowsOnlyWithThePrompt) {
  InputBindings bindings;
  std::string error;
  ASSERT_TRUE(InputBindings::Load(InputBindings::DefaultFile(), bindings, error)) << error;
  inputLayer.SetBindings(bindings);
  world.CreateObject("Touch").AddComponent<TouchControls>();
  Transform* ride = world.FindFirstComponent<TouchControls>()->GetTransform().Find(MountActivatorC::kRideButton);
  ASSERT_TRUE(ride);
  EXPECT_FALSE(ride->Object().ActiveSelf());
  Mount(1.f);
  Step(2);
  EXPECT_TRUE(ride->Object().ActiveSelf());
  Board();
  EXPECT_FALSE(ride->Object().ActiveSelf());
}

TEST_F(Riding, BoardingSeatsTheRiderAndHoldsTheMountUntilTheGetOnClipEnds) {
  MountControllerC& mount = Mount(1.f);
  Step(2);
  Tap(KeyCode::F);
  EXPECT_TRUE(mount.onRiding);
  EXPECT_TRUE(FreezePlayer());
  EXPECT_EQ(rider->GetTransform().Parent(), mount.mountPoint.Get());
  ExpectNear(rider->GetTransform().Position(), mount.mountPoint->Position());
  EXPECT_FALSE(rider->Enabled());
  // Seat and mount stay close together, so without this the two capsules could push each other
  // apart.
  EXPECT_TRUE(CollisionsIgnored());

  SetAxis("Vertical", 1.f);  // pushed during the clip: the mount stays
  // With the step in Tap this makes 46 steps, 0.92 s, just short of the clip's 1 s; the next 10
  // pass it at 1.12 s.
  Step(45);
  EXPECT_TRUE(mount.freeze);
  EXPECT_EQ(mountMotor->inputMoveDirection, Vec3(0.f));
  EXPECT_EQ(camera->target.Get(), &rider->GetTransform());
  Step(10);  // 1.0 s after the press the clip is over
  EXPECT_FALSE(mount.freeze);
  EXPECT_EQ(camera->target.Get(), &mount.GetTransform());
  EXPECT_GT(glm::length(mountMotor->inputMoveDirection), 0.99f);
}

TEST_F(Riding, FullStickRunsTheMountCameraRelativeAtItsRunSpeed) {
  MountControllerC& mount = Mount(1.f);
  Step(2);
  Board();
  // The camera turned a quarter to the right: "forward" is +x.
  camera->SetEnabled(false);
  // With its script switched off, the camera keeps this rotation. The 10° of pitch must not cost
  // speed, so the expected velocity is the full run speed along the ground.
  camera->GetTransform().SetRotation(EulerToQuat(Vec3(10.f, 90.f, 0.f)));
  SetAxis("Vertical", 1.f);
  Step(50);
  const Vec3 velocity = mountMotor->movement.velocity;
  EXPECT_NEAR(velocity.x, mount.runSpeed, 0.05f);
  EXPECT_NEAR(velocity.z, 0.f, 0.05f);
  EXPECT_NEAR(mount.GetTransform().EulerAngles().y, 90.f, 0.5f);
  // The rider goes along on its seat.
  ExpectNear(rider->GetTransform().Position(), mount.mountPoint->Position());
}

TEST_F(Riding, NoInputOrACameraLookingStraightDownGivesNoDirectionAndNoNaN) {
  MountControllerC& mount = Mount(1.f);
  Step(2);
  Board();
  Step(10);
  EXPECT_EQ(mountMotor->inputMoveDirection, Vec3(0.f));
  camera->SetEnabled(false);
  // Looking straight down, the camera's forward has no horizontal part, and normalising that would
  // give a NaN that spreads through velocity into position. The expected answer is no direction at
  // all, even with the sideways axis pushed too.
  camera->GetTransform().SetRotation(EulerToQuat(Vec3(90.f, 0.f, 0.f)));
  SetAxis("Horizontal", 1.f);
  SetAxis("Vertical", 1.f);
  Step(20);
  const Vec3 at = mount.GetTransform().Position();
  EXPECT_TRUE(std::isfinite(at.x) && std::isfinite(at.y) && std::isfinite(at.z));
  EXPECT_EQ(mountMotor->inputMoveDirection, Vec3(0.f));
}

class RidingOff : public Riding, public ::testing::WithParamInterface<bool> {};

TEST_P(RidingOff, FOrJumpGetsOffAndGivesBackCollisionsCameraAndControls) {
  MountControllerC& mount = Mount(1.f);
  Step(2);
  Board();
  // The parameter picks the way off: true is Jump, false is F.
  if (GetParam()) {
    TapJump();
  } else {
    Tap(KeyCode::F);
  }
  EXPECT_FALSE(mount.onRiding);
  EXPECT_TRUE(rider->Enabled());
  EXPECT_TRUE(FreezePlayer());  // until the get-off clip and the pull are over
  // 50 steps of clip and 6 of pull make 56; the step of the press itself comes on top.
  Step(56);                     // 1.0 s of clip and 0.12 s of pull
  EXPECT_FALSE(FreezePlayer());
  EXPECT_EQ(rider->GetTransform().Parent(), nullptr);
  EXPECT_FALSE(CollisionsIgnored());
  EXPECT_EQ(camera->target.Get(), &rider->GetTransform());
  EXPECT_FALSE(mount.freeze);
  // Pulled toward the get-off point on the mount's right.
  EXPECT_GT(rider->GetTransform().Position().x, 0.5f);
}
INSTANTIATE_TEST_SUITE_P(ByFOrJump, RidingOff, ::testing::Bool());

TEST_F(Riding, AMountWhoseRiderIsGoneStopsAndFreesThePlayerFlag) {
  MountControllerC& mount = Mount(1.f);
  Step(2);
  Board();
  SetAxis("Vertical", 1.f);
  Step(30);
  ASSERT_GT(glm::length(mountMotor->inputMoveDirection), 0.99f);
  // Detached first, so the rider is destroyed by itself and not as a part of the mount. From then
  // on rider points at a dead object, and the checks use the mount alone.
  rider->GetTransform().SetParent(nullptr);
  world.Destroy(rider->Object());
  Step(2);
  EXPECT_FALSE(mount.onRiding);
  EXPECT_FALSE(FreezePlayer());
  EXPECT_EQ(mountMotor->inputMoveDirection, Vec3(0.f));
  // The stick is still pushed forward, so coming to rest shows that the mount takes no input
  // without a rider.
  Step(50);
  EXPECT_LT(glm::length(mountMotor->movement.velocity), 0.01f);
}

TEST_F(Riding, AnUnriddenMountIgnoresTheStickAndFDoesNothingWhilePlayerControlsAreFrozen) {
  MountControllerC& mount = Mount(1.f);
  SetAxis("Vertical", 1.f);
  Step(10);
  EXPECT_EQ(mountMotor->inputMoveDirection, Vec3(0.f));
  // The mount is within reach, so F would board it if this flag were not set.
  FreezePlayer() = true;
  Tap(KeyCode::F);
  EXPECT_FALSE(mount.onRiding);
}

TEST_F(Riding, ARiddenMountRemovedWithItsSceneLetsItsRiderGoFirst) {
  world.KeepAcrossLoads(rider->Object());  // a kept player, as the spawner keeps it
  Ref<MountControllerC> mount(Mount(1.f));
  Step(2);
  Board();
  ASSERT_TRUE(mount->onRiding);
  // The seated rider is a child of the mount's seat. It must be let go before the mount is torn
  // down, or it would be destroyed with its parent in spite of being kept.
  world.RemoveSceneObjects();
  EXPECT_FALSE(mount);
  Ref<CharacterMotorC> kept(rider);
  ASSERT_TRUE(kept);
  EXPECT_EQ(rider->GetTransform().Parent(), nullptr);
  EXPECT_TRUE(rider->Enabled());
  EXPECT_FALSE(FreezePlayer());
}

TEST_F(Riding, DestroySelfRemovesAFreeMountAndKeepsARiddenOneForOneLoad) {
  MountControllerC& free = Mount(4.f);
  free.Object().SetName("Free");
  Ref<MountControllerC> gone(free);
  // At a 4 m gap nobody has boarded this mount, so the request takes effect by the next step.
  free.Object().SendMessage("DestroySelf");
  Step();
  EXPECT_FALSE(gone);
  MountControllerC& mount = Mount(1.f);
  Step(2);
  Board();
  // With a rider the removal is put off: the mount survives the next load with the rider as its
  // child, and goes with the load after that.
  mount.Object().SendMessage("DestroySelf");
  SceneManager& scenes = SceneManager::Of(world);
  ContentError error;
  ASSERT_TRUE(scenes.LoadDocument("Next", Json{{"objects", Json::array()}}, "next.json", error)) << error.Message();
  Ref<MountControllerC> kept(mount);
  ASSERT_TRUE(kept);
  EXPECT_EQ(rider->GetTransform().Parent(), mount.mountPoint.Get());
  EXPECT_TRUE(mount.onRiding);
  Step();
  ASSERT_TRUE(scenes.LoadDocument("Again", Json{{"objects", Json::array()}}, "again.json", error)) << error.Message();
  EXPECT_FALSE(kept);
}

}  // namespace
}  // namespace prowl::test
