/*
 * Checks when a World calls its components and when objects really go away. Recorder components
 * write their calls to the shared log behind Calls(), the tests drive the world with Step, and the
 * order in the log is compared. Outside a batch, Awake and OnEnable come at once when a component
 * is added to an active object, while Start waits for a frame and Destroy takes effect at the end
 * of one. Where a label is set after AddComponent, those first two calls appear under the default
 * label r and later ones under the new label.
 */
#include <gtest/gtest.h>

#include "TestComponents.h"

namespace prowl::test {
namespace {

// A power of two, so frame times add up without rounding: 32 frames are exactly 0.5 s.
constexpr double kFrame = 1.0 / 64.0;

class Lifecycle : public ::testing::Test {
 protected:
  // The log outlives each test, and a world torn down with its fixture still adds OnDisable and
  // OnDestroy to it.
  void SetUp() override { Calls().clear(); }
  World world;
};

// Spawns a Recorder-carrying object from its Update, once.
class Spawner : public Component {
  PROWL_COMPONENT(Spawner, Component)
 public:
  Recorder* spawned = nullptr;
  int spawnedUpdatesSeenAtOwnUpdate = -1;
  void Update() override {
    // The pointer doubles as the flag that keeps later frames from spawning again.
    if (!spawned) {
      auto& object = GetWorld().CreateObject("Spawned");
      spawned = &object.AddComponent<Recorder>();
      spawned->label = "spawned";
    }
  }
};

TEST_F(Lifecycle, ActiveObjectGetsAwakeEnableThenStartBeforeFirstUpdate) {
  auto& object = world.CreateObject("A");
  auto& recorder = object.AddComponent<Recorder>();
  EXPECT_EQ(Calls(), (std::vector<std::string>{"r:Awake", "r:OnEnable"}));
  EXPECT_EQ(recorder.updates, 0);
  world.Step(kFrame);
  EXPECT_EQ(Calls().back(), "r:Start");
  EXPECT_EQ(recorder.updates, 1);
}

TEST_F(Lifecycle, InactiveObjectAwakesOnFirstActivation) {
  auto& object = world.CreateObject("A");
  object.SetActive(false);
  object.AddComponent<Recorder>();
  // Neither adding the component nor running a frame wakes it while its object is inactive.
  world.Step(kFrame);
  EXPECT_TRUE(Calls().empty());
  object.SetActive(true);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"r:Awake", "r:OnEnable"}));
  object.SetActive(false);
  object.SetActive(true);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"r:Awake", "r:OnEnable", "r:OnDisable", "r:OnEnable"}));
}

TEST_F(Lifecycle, DisabledComponentStartsOnFirstEnableAndGetsNoUpdates) {
  auto& object = world.CreateObject("A");
  auto& recorder = object.AddComponent<Recorder>();
  recorder.SetEnabled(false);
  // Disabled before the first frame, so Start is held back too, not just Update.
  world.StepFrames(3, kFrame);
  EXPECT_EQ(recorder.updates, 0);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"r:Awake", "r:OnEnable", "r:OnDisable"}));
  recorder.SetEnabled(true);
  world.Step(kFrame);
  EXPECT_EQ(Calls().back(), "r:Start");
  EXPECT_EQ(recorder.updates, 1);
}

TEST_F(Lifecycle, ParentDeactivationReachesChildren) {
  auto& parent = world.CreateObject("Parent");
  auto& child = world.CreateObject("Child", &parent.GetTransform());
  child.AddComponent<Recorder>().label = "child";
  parent.SetActive(false);
  EXPECT_FALSE(child.ActiveInHierarchy());
  // The child's own flag is untouched, which lets it come back with its parent.
  EXPECT_TRUE(child.ActiveSelf());
  EXPECT_EQ(Calls().back(), "child:OnDisable");
  parent.SetActive(true);
  EXPECT_EQ(Calls().back(), "child:OnEnable");
}

