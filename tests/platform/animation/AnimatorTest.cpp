/*
 * Drives Animator with controllers written as JSON and checks its states, the bone poses, the log
 * and the callbacks after frames of 1/64 s. The StateMachine fixture fills a registry with clips,
 * Use builds a controller against it and hands it to the animator, and Step runs the world. A clip
 * that a test adds itself must be in the registry before Use, because a controller looks up its
 * clips by name while it is built. StateProbe and Mover record what the animator calls on state
 * behaviours and on components. Two parameterized suites run one test body over many parameter
 * settings or broken definitions.
 */
#include "platform/animation/Animator.h"

#include <gtest/gtest.h>

#include "AnimationFixture.h"
#include "platform/scene/AssetRegistry.h"

namespace prowl::test {
namespace {

// Records what its state heard, as "label:Enter@0.00".
class StateProbe : public StateMachineBehaviour {
  PROWL_STATE_BEHAVIOUR(StateProbe)
 public:
  // Set from the controller's JSON, so probes on different states can be told apart in what they
  // heard.
  std::string label = "probe";
  std::vector<std::string> heard;
  void OnStateEnter(Animator&, const AnimatorStateInfo& state, int layer) override { Hear("Enter", state, layer); }
  void OnStateUpdate(Animator&, const AnimatorStateInfo& state, int layer) override { Hear("Update", state, layer); }
  void OnStateExit(Animator&, const AnimatorStateInfo& state, int layer) override { Hear("Exit", state, layer); }
  static void Register(TypeBuilder<StateProbe>& t) { t.Field("label", &StateProbe::label); }

 private:
  void Hear(const char* what, const AnimatorStateInfo& state, int layer) {
    char time[32];
    // Four decimals separate single frames: one frame of a one-second clip is 1/64 = 0.015625,
    // written as 0.0156.
    std::snprintf(time, sizeof time, "%.4f", state.normalizedTime);
    heard.push_back(label + ":" + what + "@" + time + (layer ? " layer" + std::to_string(layer) : ""));
  }
};
// Makes the type known by name, which is how a "behaviours" entry in a controller definition asks
// for it.
PROWL_REGISTER_STATE_BEHAVIOUR(StateProbe);

// Counts calls made by name: Chomp from a clip event, OnAnimatorMove from root motion. Having the
// second one on the object also changes behaviour, because the animator then leaves moving the
// object to the handler.
class Mover : public Component {
  PROWL_COMPONENT(Mover, Component)
 public:
  int moves = 0;
  int chomps = 0;
  void OnAnimatorMove() { ++moves; }
  void Chomp() { ++chomps; }
  static void Register(TypeBuilder<Mover>& t) {
    t.Method("OnAnimatorMove", &Mover::OnAnimatorMove).Method("Chomp", &Mover::Chomp);
  }
};

class StateMachine : public CreatureTest {
 protected:
  // The content folder does not exist, so the registry holds just the clips added below and the
  // tests do not depend on game content.
  StateMachine() : registry("/nonexistent-prowl-content"), animator(creature.AddComponent<Animator>()) {
    // The clips that hold the body each use a different x, so X(body) tells which state poses it,
    // and a value in between shows a blend.
    AddClip(HoldClip("idle", "Body", 1.f, 1.f, true));
    AddClip(HoldClip("run", "Body", 2.f, 0.5f, true));
    AddClip(HoldClip("fast", "Body", 3.f, 0.5f, true));
    AddClip(HoldClip("armed", "Body", 4.f, 0.5f, true));
    AddClip(HoldClip("jump", "Body", 5.f, 0.5f, false));
    AddClip(TurnClip("bite", "Head", 90.f, 0.5f, false));
    AddClip(HoldClip("look", "Head", 7.f, 1.f, true));
  }
  // Files the clip under its own name, the one that "clip" entries in the JSON refer to.
  void AddClip(const std::shared_ptr<AnimationClip>& clip) { registry.Add(AnimationClip::kKind, clip->Name(), clip); }
  std::shared_ptr<AnimatorController> Controller(const std::string& text) {
    std::string error;
    auto controller = AnimatorController::FromContent(Json::parse(text), registry, error);
    EXPECT_TRUE(controller) << error;
    // DebugState reports this name as the controller.
    if (controller) controller->SetName("test");
    return controller;
  }
  void Use(const std::string& text) {
    // Parameters can be set straight after this, before the first step; the state is entered when
    // the world steps.
    animator.runtimeAnimatorController = AssetRef<AnimatorController>(Controller(text));
  }
  // During a cross-fade this is still the state being left; the destination becomes current when
  // the fade ends.
  std::string State(int layer = 0) { return animator.GetCurrentAnimatorStateInfo(layer).name; }

