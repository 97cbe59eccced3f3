// The food spawner's prey, insects wandering into webs and waypoint walkers.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "MissionIndexStandIn.h"
#include "ai/AIsetC.h"
#include "combat/StatusC.h"
#include "missions/FoodScript.h"
#include "missions/FoodSpawner.h"
#include "missions/MyPatrollingAIScript.h"
#include "missions/NPCPatrollingC.h"
#include "platform/animation/Animation.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/PhysicsWorld.h"

namespace prowl::test {
namespace {

// Exactly 1/64 in binary, so spawn times add up without rounding and can be compared as doubles.
constexpr double kFrame = 0.015625;

// The references are bound in declaration order, so `world` must come first. The spawner starts
// with no points and no templates; each test adds what it needs before stepping.
class PreyTest : public ::testing::Test {
 public:
  World world{5};
  PhysicsWorld& physics = world.System<PhysicsWorld>();
  SceneObject& player = world.CreateObject("Player");
  SceneObject& spawnerObject = world.CreateObject("FoodSpawner");
  FoodSpawner& food = spawnerObject.AddComponent<FoodSpawner>();

  void SetUp() override { player.SetTag("Player"); }
  // A spawn point is a child of the spawner's object. The spawner stays at the origin, so the
  // local position is also the world position.
  void Point(const Vec3& at) {
    world.CreateObject("Point", &spawnerObject.GetTransform()).GetTransform().SetLocalPosition(at);
  }
  // A prey (not aggressive) or hunter template that dies like an enemy.
  SceneObject& Creature(const std::string& name, bool aggressive) {
    SceneObject& creature = world.CreateTemplate(name);
    creature.SetTag("Enemy");
    StatusC& status = creature.AddComponent<StatusC>();
    // With 10 health, the 100 damage dealt in the tests kills in one hit.
    status.maxHealth = 10;
    status.health = 10;
    creature.AddComponent<CharacterController>();
    // This flag is what separates prey from hunter: the spawner's count drops when a
    // non-aggressive creature dies and stays when an aggressive one does.
    creature.AddComponent<AIsetC>().Agressive = aggressive;
    return creature;
  }
  std::vector<SceneObject*> Live(const std::string& name) const {
    std::vector<SceneObject*> found;
    for (SceneObject* object : world.Objects()) {
      // A destroyed object can stay in the world's list until its removal is carried out, so
      // pending ones are left out.
      if (object->Name() == name && !object->IsRemovalPending()) found.push_back(object);
    }
    return found;
  }
};

// Runs on the spawner's default settings: with one spawn every 3 s and a maximum of 15, the last
// one comes at 15 * 3 = 45 s.
TEST_F(PreyTest, SpawnsEveryDelayUpToTheMaximum) {
  Point(Vec3(5, 0, 0));
  Point(Vec3(0, 0, 5));
  food.spawnObjects.emplace_back(&world.CreateTemplate("Rat"));
  world.Step(kFrame);
  const double start = world.time.time - kFrame;  // the timer counts the first frame too
  std::vector<double> times;
  int seen = 0;
  // Runs on to 60 s, so a sixteenth spawn at 48 s would be recorded and break the size check.
  while (world.time.time - start < 60.0) {
    world.Step(kFrame);
    // Turns the rising count into time stamps; two spawns in one frame would both be recorded,
    // with the same time.
    for (; seen < food.currentNumberOfItems; ++seen) times.push_back(world.time.time - start);
  }
  ASSERT_EQ(times.size(), 15u);
  EXPECT_DOUBLE_EQ(times[0], 3.0);
  EXPECT_DOUBLE_EQ(times[14], 45.0);
}

TEST_F(PreyTest, APreyDeathIsRefilledWithinAFrameAHuntersIsNot) {
  Point(Vec3(5, 0, 0));
  food.maxAllowedItems = 2;
  food.spawnDelay = 0.5f;
  food.spawnObjects.emplace_back(&Creature("Rat", false));
  // Time enough for two spawns at 0.5 s each, after which the spawner sits at its maximum.
  world.StepSeconds(3.0, kFrame);
  ASSERT_EQ(Live("Rat").size(), 2u);
  Live("Rat")[0]->GetComponent<StatusC>()->OnDamage(100, 0);
  // The count falls inside the OnDamage call, before any frame is stepped.
  EXPECT_EQ(food.currentNumberOfItems, 1);
  // Two frames are about 0.03 s, far less than the 0.5 s delay, so the refill does not wait for a
  // new delay counted from the death.
  world.StepFrames(2, kFrame);
  EXPECT_EQ(Live("Rat").size(), 2u);

  // Made directly and not by the spawner, with the count standing at 2. Were its death counted,
  // the count would drop to 1.
  SceneObject& hunter = world.Instantiate(Creature("Wolf", true));
  world.Step(kFrame);
  hunter.GetComponent<StatusC>()->OnDamage(100, 0);
  EXPECT_EQ(food.currentNumberOfItems, 2);
}

// Two points lie 5 units away and one lies 40 away, so a spawn at the far point would show up as a
// distance above 5.
TEST_F(PreyTest, EveryTemplateAndOnlyPointsInReachAreUsed) {
  Point(Vec3(5, 0, 0));
  Point(Vec3(40, 0, 0));
  Point(Vec3(0, 0, -5));
  // No delay and a maximum far above the number of frames, so neither the timer nor the cap limits
  // the spawns.
  food.spawnDelay = 0.f;
  food.maxAllowedItems = 1000;
  for (const char* name : {"A", "B", "C"}) food.spawnObjects.emplace_back(&world.CreateTemplate(name));
  world.StepFrames(60, kFrame);
  std::set<std::string> kinds;
  for (const SceneObject* object : world.Objects()) {
    // Picks out the creatures by their one-letter names; the player, the spawner and its points
    // have longer ones.
    if (object->Name().size() != 1) continue;
    kinds.insert(object->Name());
    EXPECT_LE(glm::length(object->GetTransform().Position()), 5.001f) << object->Name();
  }
  EXPECT_EQ(kinds, (std::set<std::string>{"A", "B", "C"}));
}

TEST_F(PreyTest, NoPointInReachSkipsTheSpawnAndTheCountNeverGoesNegative) {
  Point(Vec3(40, 0, 0));
  food.spawnObjects.emplace_back(&world.CreateTemplate("Rat"));
  // Over three times the default 3 s delay, so the spawner has had several chances to spawn. A
  // skipped spawn must not raise the count either.
  world.StepSeconds(10.0, kFrame);
  EXPECT_TRUE(Live("Rat").empty());
  EXPECT_EQ(food.currentNumberOfItems, 0);
  // One decrement too many leaves the count at 0, so later spawns still stop at the maximum.
  food.decrementItem();
  EXPECT_EQ(food.currentNumberOfItems, 0);
}

TEST_F(PreyTest, APreyGreetsTheTouchingPlayerInTheFirstMissionOnly) {
  auto& director = world.CreateObject("QuestManager").AddComponent<WaveTestMission>();
  player.AddComponent<CharacterController>().radius = 0.3f;
  // The same touch is played twice, first in a mission where the prey must stay silent and then in
  // mission 0, where it must greet.
  for (const auto& [mission, greets] : std::vector<std::pair<int, bool>>{{2, false}, {0, true}}) {
    director.mission = mission;
    // The player waits 20 units off while the prey is set up, so the later move to the origin is a
    // fresh touch.
    player.GetTransform().SetPosition(Vec3(20, 0, 0));
    SceneObject& rat = world.CreateObject("Rat");
    // The clip's one track is bound to a bone called "Body", hence this child.
    world.CreateObject("Body", &rat.GetTransform());
    std::string error;
    auto clip = AnimationClip::FromContent(
        Json{{"loop", true},
             {"length", 1.0},
             {"tracks", Json::array({Json{{"bone", "Body"}, {"times", {0.0}}, {"position", {{0, 0, 0}}}}})}},
        error);
    ASSERT_TRUE(clip) << error;
    // FoodScript plays its greeting by this name, so the clip must carry it exactly.
    clip->SetName("Kang|IdleB");
    auto& clips = rat.AddComponent<Animation>();
    // With automatic play off, only the greeting can start the clip.
    clips.playAutomatically = false;
    clips.AddClip(AssetRef<AnimationClip>(clip));
    auto& trigger = rat.AddComponent<BoxCollider>();
    trigger.isTrigger = true;
    trigger.size = Vec3(1.f);
    rat.AddComponent<FoodScript>();
    world.StepFrames(3, kFrame);
    player.GetTransform().SetPosition(Vec3(0.f));
    world.StepFrames(3, kFrame);
    EXPECT_EQ(clips.IsPlaying("Kang|IdleB"), greets) << "mission " << mission;
    // Removes this round's prey, so the next round has a single one at the origin.
    world.Destroy(rat);
  }
}

class WandererTest : public ::testing::Test {
 public:
  World world{7};
  PhysicsWorld& physics = world.System<PhysicsWorld>();

