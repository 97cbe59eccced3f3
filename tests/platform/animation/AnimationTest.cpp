/*
 * Checks the Animation component by adding clips to it, stepping a world in frames of 1/64 s and
 * reading back bone poses, clip states and the log. The Legacy fixture puts the component on the
 * creature root, so clips reach the bones by name. Frame counts are chosen so that clip times come
 * out exact in binary: 16 frames are a quarter second. EventSink stands on the same object and
 * records the methods that clip events call.
 */
#include "platform/animation/Animation.h"

#include <gtest/gtest.h>

#include "AnimationFixture.h"

namespace prowl::test {
namespace {

class EventSink : public Component {
  PROWL_COMPONENT(EventSink, Component)
 public:
  std::vector<std::string> heard;
  void Step(int foot) { heard.push_back("Step" + std::to_string(foot)); }
  // Notes the frame number as well, so a test can tell exactly which frame the event came on.
  void Bite() { heard.push_back("Bite@" + std::to_string(GetWorld().time.frameCount)); }
  static void Register(TypeBuilder<EventSink>& t) {
    // Clip events carry their method as a string, so the names given here must match those in the
    // events.
    t.Method("Step", &EventSink::Step).Method("Bite", &EventSink::Bite);
  }
};

class Legacy : public CreatureTest {
 protected:
  Legacy() : player(creature.AddComponent<Animation>()) {}
  void Add(const std::shared_ptr<AnimationClip>& clip) { player.AddClip(AssetRef<AnimationClip>(clip)); }
  Animation& player;
};

TEST_F(Legacy, PlayPosesTheModelAfterUpdateAndTimeScaleZeroFreezesIt) {
  Add(TurnClip("turn", "Head", 90.f, 1.f));
  EXPECT_TRUE(player.Play("turn"));
  // 16 / 64 s is a quarter of the one-second clip, and a quarter of 90 degrees is 22.5.
  Step(16);  // a quarter second
  EXPECT_NEAR(Yaw(head), 22.5f, 1e-3);
  EXPECT_NEAR(player["turn"]->normalizedTime(), 0.25f, 1e-6);
  world.time.timeScale = 0.0;
  Step(30);
  EXPECT_NEAR(Yaw(head), 22.5f, 1e-3);
  EXPECT_TRUE(player.IsPlaying("turn"));
  world.time.timeScale = 1.0;
  // The 30 frozen frames add nothing: 16 + 16 running frames make 0.5 s, so 45 degrees.
  Step(16);
  EXPECT_NEAR(Yaw(head), 45.f, 1e-3);
}

TEST_F(Legacy, AOnceClipStopsAtItsEndAndPlayingAPlayingClipContinuesIt) {
  Add(TurnClip("turn", "Head", 90.f, 0.5f));
  player.Play("turn");
  Step(16);
  player.Play("turn");  // already playing: no rewind
  // 16 + 8 frames are 0.375 s. Had the second Play rewound the clip, its time would be 0.125.
  Step(8);
  EXPECT_NEAR(player["turn"]->time, 0.375, 1e-9);
  Step(8);
  EXPECT_NEAR(Yaw(head), 90.f, 1e-3);      // the end pose is shown ...
  EXPECT_FALSE(player.IsPlaying("turn"));  // ... and the clip stops
  EXPECT_FALSE(player.isPlaying());
  EXPECT_EQ(player["turn"]->time, 0.0);
  Step(4);
  EXPECT_NEAR(Yaw(head), 90.f, 1e-3);  // nothing plays: the bone keeps its last pose
  player.Play("turn");                 // stopped: starts over
  Step(1);
  EXPECT_NEAR(player["turn"]->time, kFrame, 1e-9);
}

TEST_F(Legacy, CrossFadeBlendsWeightsOverTheFadeAndStopsTheOldClip) {
  Add(HoldClip("left", "Body", -1.f));
  Add(HoldClip("right", "Body", 1.f));
  player.Play("left");
  Step(4);
  player.CrossFade("right");  // default 0.3 s
  // The weight grows by elapsed time over fade time. On frame 8 that is 0.125 / 0.3 = 0.417, so
  // the old clip has 0.583 and the body stands at -1 + 2 * 0.417 = -0.167.
  const float rate = 1.f / Animation::kDefaultFade;
  for (int frame = 1; frame <= 8; ++frame) {
    Step();
    const float in = std::min(1.f, rate * static_cast<float>(frame * kFrame));
    EXPECT_NEAR(player["right"]->weight, in, 1e-5) << frame;
    EXPECT_NEAR(player["left"]->weight, 1.f - in, 1e-5) << frame;
    EXPECT_NEAR(X(body), -1.f + 2.f * in, 1e-4) << frame;
  }
  // 8 + 12 frames are 0.3125 s, the first whole frame past the fade.
  Step(12);  // past 0.3 s
  EXPECT_FLOAT_EQ(player["right"]->weight, 1.f);
  EXPECT_FALSE(player.IsPlaying("left"));
  EXPECT_NEAR(X(body), 1.f, 1e-5);
  player.CrossFade("right", 0.2f);  // already playing: continues at full weight
  EXPECT_TRUE(player.IsPlaying("right"));
  EXPECT_FLOAT_EQ(player["right"]->weight, 1.f);
}

TEST_F(Legacy, AHigherLayerCoversALowerOneOnlyOnTheBonesItAnimates) {
  Add(MakeClip("idle", Json::parse(R"({"length": 1, "loop": true, "tracks": [
      {"bone": "Head", "times": [0], "position": [[1, 0, 0]]},
      {"bone": "Tail", "times": [0], "position": [[1, 0, 0]]}]})")));
  Add(HoldClip("hurt", "Head", 5.f, 1.f, false));
  // Play stops the other clips of its own layer, so the layer has to be set before "hurt" starts
  // or "idle" would end.
  player["hurt"]->layer = 5;
  player.Play("idle");
  player.Play("hurt");  // another layer: idle keeps playing
  Step();
  EXPECT_TRUE(player.IsPlaying("idle"));
  EXPECT_FLOAT_EQ(X(head), 5.f);
  EXPECT_FLOAT_EQ(X(tail), 1.f);
  player["hurt"]->weight = 0.25f;  // a partial upper layer lets the lower one show through
  Step();
  EXPECT_FLOAT_EQ(X(head), 0.75f * 1.f + 0.25f * 5.f);
  player.Stop("hurt");
  Step();
  EXPECT_FLOAT_EQ(X(head), 1.f);
}

TEST_F(Legacy, MixingTransformsRestrictAClipToASubtree) {
  Add(MakeClip("wave", Json::parse(R"({"length": 1, "loop": true, "tracks": [
      {"bone": "Body", "times": [0], "position": [[3, 0, 0]]},
      {"bone": "Tail", "times": [0], "position": [[3, 0, 0]]},
      {"bone": "Tip", "times": [0], "position": [[3, 0, 0]]},
      {"bone": "Head", "times": [0], "position": [[3, 0, 0]]}]})")));
  AnimationState& wave = *player["wave"];
  // Children are included by default, so the tail brings its tip along while body and head stay at
  // rest.
  wave.AddMixingTransform(tail.GetTransform());
  player.Play("wave");
  Step();
  EXPECT_FLOAT_EQ(X(tail), 3.f);
  EXPECT_FLOAT_EQ(X(tip), 3.f);
  EXPECT_FLOAT_EQ(X(body), 0.f);
  EXPECT_FLOAT_EQ(X(head), 0.f);
  wave.AddMixingTransform(head.GetTransform(), false);
  wave.AddMixingTransform(tail.GetTransform(), false);  // now the tail alone, not its tip
  // A bone that no clip drives keeps its last pose, so the tip would still be at 3 from the
  // earlier step without this reset.
  tip.GetTransform().SetLocalPosition(Vec3(0.f));
  Step();
  EXPECT_FLOAT_EQ(X(head), 3.f);
  EXPECT_FLOAT_EQ(X(tip), 0.f);
  wave.RemoveMixingTransform(head.GetTransform());
  wave.RemoveMixingTransform(tail.GetTransform());
  Step();
  EXPECT_FLOAT_EQ(X(body), 3.f);  // no mixing transform left: the whole clip
}

TEST_F(Legacy, QueuedClipsPlayInOrderOnceTheirLayerIsFree) {
  Add(HoldClip("a", "Body", 1.f, 0.25f, false));
  Add(HoldClip("b", "Body", 2.f, 0.25f, false));
  Add(HoldClip("c", "Body", 3.f, 0.25f, false));
  player.PlayQueued("a");  // nothing plays: starts now
  player.PlayQueued("b");
  player.PlayQueued("c");
  player.PlayQueued("a");
  std::vector<std::string> order;
  // Four clips of 16 frames need 64 frames; 80 leave room to see that playback ends after the last
  // one.
  for (int frame = 0; frame < 80; ++frame) {
    Step();
    std::string playing;
    for (const auto& state : player.States()) {
      // Names of all enabled states are joined, so two clips overlapping in one frame would give
      // an entry such as "ab" and fail the comparison below.
      if (state->enabled) playing += state->name();
    }
    if (!playing.empty() && (order.empty() || order.back() != playing)) order.push_back(playing);
  }
  EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "c", "a"}));
  EXPECT_FALSE(player.isPlaying());
  player.Play("a");
  player.PlayQueued("b");
  player.Stop();  // forgets the queue
  // 40 frames outlast both quarter-second clips, so a "b" left in the queue would have had time to
  // start.
  Step(40);
  EXPECT_FALSE(player.isPlaying());
}