  AssetRegistry registry;
  Animator& animator;
};

// Idle leads to one state per parameter kind; every state returns to Idle when its clip ends.
constexpr const char* kLocomotion = R"({
  "parameters": {"run": "bool", "speed": "float", "weapon": {"type": "int", "default": 0}, "jump": "trigger"},
  "layers": [{"name": "Base Layer", "entry": "Idle",
    "states": [{"name": "Idle", "clip": "idle"}, {"name": "Run", "clip": "run"},
               {"name": "Fast", "clip": "fast"}, {"name": "Armed", "clip": "armed"},
               {"name": "Jump", "clip": "jump"}],
    "transitions": [
      {"from": "Idle", "to": "Run", "conditions": [{"parameter": "run", "mode": "If"}], "duration": 0},
      {"from": "Idle", "to": "Fast", "conditions": [{"parameter": "speed", "mode": "Greater", "threshold": 0.5}], "duration": 0},
      {"from": "Idle", "to": "Armed", "conditions": [{"parameter": "weapon", "mode": "Equals", "threshold": 2}], "duration": 0},
      {"from": "Idle", "to": "Jump", "conditions": [{"parameter": "jump", "mode": "If"}], "duration": 0},
      {"from": "Run", "to": "Idle", "conditions": [{"parameter": "run", "mode": "IfNot"}], "duration": 0},
      {"from": "Jump", "to": "Exit", "exitTime": 1, "duration": 0}]}]})";

// One row of the transition table: what to set on an animator resting in Idle, and the state
// expected one frame later.
struct ParameterCase {
  const char* name;
  std::function<void(Animator&)> set;
  const char* expected;
};

class Transitions : public StateMachine, public ::testing::WithParamInterface<ParameterCase> {};

TEST_P(Transitions, EachParameterKindDrivesItsTransition) {
  Use(kLocomotion);
  // Enters the entry state first, so the next step starts from Idle with all parameters at their
  // defaults.
  Step();
  EXPECT_EQ(State(), "Idle");
  GetParam().set(animator);
  // One frame is enough because the transitions of this controller have duration 0.
  Step();
  EXPECT_EQ(State(), GetParam().expected);
}

// The rows cover both sides of each comparison. Greater is strict: speed 0.51 passes the threshold
// of 0.5, while exactly 0.5 stays in Idle.
INSTANTIATE_TEST_SUITE_P(
    Parameters, Transitions,
    ::testing::Values(ParameterCase{"BoolTrue", [](Animator& a) { a.SetBool("run", true); }, "Run"},
                      ParameterCase{"FloatAbove", [](Animator& a) { a.SetFloat("speed", 0.51f); }, "Fast"},
                      ParameterCase{"FloatAtThreshold", [](Animator& a) { a.SetFloat("speed", 0.5f); }, "Idle"},
                      ParameterCase{"IntEqual", [](Animator& a) { a.SetInteger("weapon", 2); }, "Armed"},
                      ParameterCase{"IntOther", [](Animator& a) { a.SetInteger("weapon", 3); }, "Idle"},
                      ParameterCase{"Trigger", [](Animator& a) { a.SetTrigger("jump"); }, "Jump"},
                      ParameterCase{"TriggerReset",
                                    [](Animator& a) {
                                      // Set and reset happen between two steps, so no transition
                                      // ever sees the trigger raised.
                                      a.SetTrigger("jump");
                                      a.ResetTrigger("jump");
                                    },
                                    "Idle"}),
    [](const ::testing::TestParamInfo<ParameterCase>& testCase) { return std::string(testCase.param.name); });