TEST_F(Lifecycle, ObjectCreatedDuringUpdateStartsNextFrameBeforeItsFirstUpdate) {
  auto& spawner = world.CreateObject("S").AddComponent<Spawner>();
  world.Step(kFrame);
  ASSERT_NE(spawner.spawned, nullptr);
  EXPECT_EQ(spawner.spawned->updates, 0);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"r:Awake", "r:OnEnable"}));
  world.Step(kFrame);
  EXPECT_EQ(Calls().back(), "spawned:Start");
  EXPECT_EQ(spawner.spawned->updates, 1);
}

// Spawns a Recorder-carrying object from its first FixedUpdate; a system
// notes the calls seen when the physics phase runs.
class FixedSpawner : public Component {
  PROWL_COMPONENT(FixedSpawner, Component)
 public:
  void FixedUpdate() override {
    if (spawned) return;
    spawned = true;
    GetWorld().CreateObject("Spawned").AddComponent<Recorder>().label = "spawned";
  }
  bool spawned = false;
};

// Writes to the same log as the components, so the physics phase can be placed among their calls.
class PhaseWatcher : public EngineSystem {
 public:
  explicit PhaseWatcher(World&) {}
  void OnPhase(FramePhase phase, World&) override {
    if (phase == FramePhase::PhysicsStep) Calls().push_back("physics");
  }
};

TEST_F(Lifecycle, ObjectCreatedInFixedUpdateStartsBeforeThePhysicsPhase) {
  world.System<PhaseWatcher>();
  world.CreateObject("S").AddComponent<FixedSpawner>();
  world.Step(0.02);
  // The whole list is compared, so it also shows that the 0.02 s frame ran the physics phase once.
  EXPECT_EQ(Calls(), (std::vector<std::string>{"r:Awake", "r:OnEnable", "spawned:Start", "physics"}));
}

TEST_F(Lifecycle, BatchDefersAwakeUntilEveryObjectExists) {
  {
    // Calls are held back until the batch goes out of scope, so the labels set here already show
    // in Awake. Each object then gets both its calls before the next one's turn.
    World::LifecycleBatch batch(world);
    world.CreateObject("A").AddComponent<Recorder>().label = "a";
    world.CreateObject("B").AddComponent<Recorder>().label = "b";
    EXPECT_TRUE(Calls().empty());
  }
  EXPECT_EQ(Calls(), (std::vector<std::string>{"a:Awake", "a:OnEnable", "b:Awake", "b:OnEnable"}));
}

TEST_F(Lifecycle, RemovalTakesEffectAtEndOfFrameAndRefsTurnNull) {
  auto& object = world.CreateObject("A");
  auto& recorder = object.AddComponent<Recorder>();
  Ref<SceneObject> objectRef(object);
  Ref<Recorder> recorderRef(recorder);
  int updates = 0;
  // The recorder is gone after the second frame, so its updates are counted in a variable that
  // outlives it.
  recorder.updateSink = &updates;
  world.Step(kFrame);
  world.Destroy(object);
  world.Destroy(object);  // idempotent
  EXPECT_TRUE(object.IsRemovalPending());
  EXPECT_EQ(objectRef.Get(), &object);  // still readable this frame
  world.Step(kFrame);
  EXPECT_EQ(updates, 1) << "a departing object gets no more updates";
  EXPECT_TRUE(objectRef == nullptr);
  EXPECT_TRUE(recorderRef == nullptr);
  EXPECT_EQ(Calls().back(), "r:OnDestroy");
  EXPECT_EQ(Calls()[Calls().size() - 2], "r:OnDisable");
}

// Uses no fixture: the world must end inside the test for its last calls to be read.
TEST(LifecycleTeardown, ComponentsAreDisabledAndDestroyedWithTheirWorld) {
  Calls().clear();
  {
    World world;
    world.CreateObject("A").AddComponent<Recorder>();
    world.Step(kFrame);
  }
  EXPECT_EQ(Calls()[Calls().size() - 2], "r:OnDisable");
  EXPECT_EQ(Calls().back(), "r:OnDestroy");
}