TEST_F(Legacy, ClipEventsCallMethodsOnTheModelAtTheirTimes) {
  auto& sink = creature.AddComponent<EventSink>();
  auto walk = HoldClip("walk", "Body", 1.f, 0.5f, true);
  walk->AddEvent({0.f, "Step", 0});
  walk->AddEvent({0.25f, "Step", 1});
  Add(walk);
  auto bite = HoldClip("bite", "Head", 1.f, 0.25f, false);
  bite->AddEvent({0.25f, "Bite", {}});
  Add(bite);
  player.Play("walk");
  // At exactly one second the third loop's event at time 0 has not been called yet; it is the
  // first one heard after the list is cleared.
  Step(64);  // one second: two loops
  EXPECT_EQ(sink.heard, (std::vector<std::string>{"Step0", "Step1", "Step0", "Step1"}));
  sink.heard.clear();
  // On a layer of its own the bite leaves the walk playing, so both clips send events.
  player["bite"]->layer = 1;
  player.Play("bite");
  const int64_t start = world.time.frameCount;
  Step(20);
  // The walk's third loop begins; the bite's event at its end comes on the frame that reaches 0.25 s,
  // while an event inside a clip comes on the frame that passes it (the walk's step at 1.25 s).
  EXPECT_EQ(sink.heard, (std::vector<std::string>{"Step0", "Bite@" + std::to_string(start + 16), "Step1"}));
}