TEST_F(StateMachine, ATriggerIsConsumedByTheTransitionItFires) {
  Use(kLocomotion);
  animator.SetTrigger("jump");
  // A raised trigger reads as true until a transition uses it up.
  EXPECT_TRUE(animator.GetBool("jump"));
  Step();
  EXPECT_EQ(State(), "Jump");
  EXPECT_FALSE(animator.GetBool("jump"));
  // The jump leaves at exit time 1, after 32 frames of 1/64 s, and "Exit" leads back to the entry
  // state.
  Step(32);  // the jump clip (0.5 s) ends: back to the entry state, and no second jump
  EXPECT_EQ(State(), "Idle");
  Step(40);
  EXPECT_EQ(State(), "Idle");
  // Run goes back to Idle when the parameter turns false, not when its clip ends, so a full round
  // trip takes two steps.
  animator.SetBool("run", true);
  Step();
  animator.SetBool("run", false);
  Step();
  EXPECT_EQ(State(), "Idle");
}

TEST_F(StateMachine, PlayByNameReportsTheStateAndItsClipLengthAtOnce) {
  Use(R"({"parameters": {"mult": {"type": "float", "default": 2}},
          "layers": [{"name": "Base Layer", "states": [
             {"name": "Idle", "clip": "idle"},
             {"name": "Rex|Bite", "clip": "bite", "speed": 0.5, "speedParameter": "mult"}]}]})");
  Step();
  animator.Play("Rex|Bite");
  // Read without a step in between: Play switches the state at once.
  AnimatorStateInfo info = animator.GetCurrentAnimatorStateInfo(0);
  EXPECT_TRUE(info.IsName("Rex|Bite"));
  // A state answers to its short name and to its path with the layer in front. The "|" is an
  // ordinary character of the name.
  EXPECT_TRUE(info.IsName("Base Layer.Rex|Bite"));
  EXPECT_EQ(info.fullPath, "Base Layer.Rex|Bite");
  EXPECT_EQ(info.fullPathHash, StringToHash("Base Layer.Rex|Bite"));
  EXPECT_FLOAT_EQ(animator.CurrentClipLength(0), 0.5f);
  // The reported length is the clip's length divided by the total speed: 0.5 / (0.5 * 2) = 0.5.
  EXPECT_FLOAT_EQ(info.length, 0.5f);  // speed 0.5 x multiplier 2
  EXPECT_FLOAT_EQ(info.speedMultiplier, 2.f);
  // 8 frames are 0.125 s, a quarter of the clip. Had the next Play restarted the state, the time
  // would be 0.
  Step(8);
  animator.Play("Base Layer.Rex|Bite");  // already playing: continues
  EXPECT_NEAR(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f, 1e-6);
  animator.Play("Rex|Bite", 0, 0.5f);  // an explicit time restarts there
  EXPECT_NEAR(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-6);
  Step();
  // One frame is 1/64 s of a 0.5 s clip, so 1/32 of its length is added: 90 * 0.53125 = 47.8
  // degrees.
  EXPECT_NEAR(Yaw(head), 90.f * (0.5f + 1.f / 32.f), 1e-3);
  LogCapture log;
  animator.Play("Fly");
  animator.Play("Fly");
  animator.CrossFade("Fly", 0.2f);
  animator.SetBool("nothing", true);
  // Three requests for the missing state, through Play and CrossFade, give one message, and the
  // current state goes on.
  EXPECT_EQ(log.Count("has no state \"Fly\""), 1);
  EXPECT_EQ(log.Count("has no parameter \"nothing\""), 1);
  EXPECT_EQ(State(), "Rex|Bite");
  // "mult" is declared as a float, so setting it as an integer is reported.
  animator.SetInteger("mult", 3);
  EXPECT_TRUE(log.Contains("used parameter \"mult\" as another type"));
}

TEST_F(StateMachine, NormalizedTimeGrowsPastOneOnLoopsAndANonLoopingStateHoldsItsEnd) {
  Use(R"({"layers": [{"name": "Base Layer", "states": [
      {"name": "Run", "clip": "run"}, {"name": "Bite", "clip": "bite"}]}]})");
  // No entry is named, so the first state in the list starts. 80 frames are 1.25 s, or 2.5 passes
  // of the 0.5 s clip.
  Step(80);  // 1.25 s of a 0.5 s loop
  EXPECT_NEAR(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 2.5f, 1e-5);
  EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).loop);
  animator.Play("Bite");
  // 0.75 s are 1.5 clip lengths: the time keeps counting past the end while the pose stays at the
  // last key.
  Step(48);
  EXPECT_NEAR(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 1.5f, 1e-5);
  EXPECT_NEAR(Yaw(head), 90.f, 1e-3);
}

