// The scenery's small components on a headless world at 1/64 s frames: the
// floating health bar, bobbing and spinning, the minimap key, the fly-out
// banner, the held idle state and the state-attached sounds.

#include <gtest/gtest.h>

#include <memory>

#include "combat/StatusC.h"
#include "missions/GroundRotate.h"
#include "missions/HealthBar1.h"
#include "missions/MinimapOnOffC.h"
#include "missions/RotateObjectC.h"
#include "missions/SOMobileFXFlyOutGUI.h"
#include "missions/SOmobileFX_MoveBy.h"
#include "missions/SoundBehavior.h"
#include "missions/UpDownObjectC.h"
#include "missions/playAnimation.h"
#include "platform/animation/Animation.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "platform/input/InputSystem.h"
#include "platform/scene/AssetRegistry.h"
#include "platform/ui/Image.h"

namespace prowl {
namespace {

// Exercises small scene components by placing objects in a world, setting their public fields,
// stepping frames and reading back transforms, images, animators or audio sources. The fixture
// owns the world, so no test sees objects left by another, and time moves only when Frames is
// called. Two free functions build the animator controller and the sound that the later tests hang
// on an animator. The frame of 1/64 s is exact in binary, so whole numbers of frames add up
// without rounding: 64 frames are 1 s, 128 are 2 s.
constexpr double kFrame = 1.0 / 64.0;

class SceneUtilities : public ::testing::Test {
 protected:
  World world{1};
  SceneObject& Place(const std::string& name) { return world.CreateObject(name); }
  void Frames(int count, double frame = kFrame) { world.StepFrames(count, frame); }
};

// Every controller the game ships loads with its state behaviours (a broken
// file names itself here first); the spider patters as it runs and the big
// lizard roars where playAnimation holds it.
TEST_F(SceneUtilities, TheShippedControllersLoadWithTheirStateSounds) {
  AssetRegistry& registry = AssetRegistry::Of(world);
  const auto names = registry.Names(AnimatorController::kKind);
  // An empty registry would let the loop below pass without loading anything, so the list itself
  // is checked first.
  EXPECT_FALSE(names.empty());
  for (const std::string& name : names) {
    std::string error;
    EXPECT_TRUE(registry.Load(AnimatorController::kKind, name, error)) << error;
  }
  // Each pair is a controller and one of its states that carries a SoundBehavior. The state is
  // entered by name, so renaming it in the controller breaks this test.
  const std::pair<const char*, const char*> sounding[] = {{"player-spider", "Run"}, {"rex", "Rex|Stand1B1"}};
  for (const auto& [controller, stateName] : sounding) {
    SCOPED_TRACE(controller);
    SceneObject& model = Place(controller);
    Animator& animator = model.AddComponent<Animator>();
    std::string error;
    animator.runtimeAnimatorController =
        AssetRef<AnimatorController>(registry.Load<AnimatorController>(controller, error));
    // Asserted, not just expected: the calls below need a loaded controller, and the error text
    // then tells why there is none.
    ASSERT_TRUE(animator.runtimeAnimatorController) << error;
    animator.Play(stateName);
    Frames(1);
    EXPECT_FALSE(animator.GetBehaviours<SoundBehavior>().empty());
    EXPECT_NE(model.GetComponent<AudioSource>(), nullptr);  // added on entering the state
  }
}

// A character at 50 of 100 under a bar that starts full; the easing is tied
// to the physics step, so the frame rate does not change it.
TEST_F(SceneUtilities, AFloatingBarClosesThreeHundredthsOfTheGapAFrame) {
  // Each frame closes 0.03 of the gap to 50 / 100, so after n frames the fill is 0.5 + 0.5 *
  // 0.97^n: 0.985 after 1, 0.7482 after 23 and 0.5238 after 100. Both frame lengths must give the
  // same fill for the same count of frames.
  for (const double frame : {kFrame, 1.0 / 30.0}) {
    SCOPED_TRACE(frame);
    SceneObject& wolf = Place("Wolf");
    StatusC& status = wolf.AddComponent<StatusC>();
    status.maxHealth = 100;
    status.health = 50;
    SceneObject& bar = world.CreateObject("Bar", &wolf.GetTransform());
    Image& fill = bar.AddComponent<Image>();
    fill.fillAmount = 1.f;
    bar.AddComponent<HealthBar1>()._healthSlider = Ref<Image>(fill);
    Frames(1, frame);
    EXPECT_NEAR(fill.fillAmount, 0.985f, 1e-4f);
    Frames(22, frame);
    EXPECT_NEAR(fill.fillAmount, 0.7482f, 1e-4f);
    Frames(77, frame);
    EXPECT_NEAR(fill.fillAmount, 0.5238f, 1e-4f);
    // The step after the removal clears the scene before the next frame length places a wolf and a
    // bar of its own.
    world.Destroy(wolf);
    Frames(1);
  }
  SceneObject& empty = Place("Empty");
  empty.AddComponent<StatusC>();  // maximum 0
  Image& fill = world.CreateObject("Bar", &empty.GetTransform()).AddComponent<Image>();
  fill.fillAmount = 1.f;
  fill.Object().AddComponent<HealthBar1>()._healthSlider = Ref<Image>(fill);
  // Dividing by a maximum of 0 would give no finite fill, yet the bar has to run empty. After 400
  // frames 0.97^400, about 0.000005, of the full bar is left, well inside the tolerance.
  Frames(400);
  EXPECT_NEAR(fill.fillAmount, 0.f, 1e-4f);
}

TEST_F(SceneUtilities, ABobTurnsBackOneFrameAfterItsDurationAndNothingMovesWhilePaused) {
  UpDownObjectC& bob = Place("Bob").AddComponent<UpDownObjectC>();
  bob.moveY = 2.f;
  bob.duration = 0.5f;
  // The duration is 32 frames, but the turn comes on the 33rd, which still moves up: 33 * 2 / 64 =
  // 1.03125. Only then does moveY change its sign.
  Frames(33);
  EXPECT_FLOAT_EQ(bob.GetTransform().Position().y, 1.03125f);
  EXPECT_FLOAT_EQ(bob.moveY, -2.f);
  // The way down also takes 33 frames, so the bob returns to its starting height and does not
  // drift from cycle to cycle.
  Frames(33);
  EXPECT_NEAR(bob.GetTransform().Position().y, 0.f, 1e-6f);
  world.time.timeScale = 0.0;
  Frames(20);
  EXPECT_NEAR(bob.GetTransform().Position().y, 0.f, 1e-6f);
}

// Tipped 90° about x, the object's own up axis lies along the world's z.
TEST_F(SceneUtilities, AnOwnAxisSpinAndAGroundTurnDifferOnATiltedObject) {
  SceneObject& spin = Place("Spin");
  SceneObject& ring = Place("Ring");
  for (SceneObject* tilted : {&spin, &ring}) tilted->GetTransform().SetEulerAngles({90.f, 0.f, 0.f});
  spin.AddComponent<RotateObjectC>();
  ring.AddComponent<GroundRotate>();
  // Over 128 frames, or 2 s, the ring turns 10°, which is 5° a second. A turn about the world's up
  // keeps the ring's up axis level, while a spin about the object's own up leaves that axis where
  // it was.
  Frames(128);
  const Vec3 spinUp = spin.GetTransform().Up();
  const Vec3 ringUp = ring.GetTransform().Up();
  EXPECT_NEAR(glm::length(spinUp - Vec3(0.f, 0.f, 1.f)), 0.f, 1e-4f);  // spun about its own up
  EXPECT_NEAR(ringUp.y, 0.f, 1e-4f);
  EXPECT_NEAR(glm::degrees(std::atan2(ringUp.x, ringUp.z)), 10.f, 1e-2f);  // turned 10° about the world's up
}

TEST_F(SceneUtilities, MistDriftsAlongItsOwnAxes) {
  SceneObject& mist = Place("Mist");
  // Turned 90° about y, the mist's own z axis points along the world's x. One unit a second for 64
  // frames must therefore show up in x; a move along the world's axes would leave x at 0.
  mist.GetTransform().SetEulerAngles({0.f, 90.f, 0.f});
  mist.AddComponent<SOmobileFX_MoveBy>().moveby = Vec3(0.f, 0.f, 1.f);
  Frames(64);
  EXPECT_NEAR(mist.GetTransform().Position().x, 1.f, 1e-4f);
}

TEST_F(SceneUtilities, TheMinimapKeyTogglesOncePerPressAlsoWhilePaused) {
  SceneObject& map = Place("MiniMapCamera");
  Place("Hud").AddComponent<MinimapOnOffC>().minimapCam = Ref<SceneObject>(map);
  InputSystem& input = world.System<InputSystem>();
  Frames(1);
  world.time.timeScale = 0.0;
  // The map starts shown, so the first press hides it and the second brings it back. The frame
  // after each release lets the input see the key up, without which the next press would not count
  // as a new one.
  for (const bool shown : {false, true}) {
    input.SetVirtualKey(7, KeyCode::M, true);
    Frames(5);  // held: one toggle
    input.SetVirtualKey(7, KeyCode::M, false);
    Frames(1);
    EXPECT_EQ(map.ActiveSelf(), shown);
  }
}

TEST_F(SceneUtilities, TheFlyOutBannerPlaysItsClipAndGoesTwoSecondsLater) {
  auto clip = std::make_shared<AnimationClip>();
  clip->SetName("fly-out");
  clip->length = 0.5f;
  SceneObject& banner = Place("Banner");
  Animation& clips = banner.AddComponent<Animation>();
  // With automatic play off, the clip can be running below only because FlyOutEnded started it.
  clips.playAutomatically = false;
  clips.AddClip(AssetRef<AnimationClip>(clip));
  clips.clip = AssetRef<AnimationClip>(clip);
  SOMobileFXFlyOutGUI& flyOut = banner.AddComponent<SOMobileFXFlyOutGUI>();
  flyOut.animatedObject = Ref<SceneObject>(banner);
  const Ref<SceneObject> alive(banner);
  Frames(1);
  flyOut.FlyOutEnded();
  EXPECT_TRUE(clips.IsPlaying("fly-out"));
  // Two seconds are 128 frames: the banner must outlive the 127th and be gone after the next one.
  // The clip itself is over after 32 frames, so its end is not what removes the banner.
  Frames(127);
  EXPECT_TRUE(alive);
  Frames(1);
  EXPECT_FALSE(alive);
}

// A controller of one state on the base layer playing a 1 s clip, with one
// behaviour attached.
std::shared_ptr<AnimatorController> OneStateController(const std::string& state, bool loop,
                                                       std::shared_ptr<StateMachineBehaviour> behaviour) {
  auto clip = std::make_shared<AnimationClip>();
  clip->SetName(state);
  clip->length = 1.f;
  clip->isLooping = loop;
  auto controller = std::make_shared<AnimatorController>();
  AnimatorLayerDef& base = controller->layers.emplace_back();
  base.name = "Base Layer";
  AnimatorStateDef& def = base.states.emplace_back();
  def.name = state;
  def.fullPath = "Base Layer." + state;
  // The hashes are taken from the names just set, so the names have to be filled in first.
  def.nameHash = StringToHash(def.name);
  def.fullPathHash = StringToHash(def.fullPath);
  def.motions.push_back({AssetRef<AnimationClip>(clip)});
  def.loop = loop;
  // A null behaviour leaves the list empty instead of putting a null entry into it.
  if (behaviour) def.behaviours.push_back(std::move(behaviour));
  return controller;
}

std::shared_ptr<AudioClip> Sound(double seconds) {
  auto sound = std::make_shared<AudioClip>();
  // The length comes from the sample count, seconds times the sample rate with any fraction cut
  // off.
  sound->samples.assign(static_cast<size_t>(seconds * sound->sampleRate), 0.25f);
  return sound;
}

TEST_F(SceneUtilities, AStateSoundAddsAPositionalSourceAndPlaysOnEntry) {
  auto sound = std::make_shared<SoundBehavior>();
  sound->sounds = {AssetRef<AudioClip>(Sound(0.5))};
  sound->pitch = 1.5f;
  SceneObject& lizard = Place("Lizard");
  lizard.AddComponent<Animator>().runtimeAnimatorController =
      AssetRef<AnimatorController>(OneStateController("Roar", false, sound));
  // The lizard gets no AudioSource here, so the one found below was added by the behaviour. At
  // pitch 1.5 the 0.5 s sound lasts about 0.33 s, or 21 frames, and is still playing after two.
  Frames(2);
  const AudioSource* source = lizard.GetComponent<AudioSource>();
  ASSERT_NE(source, nullptr);
  EXPECT_EQ(source->spatialBlend, 1.f);
  EXPECT_EQ(source->pitch, 1.5f);
  EXPECT_TRUE(source->IsPlaying());
}

// A looping 1 s state and a 0.25 s sound: it starts once the state is past
// half way, and again each time it has ended.
TEST_F(SceneUtilities, ATimedStateSoundStartsPastItsPointAndAgainAtEachEnd) {
  auto sound = std::make_shared<SoundBehavior>();
  sound->sounds = {AssetRef<AudioClip>(Sound(0.25))};
  sound->playOnEnter = false;
  sound->playOnTime = true;
  SceneObject& walker = Place("Walker");
  // The source is placed beforehand with playOnAwake off, so that every start counted below is the
  // behaviour's doing.
  walker.AddComponent<AudioSource>().playOnAwake = false;
  walker.AddComponent<Animator>().runtimeAnimatorController =
      AssetRef<AnimatorController>(OneStateController("Walk", true, sound));
  const AudioSource& source = *walker.GetComponent<AudioSource>();
  std::vector<double> starts;
  double last = -1.0;
  for (int frame = 0; frame < 90; ++frame) {
    Frames(1);
    const double at = source.IsPlaying() ? source.PlaybackTime() : -1.0;
    // A start is either sound after silence, marked by -1, or a playback time that fell back,
    // which catches a restart with no silent frame between. The 90 frames cover about 1.4 s,
    // enough for starts near 0.5, 0.75 and 1.0 s.
    if (at >= 0.0 && (last < 0.0 || at < last)) starts.push_back(world.time.time);
    last = at;
  }
  ASSERT_GE(starts.size(), 3u);
  EXPECT_GT(starts[0], 0.5);
  EXPECT_LE(starts[0], 0.5 + 2 * kFrame);
  for (size_t i = 1; i < starts.size(); ++i) EXPECT_NEAR(starts[i] - starts[i - 1], 0.25, 2 * kFrame);
}

TEST_F(SceneUtilities, TheIdleHolderKeepsItsAnimatorInTheStandingState) {
  SceneObject& rex = Place("Rex");
  Animator& animator = rex.AddComponent<Animator>();
  auto controller = OneStateController("Rex|Walk", true, nullptr);
  // Copied by value before push_back, which may move the vector's storage. The copy keeps the clip
  // and the loop flag of the walk state.
  AnimatorStateDef stand = controller->layers[0].states[0];
  stand.name = "Rex|Stand1B1";
  stand.fullPath = "Base Layer.Rex|Stand1B1";
  controller->layers[0].states.push_back(stand);
  animator.runtimeAnimatorController = AssetRef<AnimatorController>(controller);
  rex.AddComponent<playAnimation>();
  Frames(3);
  EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Rex|Stand1B1"));
  // A holder that replayed the state each frame would keep this time near its start; ten more
  // frames of a 1 s clip should add about 0.16.
  const float early = animator.GetCurrentAnimatorStateInfo(0).normalizedTime;
  Frames(10);
  EXPECT_GT(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, early);  // not restarted each frame
}

}  // namespace
}  // namespace prowl