TEST_F(Legacy, UnknownNamesAndEmptyClipsAreReportedOnceAndIgnored) {
  Add(HoldClip("idle", "Body", 1.f));
  LogCapture log;
  EXPECT_FALSE(player.Play("fly"));
  player.CrossFade("fly");
  EXPECT_EQ(player.PlayQueued("fly"), nullptr);
  EXPECT_EQ(player["fly"], nullptr);
  // Repeated requests for the same missing name log one line, so a call made every frame does not
  // flood the log.
  EXPECT_EQ(log.Count("no clip named \"fly\""), 1);
  EXPECT_FALSE(player.Play(AssetRef<AnimationClip>()));
  EXPECT_FALSE(player.Play(""));
  player.CrossFade(AssetRef<AnimationClip>(), 0.2f);
  EXPECT_EQ(log.Count("empty clip reference"), 1);
  EXPECT_FALSE(player.isPlaying());
}

TEST_F(Legacy, ClipsHandedOverAtRunTimeJoinTheSetAndKeepTheirStateSettings) {
  auto swing = AssetRef<AnimationClip>(HoldClip("swing", "Head", 2.f, 0.5f, false));
  EXPECT_EQ(player.GetClipCount(), 0);
  player.State(swing)->layer = 15;  // a clip reference the player lacked is added
  EXPECT_EQ(player.GetClip("swing"), swing.Get());
  EXPECT_TRUE(player.Play(swing));
  player["swing"]->speed = 2.f;
  auto heavier = AssetRef<AnimationClip>(HoldClip("heavy", "Head", 4.f, 0.5f, false));
  // Only the clip is exchanged: the state keeps layer 15, speed 2 and its playing status, so the
  // new clip poses the head without another Play.
  player.AddClip(heavier, "swing");  // the weapon's clip replaces the old one under that name
  EXPECT_EQ(player.GetClipCount(), 1);
  EXPECT_EQ(player["swing"]->layer, 15);
  Step();
  EXPECT_FLOAT_EQ(X(head), 4.f);
  // One frame at the kept speed of 2 advances the clip by 2/64 s.
  EXPECT_NEAR(player["swing"]->time, 2.0 * kFrame, 1e-9);
  player.RemoveClip("swing");
  EXPECT_EQ(player.GetClip("swing"), nullptr);
  // Runs one update after the clip that was playing has been removed.
  Step();
}

TEST_F(Legacy, TheDefaultClipPlaysAutomaticallyWhenEnabled) {
  World other;
  SceneObject* made = nullptr;
  Animation* animation = nullptr;
  {
    World::LifecycleBatch batch(other);  // as a scene load: fields are set before OnEnable
    made = &other.CreateObject("Model");
    other.CreateObject("Body", &made->GetTransform());
    animation = &made->AddComponent<Animation>();
    animation->clip = AssetRef<AnimationClip>(HoldClip("idle", "Body", 1.f));
  }
  // Playback has begun when the batch closes, before the world's first step.
  EXPECT_TRUE(animation->IsPlaying("idle"));
  other.Step(kFrame);
  EXPECT_FLOAT_EQ(made->GetTransform().Find("Body")->LocalPosition().x, 1.f);
  const Json state = animation->DebugState();
  EXPECT_EQ(state["playing"], Json::array({"idle"}));
  // The clip itself loops, but the dump shows the wrap mode of the state, which nobody has
  // changed.
  EXPECT_EQ(state["states"][0]["wrapMode"], "Default");
}

}  // namespace
}  // namespace prowl::test