TEST_F(StateMachine, CrossFadeBlendsBySecondsAndReportsTheDestinationClip) {
  Use(R"({"layers": [{"name": "Base Layer", "states": [
      {"name": "Idle", "clip": "idle"}, {"name": "Run", "clip": "run"}]}]})");
  Step();
  // The duration is in seconds, not a share of the clip: 0.25 s are 16 frames.
  animator.CrossFade("Run", 0.25f);
  EXPECT_TRUE(animator.IsInTransition(0));
  // Clip info and clip length already describe the destination during the fade, while the current
  // state is still the source.
  EXPECT_EQ(animator.GetCurrentAnimatorClipInfo(0).front().clip.Name(), "run");
  EXPECT_FLOAT_EQ(animator.CurrentClipLength(0), 0.5f);
  EXPECT_EQ(State(), "Idle");
  EXPECT_EQ(animator.GetNextAnimatorStateInfo(0).name, "Run");
  for (int frame = 1; frame <= 15; ++frame) {
    Step();
    // The body moves from x 1 to x 2 by 1/16 per frame, so it stands at 1.5 on frame 8.
    EXPECT_NEAR(X(body), 1.f + static_cast<float>(frame) / 16.f, 1e-4) << frame;
  }
  Step();
  EXPECT_FALSE(animator.IsInTransition(0));
  EXPECT_EQ(State(), "Run");
  EXPECT_NEAR(X(body), 2.f, 1e-5);
  animator.CrossFade("Run");  // already there: nothing changes
  EXPECT_FALSE(animator.IsInTransition(0));
}

TEST_F(StateMachine, ClipEventsOfThePlayingStatesCallMethodsOnTheModel) {
  auto chomp = TurnClip("chomp", "Head", 30.f, 0.25f, true);
  // Halfway through a 0.25 s loop, so each pass calls the method once.
  chomp->AddEvent({0.125f, "Chomp", {}});
  AddClip(chomp);
  Use(R"({"layers": [{"name": "Base Layer", "states": [{"name": "Eat", "clip": "chomp"}]}]})");
  // The event looks for its method on the animator's own object, so the receiver is added there.
  auto& eater = creature.AddComponent<Mover>();
  Step(32);  // half a second: two passes
  EXPECT_EQ(eater.chomps, 2);
}

TEST_F(StateMachine, ExitTimeTransitionsCrossFadeOnTheirOwn) {
  Use(R"({"layers": [{"name": "Base Layer", "entry": "Bite", "states": [
      {"name": "Bite", "clip": "bite"}, {"name": "Idle", "clip": "idle"}],
      "transitions": [{"from": "Bite", "to": "Idle", "exitTime": 0.75, "duration": 0.125}]}]})");
  // 23 frames are 0.359 s, or 0.719 of the 0.5 s clip, one frame short of the exit time of 0.75.
  Step(23);
  EXPECT_FALSE(animator.IsInTransition(0));
  Step();  // 24/64 s = 0.75 of the bite
  EXPECT_TRUE(animator.IsInTransition(0));
  // The fade of 0.125 s takes exactly 8 frames.
  Step(8);
  EXPECT_EQ(State(), "Idle");
}

TEST_F(StateMachine, UpperLayersCoverTheirMaskedBonesByTheirWeight) {
  Use(R"({"layers": [
      {"name": "Base Layer", "states": [{"name": "Idle", "clip": "idle"}]},
      {"name": "Upper", "weight": 1, "mask": ["Head"], "states": [
          {"name": "Look", "clip": "look"}, {"name": "Still", "clip": "run"}]}]})");
  animator.Play("Still", 1);  // "run" moves the body, but the mask holds it to the head
  Step();
  // The base layer's idle holds the body at 1; without the mask the upper layer's "run" would have
  // put it at 2.
  EXPECT_FLOAT_EQ(X(body), 1.f);
  // Without a layer argument the state is searched for through the layers, so the caller need not
  // know where it lives.
  animator.Play("Look");  // found on the upper layer
  animator.SetLayerWeight(1, 0.5f);
  Step();
  EXPECT_FLOAT_EQ(X(head), 3.5f);  // half of 7 over the rest pose at 0
  EXPECT_FLOAT_EQ(X(body), 1.f);
  EXPECT_EQ(animator.GetLayerIndex("Upper"), 1);
  EXPECT_FLOAT_EQ(animator.GetLayerWeight(1), 0.5f);
  animator.SetLayerWeight(0, 0.f);
  // The base layer keeps full weight whatever is set, as there is nothing beneath it to show
  // through.
  EXPECT_FLOAT_EQ(animator.GetLayerWeight(0), 1.f);
}