  // A walker with a thin controller; `capsule` adds the insect's wider body capsule.
  SceneObject& Walker(const std::string& tag, bool capsule) {
    SceneObject& walker = world.CreateObject("Walker");
    if (!tag.empty()) walker.SetTag(tag);
    auto& controller = walker.AddComponent<CharacterController>();
    controller.radius = 0.1f;
    // Spans heights 0.1 to 0.5, inside the body capsule's 0 to 0.8.
    controller.height = 0.4f;
    controller.center = Vec3(0, 0.3f, 0);
    auto& body = walker.AddComponent<CapsuleCollider>();
    body.radius = 0.3f;
    body.height = 0.8f;
    body.center = Vec3(0, 0.4f, 0);
    // The capsule is always present and merely switched off, so scripts that look it up find it in
    // both cases.
    body.SetEnabled(capsule);
    return walker;
  }
  SceneObject& Web(const Vec3& at) {
    SceneObject& web = world.CreateObject("Web");
    web.SetTag("SpiderWeb");
    web.GetTransform().SetPosition(at);
    web.AddComponent<BoxCollider>().size = Vec3(4, 2, 0.2f);
    return web;
  }
};

// State 0 is resting and state 1 walking. The turn comes in frame 129, after 128 frames (2 s) of
// rest. Walking fills frames 130 to 321, which is 192 frames or 3 s, and 128 more frames of rest
// lead to the next turn in frame 449.
TEST_F(WandererTest, AnInsectRestsTurnsWalksAndRestsAgain) {
  SceneObject& insect = Walker("insect", false);
  auto& wander = insect.AddComponent<MyPatrollingAIScript>();
  std::vector<int> turns;
  Vec3 before = insect.GetTransform().Position();
  float walked = 0.f;
  int firstMove = 0;
  int lastMove = 0;
  for (int frame = 1; frame <= 449; ++frame) {
    // Read before the step, so a change from 0 to 1 is pinned to the frame in which it happened.
    const int state = wander.state;
    world.Step(kFrame);
    if (state == 0 && wander.state == 1) turns.push_back(frame);
    const Vec3 now = insect.GetTransform().Position();
    const float step = glm::length(now - before);
    // Ignores rounding noise; a real step is 12 / 192 = 0.0625 units long.
    if (step > 1e-5f) {
      if (firstMove == 0) firstMove = frame;
      lastMove = frame;
      walked += step;
    }
    before = now;
  }
  EXPECT_EQ(turns, (std::vector<int>{129, 449}));
  EXPECT_EQ(firstMove, 130);
  EXPECT_EQ(lastMove, 321);
  EXPECT_NEAR(walked, 12.f, 1e-3f);
}

// Walking straight at a web 1.5 ahead.
class WebTest : public WandererTest {
 public:
  // Forcing state 1 skips the rest and its random turn, so the walker keeps its initial heading
  // along +z. The long duration keeps it walking: at the default 4 units per second it would cover
  // 8 units in 2 s, well past the web.
  void Walk(MyPatrollingAIScript& wander) {
    wander.state = 1;
    wander.moveDuration = 100.f;
    world.StepSeconds(2.0, kFrame);
  }
};

TEST_F(WebTest, AWebHoldsAnInsectByItsOwnCapsule) {
  // Created before the walk, so the line logged at the catch is captured.
  LogCapture log;
  SceneObject& insect = Walker("insect", true);
  auto& clips = insect.AddComponent<Animation>();
  auto& wander = insect.AddComponent<MyPatrollingAIScript>();
  Web(Vec3(0, 0.5f, 1.5f));
  Walk(wander);
  EXPECT_TRUE(wander.freeze);
  // Being caught switches off both the insect's capsule and its animation.
  EXPECT_FALSE(insect.GetComponent<CapsuleCollider>()->Enabled());
  EXPECT_FALSE(clips.Enabled());
  EXPECT_TRUE(log.Contains("caught"));
  const Vec3 held = insect.GetTransform().Position();
  // The web is 0.2 thick and centred at 1.5, so its near face is at 1.5 - 0.1 = 1.4.
  EXPECT_NEAR(held.z, 1.4f, 0.05f);  // on the web's near face
  world.StepSeconds(3.0, kFrame);
  // Compared exactly: a held insect may not drift at all.
  EXPECT_EQ(insect.GetTransform().Position(), held);
}

// The thin controller still meets the web here, but MyPatrollingAIScript is held through the body
// capsule, and that is off.
TEST_F(WebTest, AnInsectWithItsCapsuleOffWalksFree) {
  SceneObject& insect = Walker("insect", false);
  auto& wander = insect.AddComponent<MyPatrollingAIScript>();
  Web(Vec3(0, 0.5f, 1.5f));
  Walk(wander);
  EXPECT_FALSE(wander.freeze);
}

// Has neither tag nor enabled capsule and is held all the same, unlike the insect script in the
// test before.
TEST_F(WebTest, AnyWandererIsCaughtTaggedOrNot) {
  SceneObject& walker = Walker("", false);
  auto& wander = walker.AddComponent<NPCPatrollingC>();
  Web(Vec3(0, 0.5f, 1.5f));
  wander.state = 1;
  wander.moveDuration = 100.f;
  world.StepSeconds(2.0, kFrame);
  EXPECT_TRUE(wander.freeze);
  const Vec3 held = walker.GetTransform().Position();
  world.StepSeconds(3.0, kFrame);
  EXPECT_EQ(walker.GetTransform().Position(), held);
}

TEST_F(WandererTest, WaypointsInOrderAreReachedOneAfterAnother) {
  SceneObject& walker = Walker("", false);
  auto& wander = walker.AddComponent<NPCPatrollingC>();
  wander.randomWaypoints = false;
  wander.idleDuration = 0.25f;
  // Drops the default entries, which are empty, so the list holds just the three points below.
  wander.waypoints.clear();
  std::vector<Transform*> points;
  for (const Vec3& at : {Vec3(3, 0, 0), Vec3(3, 0, 3), Vec3(0, 0, 3)}) {
    // Deliberately children of the walker: they would travel along with it and never be reached
    // unless the script detached them.
    SceneObject& point = world.CreateObject("Waypoint", &walker.GetTransform());
    point.GetTransform().SetPosition(at);
    points.push_back(&point.GetTransform());
    wander.waypoints.emplace_back(&point.GetTransform());
  }
  std::vector<Transform*> reached;
  for (int frame = 0; frame < 64 * 12 && reached.size() < 4; ++frame) {
    // Remembered before the step, since an arrival may already change the heading. State 2 is
    // walking to a waypoint, and going from 2 to 0 marks the arrival.
    Transform* heading = wander.headToPoint.Get();
    const int state = wander.state;
    world.Step(kFrame);
    if (state == 2 && wander.state == 0) {
      reached.push_back(heading);
      Vec3 offset = heading->Position() - walker.GetTransform().Position();
      // Distance to a waypoint is measured on the ground, so a height difference does not matter.
      offset.y = 0.f;
      EXPECT_LE(glm::length(offset), 0.2f + 1e-4f);
    }
  }
  // Four arrivals at three points show that the order wraps round to the first.
  EXPECT_EQ(reached, (std::vector<Transform*>{points[0], points[1], points[2], points[0]}));
  EXPECT_EQ(points[0]->Parent(), nullptr);  // they stay where they are as the walker moves
}

TEST_F(WandererTest, EmptyDefaultWaypointsMeanRandomTurnsAndOneLogLine) {
  LogCapture log;
  SceneObject& walker = Walker("", false);
  auto& wander = walker.AddComponent<NPCPatrollingC>();
  world.StepSeconds(2.5, kFrame);
  // State 1 is the timed walk in a random direction; state 2 would mean the walker had taken an
  // empty entry for a waypoint.
  EXPECT_EQ(wander.state, 1);
  // One line for the whole 160 frames, not one per frame or per turn.
  EXPECT_EQ(log.Count("waypoints are not set"), 1);
}

TEST_F(WandererTest, AWaypointRemovedOnTheWayCountsAsReached) {
  SceneObject& walker = Walker("", false);
  auto& wander = walker.AddComponent<NPCPatrollingC>();
  wander.randomWaypoints = false;
  wander.idleDuration = 0.f;
  wander.waypoints.clear();
  // All 30 units away, so none can be reached within the few frames stepped here.
  for (const Vec3& at : {Vec3(30, 0, 0), Vec3(0, 0, 30), Vec3(-30, 0, 0)}) {
    SceneObject& point = world.CreateObject("Waypoint");
    point.GetTransform().SetPosition(at);
    wander.waypoints.emplace_back(&point.GetTransform());
  }
  world.StepFrames(10, kFrame);
  ASSERT_EQ(wander.state, 2);
  // Kept for comparison alone; it must not be dereferenced after the Destroy below.
  const Transform* removed = wander.headToPoint.Get();
  world.Destroy(wander.headToPoint->Object());
  // Room to notice the loss, rest for the idle time of 0 and pick the next waypoint.
  world.StepFrames(3, kFrame);
  EXPECT_EQ(wander.state, 2);  // rested and went on to the next
  ASSERT_NE(wander.headToPoint.Get(), nullptr);
  EXPECT_NE(wander.headToPoint.Get(), removed);
}

}  // namespace
}  // namespace prowl::test