TEST_F(Lifecycle, ObjectRemovedOnItsFirstFrameNeverStarts) {
  auto& object = world.CreateObject("Duplicate");
  object.AddComponent<Recorder>();
  // Awake and OnEnable have already run, so OnDisable and OnDestroy still answer them; Start alone
  // is skipped.
  world.Destroy(object);
  world.Step(kFrame);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"r:Awake", "r:OnEnable", "r:OnDisable", "r:OnDestroy"}));
}

TEST_F(Lifecycle, DelayedRemovalCountsGameTime) {
  auto& object = world.CreateObject("A");
  Ref<SceneObject> ref(object);
  world.Destroy(object, 0.5);
  world.StepFrames(31, kFrame);  // 0.484 s
  EXPECT_TRUE(ref);
  world.time.timeScale = 0.0;
  // These frames last 100/64 s, more than 1.5 s, yet at a scale of 0 the last 1/64 s of the delay
  // is still to come.
  world.StepFrames(100, kFrame);
  EXPECT_TRUE(ref) << "paused game time does not count";
  world.time.timeScale = 1.0;
  world.Step(kFrame);  // 0.5 s
  EXPECT_FALSE(ref);
}

TEST_F(Lifecycle, RemovingParentRemovesChildren) {
  auto& parent = world.CreateObject("P");
  auto& child = world.CreateObject("C", &parent.GetTransform());
  Ref<SceneObject> childRef(child);
  world.Destroy(parent);
  world.Step(kFrame);
  EXPECT_FALSE(childRef);
  EXPECT_TRUE(world.Objects().empty());
}

TEST_F(Lifecycle, KeptObjectsSurviveSceneRemoval) {
  auto& kept = world.CreateObject("Ads");
  world.KeepAcrossLoads(kept);
  world.CreateObject("Level");
  // Takes effect at once; no frame is stepped before the count is checked.
  world.RemoveSceneObjects();
  ASSERT_EQ(world.Objects().size(), 1u);
  EXPECT_EQ(world.Objects()[0], &kept);
}

TEST_F(Lifecycle, AnEndedKeepGoesWithTheNextLoadAndAKeptRiderLeavesItsSceneParent) {
  auto& mount = world.CreateObject("Mount");
  auto& rider = world.CreateObject("Rider");
  world.KeepAcrossLoads(mount);
  world.KeepAcrossLoads(rider);
  mount.GetTransform().SetPosition(Vec3(0.f, 0.f, 5.f));
  // Parented before its local position is set, so the rider sits at (0, 1, 5) in the world, and
  // that is where it must stay once the mount is gone.
  rider.GetTransform().SetParent(&mount.GetTransform());
  rider.GetTransform().SetLocalPosition(Vec3(0.f, 1.f, 0.f));

  world.RemoveSceneObjects();  // the kept mount carries its rider through
  ASSERT_EQ(world.Objects().size(), 2u);
  EXPECT_EQ(rider.GetTransform().Parent(), &mount.GetTransform());

  world.EndKeepAcrossLoads(mount);
  EXPECT_FALSE(mount.KeptAcrossLoads());
  world.RemoveSceneObjects();  // the mount goes; the kept rider stays where it sat
  ASSERT_EQ(world.Objects().size(), 1u);
  EXPECT_EQ(world.Objects()[0], &rider);
  EXPECT_EQ(rider.GetTransform().Parent(), nullptr);
  EXPECT_FLOAT_EQ(rider.GetTransform().Position().z, 5.f);
  EXPECT_FLOAT_EQ(rider.GetTransform().Position().y, 1.f);
}

TEST_F(Lifecycle, ComponentRemovalLeavesTheObject) {
  auto& object = world.CreateObject("A");
  auto& recorder = object.AddComponent<Recorder>();
  world.Destroy(recorder);
  world.Step(kFrame);
  // Asked of the object after the frame has ended, so the object itself must still be there.
  EXPECT_EQ(object.GetComponent<Recorder>(), nullptr);
  EXPECT_EQ(Calls().back(), "r:OnDestroy");
}

}  // namespace
}  // namespace prowl::test