TEST_F(StateMachine, BehavioursHearEnterUpdateAndExitWithTheirStatesTime) {
  const char* text = R"({"parameters": {"go": "trigger"}, "layers": [{"name": "Base Layer", "states": [
      {"name": "Idle", "clip": "idle", "behaviours": [{"type": "StateProbe", "label": "idle"}]},
      {"name": "Run", "clip": "run", "behaviours": [{"type": "StateProbe", "label": "run"}]}],
      "transitions": [{"from": "Idle", "to": "Run", "conditions": [{"parameter": "go", "mode": "If"}], "duration": 0.03125}]}]})";
  Use(text);
  Step(2);
  animator.SetTrigger("go");
  // With the two steps before, five frames in all: the trigger is seen on the third.
  Step(3);
  StateProbe* idle = animator.GetBehaviour<StateProbe>();
  ASSERT_NE(idle, nullptr);
  // Entered on the first frame; the trigger starts a two-frame cross-fade on the third, which
  // ends on the fourth: the idle state is left then.
  EXPECT_EQ(idle->heard, (std::vector<std::string>{"idle:Enter@0.0156", "idle:Update@0.0312", "idle:Update@0.0469",
                                                   "idle:Update@0.0625", "idle:Exit@0.0625"}));
  const auto probes = animator.GetBehaviours<StateProbe>();
  // The probes come in the order of their states in the definition: idle first, then run.
  ASSERT_EQ(probes.size(), 2u);
  // The run clip lasts 0.5 s, so a frame adds 0.03125, printed as 0.0312, twice the pace of the
  // one-second idle. The state is entered at time 0 on the frame the fade starts.
  EXPECT_EQ(probes[1]->heard, (std::vector<std::string>{"run:Enter@0.0000", "run:Update@0.0312", "run:Update@0.0625"}));
  // A second animator on the same controller has its own instances.
  auto& twin = world.CreateObject("Twin");
  // The twin needs a bone of the same name for the clips to pose.
  world.CreateObject("Body", &twin.GetTransform());
  auto& other = twin.AddComponent<Animator>();
  other.runtimeAnimatorController = animator.runtimeAnimatorController;
  Step();
  EXPECT_NE(other.GetBehaviour<StateProbe>(), idle);
  EXPECT_EQ(other.GetBehaviour<StateProbe>()->label, "idle");
  // Only Enter so far: the frame that enters a state sends no Update.
  EXPECT_EQ(other.GetBehaviour<StateProbe>()->heard.size(), 1u);
  // The first animator has moved on to Run, so its idle probe hears nothing from this step or from
  // the twin.
  EXPECT_EQ(idle->heard.size(), 5u);
}

TEST_F(StateMachine, GameTimeScaleZeroFreezesUnlessTheAnimatorRunsOnRealTime) {
  Use(R"({"layers": [{"name": "Base Layer", "states": [{"name": "Bite", "clip": "bite"}]}]})");
  Step(8);
  world.time.timeScale = 0.0;
  Step(8);
  // Only the 8 frames before the freeze count: 0.125 s is a quarter of the 0.5 s clip, and a
  // quarter of 90 degrees is 22.5.
  EXPECT_NEAR(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f, 1e-6);
  EXPECT_NEAR(Yaw(head), 22.5f, 1e-3);
  animator.updateMode = AnimatorUpdateMode::UnscaledTime;
  // Continues from where the clip stood; the frozen frames are not made up, so 16 counted frames
  // give half the turn.
  Step(8);
  EXPECT_NEAR(Yaw(head), 45.f, 1e-3);
}

