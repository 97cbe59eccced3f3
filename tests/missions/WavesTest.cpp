// Timed waves, the area spawner and placed enemies waking one by one.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "MissionIndexStandIn.h"
#include "missions/ActiveEnemyAfterTime.h"
#include "missions/EnemySpawner.h"
#include "missions/EnemyWaveStop.h"
#include "missions/spawnEnemy.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"

namespace prowl::test {

// Steps a world in 1/64 s frames and checks three ways of bringing in enemies: waves at spawn
// points, random places inside an area near the player, and placed enemies switched on in turn.
// Components start on their first frame, so tests that measure times step once before reading the
// clock. All wave spawners of a world share one EnemyWaveStop flag, which makes them depend on
// each other. The area tests build on the wave fixture and add a player and one area spawner to
// its world.
PROWL_REGISTER_COMPONENT(WaveTestMission);

namespace {

// 1/64 s is exact in binary, so summed frame times can be compared with == against whole seconds.
constexpr double kFrame = 0.015625;

class WavesTest : public ::testing::Test {
 public:
  World world{3};
  PhysicsWorld& physics = world.System<PhysicsWorld>();

  spawnEnemy& Waves(const std::string& name, float interval, int limit, const std::string& templateName = "Wolf") {
    SceneObject& object = world.CreateObject(name);
    // The spawner stands 90 units from its point, so a copy placed relative to its parent instead
    // of the point would show up at the wrong world position.
    object.GetTransform().SetPosition(Vec3(100, 0, 0));
    SceneObject& point = world.CreateObject(name + " point");
    point.GetTransform().SetPosition(Vec3(10, 0, 0));
    point.GetTransform().SetEulerAngles(Vec3(0, 270, 0));
    auto& waves = object.AddComponent<spawnEnemy>();
    waves.spawnTime = interval;
    waves.SpawnLimit = limit;
    waves.spawnPoints.emplace_back(&point.GetTransform());
    // A template that a test has already prepared under this name is used as it is; otherwise a
    // bare one is made.
    SceneObject* pick = world.FindTemplate(templateName);
    waves.enemy.emplace_back(pick ? pick : &world.CreateTemplate(templateName));
    return waves;
  }
  // Seconds after the components' start (their first frame) at which
  // `waves` spawned, over the first `seconds`.
  std::vector<double> SpawnTimes(const spawnEnemy& waves, double seconds) {
    std::vector<double> times;
    int seen = waves.count;
    world.Step(kFrame);
    const double start = world.time.time;
    // The small margin keeps a rounding error in the clock from adding one more frame at the end.
    while (world.time.time - start + 1e-9 < seconds) {
      world.Step(kFrame);
      // Records one time for each spawn, so two in the same frame give two equal entries.
      for (; seen < waves.count; ++seen) times.push_back(world.time.time - start);
    }
    return times;
  }
  int Live(const std::string& name) const {
    int n = 0;
    // Objects already marked for removal are left out. The counts expected by the tests also rely
    // on templates not being listed among the world's objects.
    for (const SceneObject* object : world.Objects()) n += object->Name() == name && !object->IsRemovalPending();
    return n;
  }
};

TEST_F(WavesTest, ALimitedWaveSpawnsOnItsIntervalAtThePointUnderTheSpawner) {
  spawnEnemy& waves = Waves("Waves", 15.f, 3);
  // The run goes on to 120 s, so the five further intervals from 60 s on show that nothing follows
  // the third spawn.
  EXPECT_EQ(SpawnTimes(waves, 120.0), (std::vector<double>{15.0, 30.0, 45.0}));
  EXPECT_EQ(Live("Wolf"), 3);
  EXPECT_TRUE(EnemyWaveStop::Of(world).stopEnemy);
  const SceneObject* wolf = world.Find("Waves/Wolf");
  ASSERT_NE(wolf, nullptr);
  EXPECT_LT(glm::length(wolf->GetTransform().Position() - Vec3(10, 0, 0)), 1e-4f);
  EXPECT_NEAR(wolf->GetTransform().EulerAngles().y, 270.f, 1e-3f);
}

TEST_F(WavesTest, OneSpawnerReachingItsLimitStopsAllUntilAnotherStarts) {
  spawnEnemy& a = Waves("A", 10.f, 3);
  spawnEnemy& b = Waves("B", 14.f, 10);
  // A spawns at 10, 20 and 30 s and reaches its limit, which raises the shared flag. B has spawned
  // at 14 and 28 s by then and misses its turn at 42 s, although its own limit is 10.
  world.StepSeconds(60.0, kFrame);
  EXPECT_EQ(a.count, 3);
  EXPECT_EQ(b.count, 2);
  // Starting C lowers the flag again. C itself spawns nothing in the 15 s that follow, which are
  // longer than the intervals of both A and B. A then goes past its limit of 3.
  Waves("C", 100.f, 0);
  world.StepSeconds(15.0, kFrame);
  EXPECT_GT(a.count, 3);
  EXPECT_GT(b.count, 2);
}

TEST_F(WavesTest, ALimitOfZeroNeverStops) {
  spawnEnemy& waves = Waves("Waves", 2.f, 0);
  // Spawns fall at 2, 4 and so on up to 20 s, ten in all; the extra half second makes up for the
  // frame spent on starting.
  world.StepSeconds(20.5, kFrame);
  EXPECT_EQ(waves.count, 10);
  EXPECT_FALSE(EnemyWaveStop::Of(world).stopEnemy);
}

TEST_F(WavesTest, InsectMissionsSwitchOnTheCapsuleOfAWaveInsect) {
  SceneObject& fly = world.CreateTemplate("Fly");
  fly.SetTag("insect");
  SceneObject& body = world.CreateTemplate("Body", &fly.GetTransform());
  body.AddComponent<CapsuleCollider>().SetEnabled(false);
  auto& director = world.CreateObject("QuestManager").AddComponent<WaveTestMission>();
  // The limit of 0 matters: a stopped spawner would leave the waiting loop below running forever.
  spawnEnemy& waves = Waves("Waves", 1.f, 0, "Fly");
  for (const auto& [mission, switchedOn] : std::vector<std::pair<int, bool>>{{19, false}, {20, true}, {21, true}}) {
    director.mission = mission;
    const int before = waves.count;
    while (waves.count == before) world.Step(kFrame);
    // The spawner's children are its copies in spawn order, so the count before the spawn is the
    // index of the newest one.
    const Transform* copy = waves.GetTransform().Child(static_cast<size_t>(before));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Object().GetComponentInChildren<CapsuleCollider>(true)->Enabled(), switchedOn)
        << "mission " << mission;
  }
}

class AreaTest : public WavesTest {
 public:
  SceneObject& player = world.CreateObject("Player");
  SceneObject& area = world.CreateObject("Area");
  EnemySpawner& spawner = area.AddComponent<EnemySpawner>();

