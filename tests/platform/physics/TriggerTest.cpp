#include <utility>

#include "PhysicsFixture.h"
#include "platform/physics/TriggerOccupants.h"

namespace prowl::test {
namespace {

class Triggers : public PhysicsTest {
 protected:
  // A trigger volume at the origin and a kinematic ball (the "carrier") that
  // starts at x = -3 and is moved by its transform.
  void SetUp() override {
    volume = &Box("Volume", Vec3(0.f), Vec3(2.f), true);
    volumeLog = &volume->Object().AddComponent<ContactLog>();
    ball = &Sphere("Ball", Vec3(-3.f, 0.f, 0.f), 0.25f);
    // The volume has no Rigidbody, and two static colliders report nothing, so the ball needs one
    // for the pair to be heard.
    Kinematic(ball->Object());
    ballLog = &ball->Object().AddComponent<ContactLog>();
  }
  void MoveBallTo(float x) { ball->GetTransform().SetPosition({x, 0.f, 0.f}); }

  BoxCollider* volume = nullptr;
  SphereCollider* ball = nullptr;
  ContactLog* volumeLog = nullptr;
  ContactLog* ballLog = nullptr;
};

TEST_F(Triggers, BodyMovingThroughAVolumeEntersStaysEveryStepAndExitsOnce) {
  Steps(2);
  EXPECT_TRUE(volumeLog->lines.empty());
  // Through the volume at 0.2 m a step: overlapping while |x| < 1.25.
  for (int k = 0; k <= 20; ++k) {
    MoveBallTo(-2.f + 0.2f * static_cast<float>(k));
    Steps(1);
  }
  // Extra steps with the ball outside, to show that the exit does not repeat.
  Steps(3);
  // The half width 1 plus the radius 0.25 gives the limit 1.25. That holds for k = 4 (x = -1.2) to
  // k = 16 (x = 1.2), 13 steps; the first one logs the enter instead of a stay, hence 12 stays.
  const int inside = 13;  // x = -1.2 ... 1.2
  EXPECT_EQ(volumeLog->Count("TriggerEnter Ball"), 1);
  EXPECT_EQ(volumeLog->Count("TriggerStay Ball"), inside - 1);
  EXPECT_EQ(volumeLog->Count("TriggerExit Ball"), 1);
  EXPECT_EQ(volumeLog->lines.front(), "TriggerEnter Ball");
  EXPECT_EQ(volumeLog->lines.back(), "TriggerExit Ball");
  // The mover hears the same from its side.
  EXPECT_EQ(ballLog->Count("TriggerEnter Volume"), 1);
  EXPECT_EQ(ballLog->Count("TriggerStay Volume"), inside - 1);
  EXPECT_EQ(ballLog->Count("TriggerExit Volume"), 1);
  // Trigger contacts come without Collision data.
  EXPECT_TRUE(volumeLog->collisions.empty());
}

TEST_F(Triggers, SwitchingTheVolumeOffEndsTheContactAtOnceAndOnAgainEntersAgain) {
  MoveBallTo(0.f);
  Steps(3);
  volumeLog->Clear();
  ballLog->Clear();
  volume->SetEnabled(false);
  // No step lies between the call and this check, so the exit must be delivered from within
  // SetEnabled itself.
  EXPECT_EQ(ballLog->lines, (std::vector<std::string>{"TriggerExit Volume"}));
  // The switched-off volume's own components still hear the exit.
  EXPECT_EQ(volumeLog->lines, (std::vector<std::string>{"TriggerExit Ball"}));
  // The steps that follow must not report the same exit a second time.
  Steps(3);
  EXPECT_EQ(ballLog->lines.size(), 1u);
  volume->SetEnabled(true);
  Steps(1);
  EXPECT_EQ(ballLog->lines.back(), "TriggerEnter Volume");
}

TEST_F(Triggers, RemovedOrDeactivatedPartnerEndsWithAnExit) {
  MoveBallTo(0.f);
  Steps(2);
  ballLog->Clear();
  volume->Object().SetActive(false);
  EXPECT_EQ(ballLog->lines, (std::vector<std::string>{"TriggerExit Volume"}));
  volume->Object().SetActive(true);
  Steps(1);
  EXPECT_EQ(ballLog->lines.back(), "TriggerEnter Volume");
  ballLog->Clear();
  // Unlike SetActive(false) above, Destroy does not act at once: the frame's physics still finds
  // the overlap and logs a stay, and the exit follows with the removal.
  world.Destroy(volume->Object());
  world.Step(kStep);  // the removal takes effect at the end of the frame
  EXPECT_EQ(ballLog->lines, (std::vector<std::string>{"TriggerStay Volume", "TriggerExit Volume"}));
  Steps(2);
  EXPECT_EQ(ballLog->lines.size(), 2u);
}

TEST_F(Triggers, PairsWhereNothingMovesReportNothing) {
  // The two boxes do overlap; silence is expected only because neither has a Rigidbody.
  Box("Crate", Vec3(0.5f, 0.f, 0.f), Vec3(1.f));  // static, inside the static volume
  Steps(3);
  EXPECT_TRUE(volumeLog->lines.empty());
}

TEST_F(Triggers, SwitchedOffComponentsHearNothing) {
  MoveBallTo(0.f);
  ballLog->SetEnabled(false);
  Steps(2);
  EXPECT_TRUE(ballLog->lines.empty());
  // The volume's log shows that the contact did take place, so the empty ball log is due to the
  // switched-off component.
  EXPECT_EQ(volumeLog->Count("TriggerEnter Ball"), 1);
}

TEST_F(Triggers, ChildColliderReportsToItsObjectAndToTheBodyOwner) {
  // The carrier has a body but no collider; the one on its child belongs to that body.
  SceneObject& carrier = Object("Carrier", Vec3(-3.f, 0.f, 0.f));
  Kinematic(carrier);
  auto& carrierLog = carrier.AddComponent<ContactLog>();
  SceneObject& blade = world.CreateObject("Blade", &carrier.GetTransform());
  blade.AddComponent<SphereCollider>().radius = 0.2f;
  auto& bladeLog = blade.AddComponent<ContactLog>();
  carrier.GetTransform().SetPosition(Vec3(0.f));
  Steps(1);
  EXPECT_EQ(bladeLog.lines, (std::vector<std::string>{"TriggerEnter Volume"}));
  EXPECT_EQ(carrierLog.lines, (std::vector<std::string>{"TriggerEnter Volume"}));
  // The other side is told the name of the collider's own object, Blade, and not that of the
  // body's owner.
  EXPECT_EQ(volumeLog->Count("TriggerEnter Blade"), 1);
}

// Spawns a trigger carrier inside the volume from its first FixedUpdate, and
// notes whether it had started when its first contact came.
class CarrierSpawner : public Component {
  PROWL_COMPONENT(CarrierSpawner, Component)
 public:
  class Carrier : public Component {
    PROWL_COMPONENT(Carrier, Component)
   public:
    bool started = false;
    bool startedBeforeContact = false;
    int enters = 0;
    void Start() override { started = true; }
    void OnTriggerEnter(Collider&) override {
      ++enters;
      // Overwritten by each enter; the test expects exactly one, so the value tells of the first
      // contact.
      startedBeforeContact = started;
    }
  };
  Carrier* spawned = nullptr;
  void FixedUpdate() override {
    // FixedUpdate runs again in later steps; without this check each of them would spawn another
    // carrier.
    if (spawned) return;
    SceneObject& object = GetWorld().CreateObject("Spawned");
    object.AddComponent<SphereCollider>().isTrigger = true;
    object.AddComponent<Rigidbody>().isKinematic = true;
    spawned = &object.AddComponent<Carrier>();
  }
};

TEST_F(Triggers, TriggerCreatedInsideAColliderDuringAFixedStepStartsThenEnters) {
  world.CreateObject("Spawner").AddComponent<CarrierSpawner>();
  // A single step must cover the spawn in FixedUpdate, the carrier's Start and its first contact,
  // in that order. An object made in the middle of a step is thus not held back until the next
  // one.
  Steps(1);
  auto* carrier = world.FindFirstComponent<CarrierSpawner>()->spawned;
  ASSERT_NE(carrier, nullptr);
  EXPECT_EQ(carrier->enters, 1);
  EXPECT_TRUE(carrier->startedBeforeContact);
  EXPECT_EQ(volumeLog->Count("TriggerEnter Spawned"), 1);
}

TEST_F(Triggers, TriggerFlagChangeTurnsTheContactIntoACollision) {
  MoveBallTo(0.f);
  Steps(2);
  volumeLog->Clear();
  // A plain field write, so nothing is reported until the next step, unlike with SetEnabled. That
  // step first closes the trigger contact and then opens a collision, so an enter of one kind is
  // never left without its exit here.
  volume->isTrigger = false;
  Steps(1);
  EXPECT_EQ(volumeLog->lines, (std::vector<std::string>{"TriggerExit Ball", "CollisionEnter Ball"}));
  ASSERT_EQ(volumeLog->collisions.size(), 1u);
  EXPECT_FALSE(volumeLog->collisions[0].contacts.empty());
}

TEST_F(Triggers, IgnoredPairEndsAndComesBackWhenRestored) {
  MoveBallTo(0.f);
  Steps(2);
  ballLog->Clear();
  // The pair has no order: it is ignored as (ball, volume), queried the other way round, and
  // restored the other way round too. Over the three steps the exit comes once and no stay
  // follows.
  physics.IgnoreCollision(*ball, *volume);
  EXPECT_TRUE(physics.IsIgnoringCollision(*volume, *ball));
  Steps(3);
  EXPECT_EQ(ballLog->lines, (std::vector<std::string>{"TriggerExit Volume"}));
  physics.IgnoreCollision(*volume, *ball, false);
  Steps(1);
  EXPECT_EQ(ballLog->lines.back(), "TriggerEnter Volume");
}

TEST_F(Triggers, DeliveryFollowsCreationOrderOfTheColliders) {
  // Three more volumes around the ball, made in this order; the log is shared.
  std::vector<std::string> order;
  // The names are out of alphabetical order on purpose, so delivery sorted by name would fail. The
  // boxes sit on the ball's starting place at x = -3, beyond the reach of the fixture's volume,
  // which ends at x = -1.
  for (const char* name : {"C", "A", "B"}) Box(name, Vec3(-3.f, 0.f, 0.f), Vec3(1.f), true);
  Steps(1);
  for (const auto& line : ballLog->lines) order.push_back(line);
  EXPECT_EQ(order, (std::vector<std::string>{"TriggerEnter C", "TriggerEnter A", "TriggerEnter B"}));
}

// Switches a collider off from inside its own contact callback, as a pickup does.
TEST_F(Triggers, ColliderSwitchedOffInsideACallbackGetsItsExitRightAfter) {
  auto& second = Box("Second", Vec3(0.f), Vec3(2.f), true);
  auto& secondLog = second.Object().AddComponent<ContactLog>();
  // Runs while the step is still handing out contacts, so the volume disappears between its own
  // enter and the one for Second.
  volumeLog->onTriggerEnter = [&](Collider&) { volume->SetEnabled(false); };
  MoveBallTo(0.f);
  Steps(1);
  // The volume was created before Second, so its pair comes first. The ball still hears that
  // enter, and the exit is put right behind it rather than after the remaining contacts.
  EXPECT_EQ(ballLog->lines,
            (std::vector<std::string>{"TriggerEnter Volume", "TriggerExit Volume", "TriggerEnter Second"}));
  EXPECT_EQ(secondLog.lines, (std::vector<std::string>{"TriggerEnter Ball"}));
}

// A carrier that removes itself at its first contact, as a spent hit does.
TEST_F(Triggers, AnObjectDueForRemovalHearsOnlyTheContactThatSpentIt) {
  Box("Second", Vec3(0.f), Vec3(2.f), true);
  ContactLog& partner = ball->Object().AddComponent<ContactLog>();
  std::vector<std::string> heard;  // the ball is gone after the frame
  ballLog->onTriggerEnter = [&](Collider& other) {
    heard.push_back("first " + other.Object().Name());
    world.Destroy(ball->Object());
  };
  partner.onTriggerEnter = [&](Collider& other) { heard.push_back("second " + other.Object().Name()); };
  MoveBallTo(0.f);
  Steps(1);
  EXPECT_EQ(heard, (std::vector<std::string>{"first Volume", "second Volume"}));
}

// Feeds a per-object view from a volume's contacts and notes arrivals.
class OccupantFeed : public Component {
  PROWL_COMPONENT(OccupantFeed, Component)
 public:
  TriggerOccupants occupants;
  std::vector<std::string> arrivals;
  void OnTriggerEnter(Collider& other) override {
    if (SceneObject* in = occupants.Enter(other)) arrivals.push_back("in " + in->Name());
  }
  void OnTriggerExit(Collider& other) override {
    if (SceneObject* out = occupants.Exit(other)) arrivals.push_back("out " + out->Name());
  }
  static void Register(TypeBuilder<OccupantFeed>&) {}
};

TEST_F(Triggers, OccupantsCountAnObjectOnceFromItsFirstColliderInToItsLastOut) {
  SceneObject& prey = Object("Prey", Vec3(-3.f, 0.f, 0.f));
  Kinematic(prey);
  prey.AddComponent<SphereCollider>().radius = 0.25f;
  prey.AddComponent<BoxCollider>().center = Vec3(0.8f, 0.f, 0.f);
  OccupantFeed& feed = volume->Object().AddComponent<OccupantFeed>();
  // The box enters first, then the ball; the ball leaves first, then the box.
  for (float x : {-1.8f, -0.5f, 1.f, 3.f}) {
    prey.GetTransform().SetPosition({x, 0.f, 0.f});
    Steps(1);
    if (x == -0.5f) {
      EXPECT_TRUE(feed.occupants.Contains(prey));
    }
  }
  EXPECT_EQ(volumeLog->Count("TriggerEnter Prey"), 2);
  EXPECT_EQ(feed.arrivals, (std::vector<std::string>{"in Prey", "out Prey"}));
  EXPECT_EQ(feed.occupants.Count(), 0u);
}

// A trigger ball over the terrain's triangles touches them from within the
// touch distance on, as it would a box, and leaves when lifted clear.
TEST_F(PhysicsTest, TriggerBallOnTheTerrainEntersAtTheTouchAndExitsWhenLifted) {
  FlatTerrain();
  SphereCollider& ball = Sphere("Ball", Vec3(1.3f, 2.f, 0.7f), 0.5f, true);
  Kinematic(ball.Object());
  auto& log = ball.Object().AddComponent<ContactLog>();
  for (const float gap : {0.05f, 0.01f, 0.003f, -0.2f, 0.003f, 0.02f, 1.f}) {
    ball.GetTransform().SetPosition({1.3f, 0.5f + gap, 0.7f});
    Steps(1);
  }
  EXPECT_EQ(log.lines, (std::vector<std::string>{"TriggerEnter Terrain", "TriggerStay Terrain", "TriggerStay Terrain",
                                                 "TriggerExit Terrain"}));
}

// Contacts are worked out only for pairs someone hears: a walker and a
// carrier on the ground cost nothing until a component listens, and one that
// comes to listen hears the pair enter.
TEST_F(PhysicsTest, PairsNobodyHearsAreLeftOutUntilSomeoneListens) {
  FlatTerrain();
  CharacterController& walker = Controller("Walker", Vec3(0.f));
  SceneObject& carrier = Object("Carrier", Vec3(4.f, 0.f, 0.f));
  Kinematic(carrier);
  SceneObject& blade = world.CreateObject("Blade", &carrier.GetTransform());
  auto& edge = blade.AddComponent<SphereCollider>();
  edge.radius = 0.5f;
  edge.isTrigger = true;  // in the ground
  Steps(2);
  auto worked = [&, last = physics.PairsWorkedOut()]() mutable {
    const uint64_t now = physics.PairsWorkedOut();
    return now - std::exchange(last, now);
  };
  Steps(3);
  EXPECT_EQ(worked(), 0u);

  // Hearing triggers does not make the walker's collision with the ground heard.
  walker.Object().AddComponent<OccupantFeed>();
  Steps(3);
  EXPECT_EQ(worked(), 0u);

  auto* log = &walker.Object().AddComponent<ContactLog>();
  Steps(2);
  EXPECT_EQ(worked(), 2u);
  EXPECT_EQ(log->lines, (std::vector<std::string>{"CollisionEnter Terrain", "CollisionStay Terrain"}));

  // Unheard again, the pair ends; heard once more, it enters again.
  world.Destroy(*log);
  Steps(2);
  log = &walker.Object().AddComponent<ContactLog>();
  Steps(1);
  EXPECT_EQ(log->lines, (std::vector<std::string>{"CollisionEnter Terrain"}));

  // The body's owner hears for the collider on its child.
  auto& carrierLog = carrier.AddComponent<ContactLog>();
  Steps(1);
  EXPECT_EQ(carrierLog.lines, (std::vector<std::string>{"TriggerEnter Terrain"}));
}

}  // namespace
}  // namespace prowl::test
