// The creature showcase's drivers: the scorpion's key table and its way
// back to idle, the frogs' ground tests and jumps, the snake's mirrored
// buttons, the follow camera's easing and the frog picker's bounds.

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "MovementFixture.h"
#include "movement/showcase/FrogCameraScript.h"
#include "movement/showcase/FrogCharacter.h"
#include "movement/showcase/FrogCharacter2.h"
#include "movement/showcase/FrogSelectScript.h"
#include "movement/showcase/Scorpion.h"
#include "movement/showcase/SimpleFrogCharacter.h"
#include "movement/showcase/SnakeControlScript.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/AssetRegistry.h"

namespace prowl::test {
namespace {

// Serves both as the controller's parameters and as the list each key is checked against, so a
// boolean missing here would go unchecked.
const std::vector<std::string> kScorpionBools = {"idle",    "walk", "attack1", "attack2",  "attack3",
                                                 "attack4", "hit",  "die",     "turnleft", "turnright"};

class Showcase : public MovementTest {
 protected:
  // Builds a controller from JSON in which every layer has a single Idle state, and puts it on a
  // new Animator. Call it before adding the driver component, so that the Animator is there when
  // the driver starts. A failed load is reported with EXPECT, because ASSERT cannot be used in a
  // function that returns a value.
  Animator& WithController(SceneObject& object, const Json& parameters, int layers = 1) {
    Json definition{{"parameters", parameters}, {"layers", Json::array()}};
    for (int i = 0; i < layers; ++i) {
      definition["layers"].push_back(
          Json{{"name", i == 0 ? "Base Layer" : "Layer " + std::to_string(i)}, {"states", {Json{{"name", "Idle"}}}}});
    }
    std::string error;
    auto controller = AnimatorController::FromContent(definition, AssetRegistry::Of(world), error);
    EXPECT_TRUE(controller) << error;
    Animator& animator = object.AddComponent<Animator>();
    animator.runtimeAnimatorController = AssetRef<AnimatorController>(controller);
    return animator;
  }
  // Turns a list of names into parameter entries, for example "walk" into {"walk": "bool"}.
  static Json Bools(const std::vector<std::string>& names) {
    Json parameters = Json::object();
    for (const std::string& name : names) parameters[name] = "bool";
    return parameters;
  }
  static Json FrogParameters() {
    return Json{{"Forward", "float"}, {"Turn", "float"}, {"Jump", "trigger"}, {"IsGrounded", "bool"}};
  }
  SceneObject& Placed(const std::string& name, const Vec3& at) {
    SceneObject& object = world.CreateObject(name);
    object.GetTransform().SetPosition(at);
    return object;
  }
};

// One key with the boolean it sets and those it clears. A name in neither place must keep its
// value.
struct ScorpionRow {
  KeyCode key;
  std::string on;
  std::vector<std::string> off;
};

TEST_F(Showcase, EachScorpionKeySetsItsBooleanAndClearsOnlyItsOwnList) {
  // The lists differ from key to key and are not symmetrical: the first leaves attack3, attack4
  // and die alone, while the "hit" key clears just idle and walk.
  const std::vector<ScorpionRow> table = {
      {KeyCode::Alpha1, "idle", {"walk", "attack1", "attack2", "hit", "turnleft", "turnright"}},
      {KeyCode::Alpha2, "attack1", {"walk", "idle", "attack2", "attack3", "attack4"}},
      {KeyCode::Alpha3, "attack2", {"attack1", "attack3", "attack4", "idle", "walk"}},
      {KeyCode::Alpha4, "attack3", {"attack2", "idle", "walk"}},
      {KeyCode::Alpha5, "attack4", {"attack3", "idle", "walk"}},
      {KeyCode::Alpha6, "hit", {"idle", "walk"}},
      {KeyCode::Alpha7, "die", {"idle", "walk"}},
      {KeyCode::DownArrow, "walk", {"idle", "attack1", "turnleft", "turnright"}},
      {KeyCode::LeftArrow, "turnleft", {"walk", "idle", "turnright"}},
      {KeyCode::RightArrow, "turnright", {"walk", "turnleft", "idle"}},
  };
  SceneObject& object = world.CreateObject("Scorpion");
  Animator& animator = WithController(object, Bools(kScorpionBools));
  object.AddComponent<Scorpion>();
  Step();
  for (const ScorpionRow& row : table) {
    // Starts every boolean at the opposite of what the key could do to it: its own false, all the
    // others true. Both a set and a clear then show, and a value left alone stays true.
    for (const std::string& name : kScorpionBools) animator.SetBool(name, name != row.on);
    SetKey(row.key, true);
    Step();
    SetKey(row.key, false);
    for (const std::string& name : kScorpionBools) {
      const bool cleared = std::find(row.off.begin(), row.off.end(), name) != row.off.end();
      // True is expected for the key's own boolean and for every one outside its off list.
      EXPECT_EQ(animator.GetBool(name), name == row.on || !cleared) << row.on << " " << name;
    }
    // 0.8 s outlasts the half-second return to idle, so a return still pending from this row
    // cannot disturb the next one.
    Step(40);  // past any return to idle
  }
}

TEST_F(Showcase, TheScorpionIdlesHalfASecondAfterTheAttackKeyWasLastHeld) {
  SceneObject& object = world.CreateObject("Scorpion");
  Animator& animator = WithController(object, Bools(kScorpionBools));
  object.AddComponent<Scorpion>();
  Step();
  SetKey(KeyCode::Alpha2, true);
  Step(10);  // held: the wait starts again every frame
  SetKey(KeyCode::Alpha2, false);
  Step(24);  // 0.48 s after the last held frame
  EXPECT_TRUE(animator.GetBool("attack1"));
  EXPECT_FALSE(animator.GetBool("idle"));
  // The 25th frame after the last held one completes the 0.5 s, and the attack gives way to idle
  // in that frame.
  Step(1);
  EXPECT_FALSE(animator.GetBool("attack1"));
  EXPECT_TRUE(animator.GetBool("idle"));
}

TEST_F(Showcase, GroundTestsReachExactlyTheirDistanceBelowTheModelOrItsLimbs) {
  Floor();
  struct Case {
    float height;
    bool grounded;
  };
  // The two heights lie 1 cm either side of a reach of 0.5 m, measured from the frog's own
  // position.
  for (const Case& c : {Case{0.49f, true}, Case{0.51f, false}}) {
    SceneObject& frog = Placed("SimpleFrog", Vec3(0.f, c.height, 0.f));
    auto& simple = frog.AddComponent<SimpleFrogCharacter>();
    Step();
    EXPECT_EQ(simple.isGrounded, c.grounded) << c.height;
    world.Destroy(frog);
  }
  // Only the right hand, tested last, is low enough.
  for (const Case& c : {Case{0.14f, true}, Case{0.16f, false}}) {
    // The body at 1 m and three limbs at 0.5 m are all out of reach, so the result hangs on the
    // right hand, 1 cm either side of 0.15 m. The limbs are separate objects and outlive the frog,
    // but they carry no collider that a ground test could hit.
    SceneObject& frog = Placed("Frog", Vec3(5.f, 1.f, 0.f));
    auto& limbed = frog.AddComponent<FrogCharacter>();
    for (Ref<SceneObject>* limb : {&limbed.leftFoot, &limbed.rightFoot, &limbed.leftHand}) {
      *limb = Ref<SceneObject>(Placed("Limb", Vec3(5.f, 0.5f, 0.f)));
    }
    limbed.rightHand = Ref<SceneObject>(Placed("Hand", Vec3(5.f, c.height, 0.f)));
    Step();
    EXPECT_EQ(limbed.isGrounded, c.grounded) << c.height;
    world.Destroy(frog);
  }
}

TEST_F(Showcase, FrogsJumpOnlyFromTheGroundAndLeapersOnlyUpright) {
  Floor();
  // 1 m up is beyond the simple frog's reach of 0.5 m, so the jump asked for below has to be
  // refused.
  SceneObject& simpleFrog = Placed("SimpleFrog", Vec3(0.f, 1.f, 0.f));
  Animator& simpleModel = WithController(simpleFrog, FrogParameters());
  auto& simple = simpleFrog.AddComponent<SimpleFrogCharacter>();
  Step();
  simple.Jump();
  EXPECT_FALSE(simpleModel.GetBool("Jump"));  // in the air

  SceneObject& leaperFrog = Placed("Frog3", Vec3(3.f, 0.1f, 0.f));
  Animator& leaperModel = WithController(leaperFrog, FrogParameters());
  auto& body = leaperFrog.AddComponent<Rigidbody>();
  // Kinematic, so that gravity and contacts do not move the frog out of the pose the test gives
  // it.
  body.isKinematic = true;
  // Gives the constraints a value other than None, so that their release by Jump can be seen.
  body.constraints = RigidbodyConstraints::FreezeRotation;
  auto& leaper = leaperFrog.AddComponent<FrogCharacter3>();
  // Rolled past 90 degrees, the frog's up axis points slightly downward. It still counts as
  // grounded, so the refused jump below is down to the tilt alone.
  leaperFrog.GetTransform().SetRotation(EulerToQuat(Vec3(0.f, 0.f, 100.f)));  // on its side
  Step();
  EXPECT_TRUE(leaper.isGrounded);
  EXPECT_TRUE(leaperModel.GetBool("IsGrounded"));
  leaper.Jump();
  EXPECT_FALSE(leaperModel.GetBool("Jump"));
  EXPECT_FALSE(leaper.jumpUp);

  leaperFrog.GetTransform().SetRotation(IdentityQuat());
  Step();
  leaper.Jump();
  EXPECT_TRUE(leaperModel.GetBool("Jump"));
  EXPECT_TRUE(leaper.jumpUp);
  // A jump that is accepted also frees the body's rotation, turns root motion off and provides the
  // gyro object. The ASSERT comes before the name is read through that reference.
  EXPECT_EQ(body.constraints, RigidbodyConstraints::None);
  EXPECT_FALSE(leaperModel.applyRootMotion);
  ASSERT_TRUE(leaper.frogGyro);
  EXPECT_EQ(leaper.frogGyro->Name(), "FrogGyro");
}

TEST_F(Showcase, TheSnakesSecondLayerWeighsOneAndItsBooleansMirrorTheButtons) {
  SceneObject& snake = world.CreateObject("Snake");
  // Button names and boolean parameters share this one list, so each button is compared with the
  // parameter of the same name.
  std::vector<std::string> names(std::begin(SnakeControlScript::kButtons), std::end(SnakeControlScript::kButtons));
  Json parameters = Bools(names);
  parameters["Speed"] = "float";
  parameters["Direction"] = "float";
  // Two layers are needed, since the weight checked below is that of layer index 1.
  Animator& animator = WithController(snake, parameters, 2);
  snake.AddComponent<SnakeControlScript>();
  // The fixture puts just three buttons at rest, so the snake's own are set here before the first
  // step.
  for (const std::string& name : names) inputLayer.SetVirtualButton(InputSystem::kTimelineSource, name, false);
  Step();
  EXPECT_FLOAT_EQ(animator.GetLayerWeight(1), 1.f);
  for (const std::string& name : names) {
    SetButton(name, true);
    SetAxis("Vertical", 0.5f);
    Step();
    // Each button is released before the next is pressed, so exactly one boolean may be true at a
    // time and the previous one must have gone back to false.
    for (const std::string& other : names) EXPECT_EQ(animator.GetBool(other), other == name) << name << " " << other;
    EXPECT_FLOAT_EQ(animator.GetFloat("Speed"), 0.5f);
    SetButton(name, false);
  }
}

TEST_F(Showcase, TheFollowCameraClosesTwoPercentOfTheGapEachPhysicsStep) {
  SceneObject& frog = Placed("Frog", Vec3(0.f));
  SceneObject& rig = Placed("Camera", Vec3(10.f, 0.f, 0.f));
  rig.AddComponent<FrogCameraScript>().target = Ref<Transform>(frog.GetTransform());
  // Each step keeps 98 percent of the distance: 10 becomes 9.8 after one step and about 6.03 after
  // 25.
  Step(25);  // 0.02 s frames: one physics step each
  EXPECT_NEAR(rig.GetTransform().Position().x, 10.f * std::pow(0.98f, 25.f), 1e-3f);
}

TEST_F(Showcase, TheFrogPickerShowsOneFrogAndIgnoresANumberOutsideItsList) {
  SceneObject& rig = Placed("Camera", Vec3(0.f));
  auto& camera = rig.AddComponent<FrogCameraScript>();
  SceneObject& first = Placed("Frog A", Vec3(0.f));
  SceneObject& second = Placed("Frog B", Vec3(2.f, 0.f, 0.f));
  SceneObject& point = Placed("CameraPoint", Vec3(2.f, 1.f, -2.f));
  // The point hangs under the second frog, and choosing that frog must make this transform the
  // camera's target.
  point.GetTransform().SetParent(&second.GetTransform());
  auto& picker = Placed("Picker", Vec3(0.f)).AddComponent<FrogSelectScript>();
  picker.frogCamera = Ref<SceneObject>(rig);
  picker.frogs = {Ref<SceneObject>(first), Ref<SceneObject>(second)};
  // Before any choice is made, the first step leaves the first frog showing and hides the other.
  Step();
  EXPECT_TRUE(first.ActiveSelf());
  EXPECT_FALSE(second.ActiveSelf());
  picker.FrogSelect(1);
  EXPECT_FALSE(first.ActiveSelf());
  EXPECT_TRUE(second.ActiveSelf());
  EXPECT_EQ(camera.target.Get(), &point.GetTransform());
  // With two frogs, 2 is one past the end and -1 lies before the start. Both must leave the
  // current number and the shown frog as they were.
  for (const int outside : {2, -1}) {
    picker.FrogSelect(outside);
    EXPECT_EQ(picker.currentFrogNum, 1);
    EXPECT_TRUE(second.ActiveSelf());
  }
}

}  // namespace
}  // namespace prowl::test