  // Runs before the first frame, so the spawner starts with its templates, scale and tagged player
  // in place. The x scale serves both as the area's width and as the player's reach.
  void SetUp() override {
    player.SetTag("Player");
    area.GetTransform().SetLocalScale(Vec3(10, 1, 6));
    area.GetTransform().SetPosition(Vec3(0, 5, 0));
    for (const char* name : {"A", "B", "C", "D"}) spawner.Objectman.emplace_back(&world.CreateTemplate(name));
  }
  int Spawned() const { return Live("A") + Live("B") + Live("C") + Live("D"); }
};

TEST_F(AreaTest, SpawnsNoMoreThanItHasTemplatesTheFirstJustAfterTheInterval) {
  spawner.TimeSpawn = 3.f;
  int firstFrame = 0;
  for (int frame = 1; frame <= 64 * 60; ++frame) {
    world.Step(kFrame);
    if (firstFrame == 0 && Spawned() > 0) firstFrame = frame;
  }
  // 3 s are 192 frames and the time must be exceeded, not just reached, so the spawn comes 193
  // frames after the start, on frame 194.
  EXPECT_EQ(firstFrame - 1, 193);  // it starts on the first frame
  EXPECT_LE(Spawned(), 4);
  EXPECT_GE(Spawned(), 1);
  EXPECT_LE(spawner.count, 4);
}

TEST_F(AreaTest, WorksOnlyWhileThePlayerIsNearerThanTheXScale) {
  spawner.TimeSpawn = 0.f;
  // The player is at the area's height, so the distance is the x offset alone. At exactly 10 the
  // spawner still rests; 9.9 wakes it.
  for (float away : {10.f, 12.f}) {
    player.GetTransform().SetPosition(Vec3(away, 5, 0));
    world.StepFrames(30, kFrame);
    EXPECT_FALSE(spawner.OnActive);
    EXPECT_EQ(Spawned(), 0);
  }
  player.GetTransform().SetPosition(Vec3(9.9f, 5, 0));
  world.StepFrames(2, kFrame);
  EXPECT_TRUE(spawner.OnActive);
}

TEST_F(AreaTest, AFullAreaSpawnsNothingAndKeepsItsTime) {
  spawner.MaxObject = 0;
  spawner.TimeSpawn = 0.f;
  world.StepFrames(30, kFrame);
  // Read after 30 frames, once the start has set it. A blocked spawner must not restart its
  // interval, so the value has to stay the same.
  const double kept = spawner.timetemp;
  world.StepFrames(30, kFrame);
  EXPECT_EQ(Spawned(), 0);
  EXPECT_EQ(spawner.timetemp, kept);
}

TEST_F(AreaTest, SpawnsOnWholeUnitsInsideItsScaleOntoTheGround) {
  SceneObject& ground = world.CreateObject("Ground");
  ground.GetTransform().SetPosition(Vec3(0, -0.5f, 0));
  ground.AddComponent<BoxCollider>().size = Vec3(40, 1, 40);
  std::set<int> xs;
  std::set<int> zs;
  // Each round gives one sample, since the spawner has a single template. If the draws are even, a
  // given x out of ten is missed in all 60 rounds with a chance of 0.9^60, about 0.2%.
  for (int round = 0; round < 60; ++round) {
    SceneObject& one = world.CreateObject("Area");
    one.GetTransform().SetLocalScale(Vec3(10, 1, 6));
    one.GetTransform().SetPosition(Vec3(0, 5, 0));
    auto& spawner1 = one.AddComponent<EnemySpawner>();
    spawner1.TimeSpawn = 0.f;
    spawner1.Objectman.emplace_back(world.FindTemplate("A"));
    world.StepFrames(3, kFrame);
    // Looks at this spawner's own list because the fixture's area, which also has a template A, is
    // running in the same world.
    ASSERT_EQ(spawner1.spawnList.size(), 1u);
    const Vec3 at = spawner1.spawnList[0]->GetTransform().Position();
    EXPECT_NEAR(at.y, 0.f, 1e-3f);
    xs.insert(static_cast<int>(std::lround(at.x)));
    zs.insert(static_cast<int>(std::lround(at.z)));
    world.Destroy(one);
  }
  // The draw runs from minus half the scale up to, but not including, plus half: -5 to 4 for 10
  // and -3 to 2 for 6.
  EXPECT_EQ(*xs.begin(), -5);
  EXPECT_EQ(*xs.rbegin(), 4);
  EXPECT_EQ(*zs.begin(), -3);
  EXPECT_EQ(*zs.rbegin(), 2);
}

TEST_F(WavesTest, PlacedEnemiesWakeOneByOneAtTheInterval) {
  SceneObject& root = world.CreateObject("Wake");
  auto& wake = root.AddComponent<ActiveEnemyAfterTime>();
  wake.Activetime = 5.f;
  std::vector<SceneObject*> enemies;
  for (int n = 0; n < 3; ++n) {
    enemies.push_back(&world.CreateObject("Sleeper"));
    enemies.back()->SetActive(false);
    wake.Enemy.emplace_back(enemies.back());
  }
  std::vector<double> woke;
  size_t awake = 0;
  world.Step(kFrame);
  const double start = world.time.time;
  while (world.time.time < 20.0) {
    world.Step(kFrame);
    // Moves on only while the next sleeper in the list is awake, so an enemy woken out of turn
    // would spoil the recorded times.
    for (; awake < enemies.size() && enemies[awake]->ActiveSelf(); ++awake) woke.push_back(world.time.time - start);
  }
  EXPECT_EQ(woke, (std::vector<double>{5.0, 10.0, 15.0}));
}

}  // namespace
}  // namespace prowl::test