TEST_F(StateMachine, RootMotionMovesTheObjectAlongItsFacingOrPosesTheRoot) {
  // The empty bone name means the animator's own object, and the clip carries it 2 units along z
  // each second.
  AddClip(MakeClip("stride", Json::parse(R"({"loop": true, "tracks": [
      {"bone": "", "times": [0, 1], "position": [[0, 0, 0], [0, 0, 2]]}]})")));
  Use(R"({"layers": [{"name": "Base Layer", "states": [{"name": "Walk", "clip": "stride"}]}]})");
  creature.GetTransform().SetEulerAngles(Vec3(0.f, 90.f, 0.f));  // facing +x
  animator.applyRootMotion = true;
  // 1.5 s at 2 units per second make 3. The clip's own z drops from 2 back to 0 at the loop, so
  // the motion has to be carried over that jump; taking the clip's position alone would give 1.
  Step(96);  // 1.5 s: across a loop
  EXPECT_NEAR(creature.GetTransform().Position().x, 3.f, 1e-3);
  EXPECT_NEAR(creature.GetTransform().Position().z, 0.f, 1e-3);
  auto& mover = creature.AddComponent<Mover>();
  Step();
  EXPECT_EQ(mover.moves, 1);  // the handler takes the motion
  EXPECT_NEAR(creature.GetTransform().Position().x, 3.f, 1e-3);
  // The motion of the frame is still offered to the handler, already turned into the object's
  // facing: 2/64 along x.
  EXPECT_NEAR(animator.deltaPosition().x, 2.f / 64.f, 1e-4);
  mover.SetEnabled(false);
  // With root motion off, the clip's position is written to the object itself and no longer added
  // up.
  animator.applyRootMotion = false;
  Step();
  // 96 + 1 + 1 frames are 1.53125 s, which is 0.53125 s into the second pass, so z is 1.0625.
  EXPECT_NEAR(creature.GetTransform().LocalPosition().z, 2.f * (98.f / 64.f - 1.f), 1e-3);  // the clip's own position
}

TEST_F(StateMachine, BlendTreesWeighTheirClipsByParameters) {
  Use(R"({"parameters": {"v": "float", "h": "float"}, "layers": [{"name": "Base Layer", "states": [
      {"name": "Move", "blend": {"parameter": "v", "motions": [
          {"clip": "idle", "threshold": 0}, {"clip": "run", "threshold": 1}, {"clip": "fast", "threshold": 2}]}},
      {"name": "Strafe", "blend": {"parameters": ["h", "v"], "motions": [
          {"clip": "idle", "position": [0, 0]}, {"clip": "armed", "position": [1, 0]}]}}]}]})");
  // 1.25 lies a quarter of the way from the threshold of run (1) to that of fast (2), so run gets
  // 0.75 and fast 0.25, and x is 2.25.
  animator.SetFloat("v", 1.25f);
  Step();
  EXPECT_NEAR(X(body), 0.75f * 2.f + 0.25f * 3.f, 1e-5);
  const auto clips = animator.GetCurrentAnimatorClipInfo(0);
  // All three motions are listed, the idle one too, although it has no weight here.
  ASSERT_EQ(clips.size(), 3u);
  EXPECT_FLOAT_EQ(clips[1].weight, 0.75f);
  // Above the highest threshold the last motion takes the full weight; nothing is extrapolated.
  animator.SetFloat("v", 9.f);
  Step();
  EXPECT_NEAR(X(body), 3.f, 1e-5);
  animator.Play("Strafe");
  // Positions are given in the order of the parameter list, h then v, so v has to be back at 0 to
  // stand on the line between the two motions.
  animator.SetFloat("v", 0.f);
  animator.SetFloat("h", 0.5f);  // halfway between: equal weights
  // Idle at x 1 and armed at x 4 with half the weight each give 2.5.
  Step();
  EXPECT_NEAR(X(body), 2.5f, 1e-5);
  animator.SetFloat("h", 1.f);
  Step();
  EXPECT_NEAR(X(body), 4.f, 1e-5);
}

TEST_F(StateMachine, DumpShowsStatesAndParameters) {
  Use(kLocomotion);
  animator.SetBool("run", true);
  animator.SetFloat("speed", 0.25f);
  Step();
  const Json dump = animator.DebugState();
  EXPECT_EQ(dump["controller"], "test");
  EXPECT_EQ(dump["parameters"]["run"], true);
  // 0.25 is exact in binary, so the float survives the way through JSON and compares equal.
  EXPECT_EQ(dump["parameters"]["speed"], 0.25f);
  EXPECT_EQ(dump["parameters"]["weapon"], 0);
  EXPECT_EQ(dump["layers"][0]["state"], "Base Layer.Run");
  EXPECT_EQ(dump["layers"][0]["clip"], "run");
  // An animator without a controller, in a world of its own: setting, stepping and playing must
  // not fail, and together they log one message.
  World bare;
  auto& lonely = bare.CreateObject("Lonely").AddComponent<Animator>();
  LogCapture log;
  bare.Step(kFrame);
  lonely.SetBool("x", true);
  EXPECT_EQ(lonely.DebugState()["controller"], nullptr);
  lonely.Play("Idle");
  EXPECT_EQ(log.Count("has no controller"), 1);
}

