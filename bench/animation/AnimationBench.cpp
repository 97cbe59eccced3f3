// Evaluating and blending 100 animated 20-bone creatures, one frame each
// iteration (a world with nothing else in it). Budget: <= 1 ms a frame.
// Every creature is mid-cross-fade, so each frame samples two clips of 19
// animated bones and blends them.

#include <benchmark/benchmark.h>

#include "platform/animation/Animation.h"
#include "platform/animation/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/scene/AssetRegistry.h"

namespace prowl {
namespace {

// Divides the frame time into a cost per creature: 500 µs a frame would be 5 µs each.
constexpr int kCreatures = 100;
constexpr double kFrame = 1.0 / 60.0;

// Root, body, head, tail, eight legs with a knee each: 20 bones.
SceneObject& MakeCreature(World& world, int index) {
  SceneObject& root = world.CreateObject("Creature" + std::to_string(index));
  SceneObject& body = world.CreateObject("Body", &root.GetTransform());
  world.CreateObject("Head", &body.GetTransform());
  world.CreateObject("Tail", &body.GetTransform());
  for (int leg = 0; leg < 8; ++leg) {
    // The clips find bones by name, so these names, like Body, Head and Tail, have to match the
    // ones written in MakeClip.
    SceneObject& upper = world.CreateObject("Leg" + std::to_string(leg), &body.GetTransform());
    world.CreateObject("Knee" + std::to_string(leg), &upper.GetTransform());
  }
  return root;
}

// A walk or a trot: a gait for the legs, keyed knees, head and tail motions.
std::shared_ptr<AnimationClip> MakeClip(const std::string& name, float length, float swing) {
  // The first and last keys are equal (10, 40, 10 degrees), so the knees loop without a jump. For
  // the 0.6 trot the keys fall at 0, 0.3 and 0.6.
  Json knees = Json::array();
  for (int leg = 0; leg < 8; ++leg) {
    knees.push_back(
        {{"bone", "Knee" + std::to_string(leg)},
         {"times", Json::array({0.0, length * 0.5, length})},
         {"rotation", Json::array({Json::array({0, 0, 10}), Json::array({0, 0, 40}), Json::array({0, 0, 10})})}});
  }
  // Together the parts drive 19 bones: 8 knees by tracks, 8 legs and the body by the gait, head
  // and tail by sways. The creature's root is left alone.
  const Json definition = {
      {"length", length},
      {"loop", true},
      {"tracks", knees},
      {"motions",
       Json::array({{{"type", "gait"},
                     {"legs", Json::array({"Leg0", "Leg1", "Leg2", "Leg3", "Leg4", "Leg5", "Leg6", "Leg7"})},
                     {"angle", swing},
                     {"body", "Body"},
                     {"bob", 0.02}},
                    {{"type", "sway"}, {"bone", "Head"}, {"angle", 5}},
                    {{"type", "sway"}, {"bone", "Tail"}, {"axis", Json::array({0, 1, 0})}, {"angle", 15}}})}};
  std::string error;
  auto clip = AnimationClip::FromContent(definition, error);
  clip->SetName(name);
  return clip;
}

void BM_AnimatorFrame(benchmark::State& state) {
  LogSettings::SetQuiet(true);
  // The content path is a deliberate dead end: the two clips are added by hand, which keeps the
  // benchmark independent of the game's content.
  AssetRegistry registry("/nonexistent-prowl-content");
  registry.Add(AnimationClip::kKind, "walk", MakeClip("walk", 1.f, 20.f));
  registry.Add(AnimationClip::kKind, "trot", MakeClip("trot", 0.6f, 30.f));
  std::string error;
  // The states name their clips, so both must be in the registry before this call. A transition
  // duration of 1000 dwarfs the clip lengths of 1 and 0.6, which keeps the cross-fade from
  // finishing during the measurement.
  auto controller = AnimatorController::FromContent(Json::parse(R"({
      "parameters": {"fast": "bool"},
      "layers": [{"name": "Base Layer", "states": [{"name": "Walk", "clip": "walk"}, {"name": "Trot", "clip": "trot"}],
        "transitions": [{"from": "Walk", "to": "Trot", "conditions": [{"parameter": "fast", "mode": "If"}], "duration": 1000},
                        {"from": "Trot", "to": "Walk", "conditions": [{"parameter": "fast", "mode": "IfNot"}], "duration": 1000}]}]})"),
                                                    registry, error);
  World world;
  for (int i = 0; i < kCreatures; ++i) {
    Animator& animator = MakeCreature(world, i).AddComponent<Animator>();
    animator.runtimeAnimatorController = AssetRef<AnimatorController>(controller);
    // Satisfies the Walk to Trot condition and keeps the way back closed. It follows the
    // controller assignment because the controller is what declares "fast".
    animator.SetBool("fast", true);
  }
  // An untimed first frame takes the start-up work and lets the transition begin, so the loop sees
  // only steady blending.
  world.Step(kFrame);
  for (auto _ : state) world.Step(kFrame);
  state.counters["creatures"] = kCreatures;
}
BENCHMARK(BM_AnimatorFrame)->Unit(benchmark::kMicrosecond);

void BM_LegacyPlayerFrame(benchmark::State& state) {
  LogSettings::SetQuiet(true);
  // Built once and shared by all the players, so the loop measures sampling and not clip
  // construction.
  const AssetRef<AnimationClip> walk(MakeClip("walk", 1.f, 20.f)), trot(MakeClip("trot", 0.6f, 30.f));
  World world;
  for (int i = 0; i < kCreatures; ++i) {
    Animation& player = MakeCreature(world, i).AddComponent<Animation>();
    player.Play(walk);
    // Follows Play at once, so that there is a walk to fade from; the long fade again keeps two
    // clips blending in every measured frame.
    player.CrossFade(trot, 1000.f);
  }
  world.Step(kFrame);
  for (auto _ : state) world.Step(kFrame);
  state.counters["creatures"] = kCreatures;
}
BENCHMARK(BM_LegacyPlayerFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace prowl