// A controller definition with a mistake in it, and the part of the error message that has to name
// the place and the reason.
struct BrokenController {
  const char* text;
  const char* expected;
};

// Built on the fixture for its registry: clips such as "idle" and "run" must be found, so that the
// error is about the intended mistake.
class BrokenControllers : public StateMachine, public ::testing::WithParamInterface<BrokenController> {};

TEST_P(BrokenControllers, AreRefusedWithWhereAndWhy) {
  std::string error;
  EXPECT_FALSE(AnimatorController::FromContent(Json::parse(GetParam().text), registry, error));
  // Looks for the text anywhere in the message, so wording around the path and reason may change
  // without breaking the test.
  EXPECT_NE(error.find(GetParam().expected), std::string::npos) << error;
}

// Paths count from zero, so /layers/0/states/1 is the second state of the first layer. The row
// with "lable" checks that an unknown field is refused, not skipped, and the last row that two
// motions at the same threshold of 1 are refused.
INSTANTIATE_TEST_SUITE_P(
    Definitions, BrokenControllers,
    ::testing::Values(
        BrokenController{R"({"layers": []})", "/layers: expected a list of at least one layer"},
        BrokenController{R"({"layers": [{"name": "B", "states": [{"name": "A", "clip": "missing"}]}]})",
                         "/layers/0/states/0/clip: no clip named \"missing\""},
        BrokenController{R"({"layers": [{"name": "B", "states": [{"name": "A"}, {"name": "A"}]}]})",
                         "/layers/0/states/1: a second state named \"A\""},
        BrokenController{R"({"layers": [{"name": "B", "entry": "C", "states": [{"name": "A"}]}]})",
                         "/layers/0/entry: no state named \"C\""},
        BrokenController{R"({"layers": [{"name": "B", "states": [{"name": "A"}],
                            "transitions": [{"from": "A", "to": "A"}]}]})",
                         "/layers/0/transitions/0: a transition needs a condition or an exit time"},
        BrokenController{R"({"parameters": {"n": "float"}, "layers": [{"name": "B", "states": [{"name": "A"}],
                            "transitions": [{"from": "A", "to": "A", "conditions": [{"parameter": "n", "mode": "If"}]}]}]})",
                         "/layers/0/transitions/0/conditions/0/parameter: parameter \"n\" is a float"},
        BrokenController{R"({"parameters": {"n": "int"}, "layers": [{"name": "B", "states": [{"name": "A"}],
                            "transitions": [{"from": "A", "to": "A", "conditions": [{"parameter": "n", "mode": "Equals"}]}]}]})",
                         "/layers/0/transitions/0/conditions/0: needs \"threshold\""},
        BrokenController{R"({"layers": [{"name": "B", "states": [{"name": "A"}],
                            "transitions": [{"from": "Z", "to": "A", "exitTime": 1}]}]})",
                         "/layers/0/transitions/0/from: no state named \"Z\""},
        BrokenController{R"({"parameters": {"t": "texture"}, "layers": [{"name": "B"}]})", "/parameters/t"},
        BrokenController{R"({"layers": [{"name": "B", "states": [{"name": "A", "behaviours": [{"type": "Nope"}]}]}]})",
                         "/layers/0/states/0/behaviours/0/type: no state behaviour type named \"Nope\""},
        BrokenController{R"({"layers": [{"name": "B", "states": [{"name": "A",
                            "behaviours": [{"type": "StateProbe", "lable": "x"}]}]}]})",
                         "/layers/0/states/0/behaviours/0/lable: unknown field"},
        BrokenController{R"({"parameters": {"v": "float"}, "layers": [{"name": "B", "states": [{"name": "M",
                            "blend": {"parameter": "v", "motions": [{"clip": "idle", "threshold": 1},
                                                                    {"clip": "run", "threshold": 1}]}}]}]})",
                         "/layers/0/states/0/blend/motions/1: thresholds must increase"}));

}  // namespace
}  // namespace prowl::test
