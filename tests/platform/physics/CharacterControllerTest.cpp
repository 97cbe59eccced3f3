#include "PhysicsFixture.h"

#include <algorithm>
#include <cmath>

namespace prowl::test {
namespace {

constexpr float kSkin = 0.08f;   // the controller's default skin width
constexpr float kRadius = 0.5f;  // and radius

// Drives a controller each fixed step the way a character motor does: on the
// ground the move also goes down by max(step offset, horizontal length) to
// follow it; in the air gravity builds up.
class Walker : public Component {
  PROWL_COMPONENT(Walker, Component)
 public:
  Vec3 velocity{0.f};  // (m/s) horizontal wish
  float fallSpeed = 0.f;
  int flags = 0;
  int steps = 0;
  // Starts below any height a scene reaches, so the first step replaces it.
  float highestFeet = -1e9f;
  std::vector<Vec3> path;

  void FixedUpdate() override {
    auto* controller = GetComponent<CharacterController>();
    const float dt = Time().DeltaTime();
    Vec3 move = velocity * dt;
    // This is the grounded state left by the previous Move, so a landing resets the fall speed one
    // step later.
    if (controller->isGrounded) {
      fallSpeed = 0.f;
      // Going down at least as far as across keeps contact on descents of up to 45 degrees. At 6
      // m/s a step covers 0.12 m, so without this part the walker would leave the ground at each
      // downward slope.
      move.y = -std::max(controller->stepOffset, glm::length(Vec3(move.x, 0.f, move.z)));
    } else {
      // Speed changes before position: the first airborne step from rest gives -0.2 m/s and a drop
      // of 0.004 m.
      fallSpeed -= 10.f * dt;
      move.y = fallSpeed * dt;
    }
    flags = controller->Move(move);
    ++steps;
    // Kept for each step, so a test can catch a brief pass through a wall that the final position
    // would hide.
    path.push_back(GetTransform().Position());
    highestFeet = std::max(highestFeet, GetTransform().Position().y);
  }
};

class Controllers : public PhysicsTest {
 protected:
  // A walker standing on flat ground (its capsule rests a skin above it).
  Walker& Standing(const Vec3& feet, const std::string& name = "Player") {
    // Starts 1 cm above the resting height, so the first steps settle it on the ground instead of
    // starting in overlap.
    CharacterController& controller = Controller(name, feet, kSkin + 0.01f);
    return controller.Object().AddComponent<Walker>();
  }
  // The fixture centres a 2 m capsule 1 m above the object's origin, so the origin is at the feet.
  static float Feet(const Walker& walker) { return walker.GetTransform().Position().y; }
};

TEST_F(Controllers, LandsAndWalksOnFlatGround) {
  FlatTerrain();
  CharacterController& controller = Controller("Player", {0, 0, 0}, 1.f);
  auto& walker = controller.Object().AddComponent<Walker>();
  // 50 steps are one second, while a fall of 1 m at 10 m/s² takes about 0.45 s, which leaves time
  // to settle.
  Steps(50);
  EXPECT_TRUE(controller.isGrounded);
  EXPECT_EQ(walker.flags, CollisionFlags::Below);
  EXPECT_NEAR(Feet(walker), kSkin, 0.005f);
  walker.velocity = {6, 0, 0};
  Steps(50);
  EXPECT_TRUE(controller.isGrounded);
  EXPECT_EQ(controller.collisionFlags, CollisionFlags::Below);
  EXPECT_NEAR(walker.GetTransform().Position().x, 6.f, 0.02f);
  EXPECT_NEAR(Feet(walker), kSkin, 0.005f);
  // The y part is masked out because the walker also asks for a downward move while grounded.
  ExpectNear(controller.velocity * Vec3(1, 0, 1), {6, 0, 0}, 0.05f);
}

// Resting a skin above a triangle mesh, not grounded (no step pass), a level
// move meets the ground only in grazing: Bullet tilts its normal a little
// against the move, which used to stop the capsule dead on level ground.
TEST_F(Controllers, LevelMovesRestingASkinAboveATriangleMeshAreNotStopped) {
  // Cells are 200 / 80 = 2.5 m wide, and the shift puts their edges at z = 11.25 and 13.75. The
  // walk from z = 10 to 16 therefore crosses several triangles.
  Terrain(GridMesh(100.f, 80, [](float, float) { return 0.f; })).GetTransform().SetPosition({-1.25f, 0.f, -1.25f});
  CharacterController& controller = Controller("Player", {0.3f, 0.f, 10.f}, 0.021f);
  // Centre at half the height keeps the capsule's bottom on the object's origin. The lift of 0.021
  // then leaves it 1 mm outside the 0.02 skin.
  controller.center = Vec3(0.f, 0.3f, 0.f);
  controller.height = 0.6f;
  controller.radius = 0.28f;
  controller.stepOffset = 0.f;
  controller.skinWidth = 0.02f;
  Steps(1);
  Transform& at = controller.GetTransform();
  for (int i = 0; i < 200; ++i) {
    const float before = at.Position().z;
    controller.Move({0.f, 0.f, 0.03f});
    // Each move is compared by itself, so a single stopped one is caught.
    ASSERT_NEAR(at.Position().z - before, 0.03f, 1e-4f) << "move " << i;
  }
}

TEST_F(Controllers, WallStopsItEvenAtTwentyMetresASecondAndItSlidesAlong) {
  FlatTerrain();
  Box("Wall", {3.05f, 1.f, 0.f}, {0.1f, 2.f, 20.f});
  auto& walker = Standing({0, 0, 0});
  walker.velocity = {20, 0, 0};
  Steps(40);
  // The wall's near face is at 3.05 - 0.05 = 3, so the origin may reach 3 - 0.5 - 0.08 = 2.42. At
  // 20 m/s a step is 0.4 m, four times the wall's thickness, so testing just the end position of a
  // move could miss the wall.
  const float limit = 3.f - kRadius - kSkin;
  for (const Vec3& p : walker.path) ASSERT_LE(p.x, limit + 1e-3f);
  EXPECT_NEAR(walker.GetTransform().Position().x, limit, 0.01f);
  EXPECT_EQ(walker.flags, CollisionFlags::Sides | CollisionFlags::Below);
  // Pushing into the wall at an angle slides along it.
  walker.velocity = {20, 0, 5};
  // One second at 5 m/s gives the expected 5 m along z: the blocked x part must not slow the
  // slide.
  Steps(50);
  EXPECT_NEAR(walker.GetTransform().Position().z, 5.f, 0.1f);
  EXPECT_LE(walker.GetTransform().Position().x, limit + 1e-3f);
}

TEST_F(Controllers, CornerHoldsItWithoutJitter) {
  FlatTerrain();
  Box("WallX", {3.f, 1.f, 0.f}, {0.2f, 2.f, 8.f});
  Box("WallZ", {0.f, 1.f, 3.f}, {8.f, 2.f, 0.2f});
  auto& walker = Standing({0, 0, 0});
  walker.velocity = {10, 0, 10};
  Steps(60);
  const Vec3 settled = walker.GetTransform().Position();
  // The walker still pushes into both walls during these steps, so any bouncing between them would
  // show as a shift.
  Steps(10);
  ExpectNear(walker.GetTransform().Position(), settled, 1e-3f);
  EXPECT_LE(settled.x, 2.9f - kRadius - kSkin + 1e-3f);
  EXPECT_LE(settled.z, 2.9f - kRadius - kSkin + 1e-3f);
}

TEST_F(Controllers, CeilingStopsARiseWithFlagAbove) {
  FlatTerrain();
  Box("Ceiling", {0.f, 3.f, 0.f}, {4.f, 0.2f, 4.f});  // bottom at 2.9
  CharacterController& controller = Controller("Player", {0, 0, 0}, kSkin + 0.01f);
  int flags = 0;
  // The head has about 0.73 m of room, so the third rise already meets the ceiling. The later ones
  // show that the flag stays while it is pressed there.
  for (int i = 0; i < 10; ++i) flags = controller.Move({0.f, 0.3f, 0.f});
  EXPECT_EQ(flags, CollisionFlags::Above);
  EXPECT_FALSE(controller.isGrounded);
  EXPECT_NEAR(controller.GetTransform().Position().y + 2.f, 2.9f - kSkin, 0.005f);
}

// One step height and whether the controller should get on top of it.
struct StepCase {
  float height;
  bool climbs;
};

class StepHeights : public Controllers, public ::testing::WithParamInterface<StepCase> {};

TEST_P(StepHeights, ClimbsStepsUpToTheStepOffsetOnly) {
  FlatTerrain();
  const float h = GetParam().height;
  // Centred at half its height, the box stands on the ground with its top at h.
  Box("Step", {4.f, h * 0.5f, 0.f}, {4.f, h, 4.f});  // front face at x = 2
  auto& walker = Standing({0, 0, 0});
  walker.velocity = {3, 0, 0};
  // 1.5 s at 3 m/s asks for 4.5 m, enough to be well onto the step, which ends at x = 6.
  Steps(75);
  const Vec3 at = walker.GetTransform().Position();
  if (GetParam().climbs) {
    EXPECT_GT(at.x, 3.f);
    EXPECT_NEAR(at.y, h + kSkin, 0.01f);
    EXPECT_TRUE(walker.GetComponent<CharacterController>()->isGrounded);
  } else {
    // Looser than the wall limit, because a step lower than the radius meets the rounded bottom.
    // With a height of 0.35 the origin can get to about 1.47 rather than 1.42.
    EXPECT_LT(at.x, 2.f - kRadius + 0.05f);
    EXPECT_LT(walker.highestFeet, kSkin + 0.01f);
    // Tested as a bit, since Below may be set in the same move.
    EXPECT_TRUE(walker.flags & CollisionFlags::Sides);
  }
}

INSTANTIATE_TEST_SUITE_P(Heights, StepHeights,
                         ::testing::Values(StepCase{0.1f, true}, StepCase{0.25f, true}, StepCase{0.35f, false},
                                           StepCase{0.5f, false}, StepCase{1.5f, false}));

// A plane rising along +x at `degrees`, through the origin.
std::shared_ptr<Mesh> Slope(float degrees) {
  const float rise = std::tan(glm::radians(degrees));
  // The ground is flat for x below 0. Cells are 5 m wide, so a row of vertices falls on x = 0 and
  // the crease is sharp.
  return GridMesh(20.f, 8, [rise](float x, float) { return std::max(x, 0.f) * rise; });
}

TEST_F(Controllers, RefusesToClimbASlopeSteeperThanTheLimit) {
  Terrain(Slope(60.f));
  auto& walker = Standing({-2, 0, 0});
  walker.velocity = {3, 0, 0};
  Steps(100);
  EXPECT_LT(walker.highestFeet, 0.5f);  // the rounded foot may ride up a little at the crease
  EXPECT_LT(walker.GetTransform().Position().x, 0.5f);
}

TEST_F(Controllers, WalksUpAWalkableSlope) {
  Terrain(Slope(30.f));
  auto& walker = Standing({-2, 0, 0});
  walker.velocity = {3, 0, 0};
  Steps(100);
  const Vec3 at = walker.GetTransform().Position();
  EXPECT_GT(at.x, 3.f);
  // At x = 3 the 30 degree surface is about 1.73 m high, so this shows that it climbed rather than
  // cut into the slope.
  EXPECT_GT(at.y, 1.5f);
  EXPECT_TRUE(walker.GetComponent<CharacterController>()->isGrounded);
}

// Without the step (airborne, or no step offset) ground the capsule could
// stand on, met in the side pass, is gone over along its plane: the
// terrain's creases are rises of a fraction of a degree. Past the slope
// limit a rise is a wall.
class RisesMetSideways : public Controllers, public ::testing::WithParamInterface<float> {};

TEST_P(RisesMetSideways, WalkableRisesAreGoneOverAlongTheirPlaneSteeperOnesAreWalls) {
  const float degrees = GetParam();
  Terrain(Slope(degrees));
  CharacterController& controller = Controller("Player", {-1.f, 0.f, 0.f}, kSkin + 0.001f);
  controller.stepOffset = 0.f;
  for (int i = 0; i < 60; ++i) controller.Move({0.05f, -0.01f, 0.f});
  const Vec3 at = controller.GetTransform().Position();
  if (degrees < controller.slopeLimit) {
    EXPECT_GT(at.x, 1.8f) << degrees << " deg";
    // Resting on the plane: the lower end sphere's centre, 0.5 m over the
    // feet, is radius / cos above the surface.
    const float radius = kRadius + kSkin;
    EXPECT_NEAR(at.y, at.x * std::tan(glm::radians(degrees)) + radius / std::cos(glm::radians(degrees)) - 0.5f, 0.01f);
    EXPECT_EQ(controller.collisionFlags, CollisionFlags::Below);
  } else {
    EXPECT_LT(at.x, 0.f) << degrees << " deg";
    EXPECT_LT(at.y, kSkin + 0.01f);
    EXPECT_TRUE(controller.collisionFlags & CollisionFlags::Sides);
  }
}

INSTANTIATE_TEST_SUITE_P(Angles, RisesMetSideways, ::testing::Values(0.3f, 15.f, 30.f, 44.f, 50.f, 70.f));

// Moves the controller a hair upward before its walker's move, every step:
// a platform's carry that found the ground where it was.
class Nudger : public Component {
  PROWL_COMPONENT(Nudger, Component)
 public:
  void FixedUpdate() override { GetComponent<CharacterController>()->Move({0.f, 2e-5f, 0.f}); }
};

TEST_F(Controllers, StandingOutlastsMovesWithoutADownwardPartSoTheStepStillApplies) {
  FlatTerrain();
  Box("Step", {4.f, 0.1f, 0.f}, {4.f, 0.2f, 4.f});  // face at x = 2, too tall to roll over
  CharacterController& controller = Controller("Player", {0, 0, 0}, kSkin + 0.01f);
  controller.Object().AddComponent<Nudger>();
  auto& walker = controller.Object().AddComponent<Walker>();
  Steps(3);
  walker.velocity = {3, 0, 0};
  Steps(75);
  EXPECT_GT(walker.GetTransform().Position().x, 3.f);
  EXPECT_NEAR(walker.GetTransform().Position().y, 0.2f + kSkin, 0.01f);
}

TEST_F(Controllers, AnEdgeUnderTheCapsuleIsReportedAsTheFaceItStandsOn) {
  FlatTerrain();
  Box("Step", {4.f, 0.05f, 0.f}, {4.f, 0.1f, 4.f});  // face at x = 2
  CharacterController& controller = Controller("Player", {1.7f, 0.5f, 0.f});
  auto& log = controller.Object().AddComponent<ContactLog>();
  int flags = 0;
  for (int i = 0; i < 20 && !(flags & CollisionFlags::Below); ++i) flags = controller.Move({0, -0.05f, 0});
  ASSERT_TRUE(flags & CollisionFlags::Below);
  ASSERT_FALSE(log.hits.empty());
  const ControllerColliderHit& hit = log.hits.back();
  EXPECT_EQ(hit.Object().Name(), "Step");
  EXPECT_NEAR(hit.point.x, 2.f, 0.02f);  // on the edge, 0.3 m from the capsule's axis
  ExpectNear(hit.normal, {0, 1, 0});
}

TEST_F(Controllers, SteepGroundBelowIsReportedWithItsNormal) {
  Terrain(Slope(60.f));
  CharacterController& controller = Controller("Player", {5, 0, 0}, 12.f);
  auto& log = controller.Object().AddComponent<ContactLog>();
  int flags = 0;
  // Stops at the first contact, so the last logged hit belongs to it. The surface at x = 5 is
  // about 8.66 m high, well within the 20 m these moves can cover.
  for (int i = 0; i < 100 && !(flags & CollisionFlags::Below); ++i) flags = controller.Move({0, -0.2f, 0});
  ASSERT_TRUE(flags & CollisionFlags::Below);
  ASSERT_FALSE(log.hits.empty());
  const ControllerColliderHit& hit = log.hits.back();
  EXPECT_NEAR(hit.normal.y, 0.5f, 0.01f);  // cos 60: steeper than the 45 degree limit
  EXPECT_LT(hit.normal.y, std::cos(glm::radians(controller.slopeLimit)));
  ExpectNear(hit.moveDirection, {0, -1, 0});
  // Sliding down it (the caller's job) keeps it in touch and reports the same slope.
  log.Clear();
  // The surface drops about 0.35 m over 0.2 m, so asking for 0.4 m presses slightly into it and
  // makes a new contact.
  controller.Move({-0.2f, -0.4f, 0});
  ASSERT_FALSE(log.hits.empty());
  EXPECT_NEAR(log.hits.back().normal.y, 0.5f, 0.01f);
}

TEST_F(Controllers, MoveNeverGoesFartherDownThanAsked) {
  FlatTerrain();
  CharacterController& controller = Controller("Player", {0, 0, 0}, 0.5f);
  EXPECT_EQ(controller.Move({0, -0.1f, 0}), CollisionFlags::None);
  EXPECT_NEAR(controller.GetTransform().Position().y, 0.4f, 1e-4f);
  EXPECT_FALSE(controller.isGrounded);
  // Walking off a ledge with a small downward part leaves it airborne over the drop.
  Box("Ledge", {-2.f, 1.f, 5.f}, {2.f, 2.f, 2.f});
  CharacterController& onLedge = Controller("OnLedge", {-2, 2, 5}, kSkin + 0.01f);
  // The capsule is 1 cm above its resting height, so 0.05 m down is enough to touch and become
  // grounded.
  onLedge.Move({0, -0.05f, 0});
  ASSERT_TRUE(onLedge.isGrounded);
  // This ends at x = 1, past the ledge's edge at -1. The controller must not snap down to the
  // terrain 2 m below.
  onLedge.Move({3.f, -0.05f, 0});
  EXPECT_FALSE(onLedge.isGrounded);
  EXPECT_GT(onLedge.GetTransform().Position().y, 1.9f);
}

TEST_F(Controllers, RidesAcrossAMovingPlatformsTop) {
  FlatTerrain();
  auto& platform = Box("Platform", {0.f, 1.f, 0.f}, {6.f, 0.4f, 6.f});  // top at 1.2
  auto& body = Kinematic(platform.Object());
  auto& walker = Standing({-2, 1.2f, 0});
  auto& log = walker.Object().AddComponent<ContactLog>();
  Steps(3);  // settles onto the platform
  walker.velocity = {2, 0, 0};
  for (int i = 0; i < 100; ++i) {
    // The platform drifts along z and bobs up and down under the walker.
    const float t = static_cast<float>(i) * 0.02f;
    body.MovePosition({0.f, 1.f + 0.3f * std::sin(t * 3.f), 0.5f * t});
    Steps(1);
    const float top = platform.GetTransform().Position().y + 0.2f;
    const Vec3 feet = walker.GetTransform().Position();
    // Checked while the whole capsule is over the platform, whose edge is at x = 3. Past that the
    // rounded foot may sink beside it.
    if (std::abs(feet.x) < 3.f - kRadius) {
      ASSERT_GE(feet.y, top - 1e-3f) << "step " << i;
      EXPECT_TRUE(walker.flags & CollisionFlags::Below) << "step " << i;
    }
  }
  EXPECT_GT(walker.GetTransform().Position().x, 1.5f);
  ASSERT_FALSE(log.hits.empty());
  const auto onPlatform = std::count_if(log.hits.begin(), log.hits.end(), [&](const ControllerColliderHit& h) {
    // Counts contacts from downward moves, which are the ones that show the walker standing on the
    // platform.
    return h.collider == &platform && h.moveDirection.y < 0.f;
  });
  EXPECT_GT(onPlatform, 50);
}

TEST_F(Controllers, RisingFloorPushesItUpNeverThrough) {
  FlatTerrain();
  auto& lift = Box("Lift", {0.f, -0.5f, 0.f}, {4.f, 1.f, 4.f});  // top at 0
  auto& walker = Standing({0, 0, 0});
  for (int i = 0; i < 50; ++i) {
    lift.GetTransform().Translate({0.f, 0.04f, 0.f}, Space::World);  // 2 m/s up
    Steps(1);
    // The lift is 1 m tall, so its top is 0.5 m above its position.
    EXPECT_GE(Feet(walker), lift.GetTransform().Position().y + 0.5f - 1e-3f) << "step " << i;
  }
}

TEST_F(Controllers, EveryHitHandlerOnTheObjectHearsEverySurface) {
  FlatTerrain();
  Box("Wall", {2.f, 1.f, 0.f}, {0.2f, 2.f, 4.f});
  CharacterController& controller = Controller("Player", {0, 0, 0}, kSkin + 0.01f);
  // Grounds the controller before the logs are added, so the landing does not appear among the
  // hits counted below.
  controller.Move({0, -0.05f, 0});
  auto& first = controller.Object().AddComponent<ContactLog>();
  auto& second = controller.Object().AddComponent<ContactLog>();
  auto& off = controller.Object().AddComponent<ContactLog>();
  off.SetEnabled(false);
  const int flags = controller.Move({3.f, -0.3f, 0});
  EXPECT_EQ(flags, CollisionFlags::Sides | CollisionFlags::Below);
  // The sideways part is resolved before the downward one, so the wall comes first and the terrain
  // second.
  ASSERT_EQ(first.hits.size(), 2u);
  EXPECT_EQ(first.hits[0].Object().Name(), "Wall");
  ExpectNear(first.hits[0].normal, {-1, 0, 0});
  ExpectNear(first.hits[0].moveDirection, {1, 0, 0});
  // The wall's near face is at 1.9, so the capsule travels 1.9 - 0.5 - 0.08 = 1.32 m before the
  // contact.
  EXPECT_NEAR(first.hits[0].moveLength, 2.f - 0.1f - kRadius - kSkin, 0.01f);
  EXPECT_EQ(first.hits[0].controller, &controller);
  EXPECT_EQ(first.hits[1].Object().Name(), "Terrain");
  ExpectNear(first.hits[1].normal, {0, 1, 0});
  ExpectNear(first.hits[1].moveDirection, {0, -1, 0});
  EXPECT_EQ(second.hits.size(), 2u);
  EXPECT_TRUE(off.hits.empty());
}

TEST_F(Controllers, ControllersBlockEachOtherAndEnterTriggers) {
  FlatTerrain();
  auto& zone = Box("Zone", {2.f, 1.f, 0.f}, {1.f, 2.f, 1.f}, true);
  auto& zoneLog = zone.Object().AddComponent<ContactLog>();
  auto& walker = Standing({0, 0, 0});
  auto& other = Standing({5, 0, 0}, "Other");
  auto& walkerLog = walker.Object().AddComponent<ContactLog>();
  walker.velocity = {4, 0, 0};
  Steps(75);
  const float gap = other.GetTransform().Position().x - walker.GetTransform().Position().x;
  // Each capsule keeps its own radius and skin, which gives 2 * 0.58 = 1.16 m between the centres.
  EXPECT_NEAR(gap, 2.f * (kRadius + kSkin), 0.01f);
  EXPECT_EQ(zoneLog.Count("TriggerEnter Player"), 1);
  // It stops near x = 3.84, with the capsule's back at about 3.34, clear of the zone's end at 2.5.
  EXPECT_EQ(zoneLog.Count("TriggerExit Player"), 1);
  EXPECT_EQ(walkerLog.Count("TriggerEnter Zone"), 1);
  EXPECT_GE(walkerLog.Count("CollisionEnter Other"), 1);  // two controllers in touch report a collision
}

TEST_F(Controllers, IgnoredColliderLetsItThrough) {
  FlatTerrain();
  auto& wall = Box("Wall", {2.f, 1.f, 0.f}, {0.2f, 2.f, 4.f});
  auto& walker = Standing({0, 0, 0});
  physics.IgnoreCollision(*walker.GetComponent<CharacterController>(), wall);
  walker.velocity = {4, 0, 0};
  Steps(50);
  EXPECT_GT(walker.GetTransform().Position().x, 3.5f);
  // The walker is past the wall by now, so collision comes back without an overlap and the return
  // trip must stop at the far face.
  physics.IgnoreCollision(*walker.GetComponent<CharacterController>(), wall, false);
  walker.velocity = {-4, 0, 0};
  Steps(50);
  EXPECT_GE(walker.GetTransform().Position().x, 2.1f + kRadius + kSkin - 1e-3f);
}

TEST_F(Controllers, SimpleMoveFallsFasterAndFasterUntilItLands) {
  FlatTerrain();
  CharacterController& controller = Controller("Player", {0, 0, 0}, 10.f);
  std::vector<float> heights;
  for (int i = 0; i < 25; ++i) {
    world.Step(kStep);
    controller.SimpleMove({1.f, 5.f, 0.f});  // from a frame update: y of the speed does not count
    heights.push_back(controller.GetTransform().Position().y);
  }
  // Half a second of free fall: about g t² / 2.
  EXPECT_NEAR(10.f - heights.back(), 0.5f * 9.81f * 0.25f, 0.15f);
  // The last step must drop farther than the first, which a constant fall speed would not do.
  EXPECT_GT(heights[23] - heights[24], heights[0] - heights[1]);
  EXPECT_NEAR(controller.GetTransform().Position().x, 0.5f, 1e-3f);
  bool grounded = false;
  // No world step runs between these calls, so the fall continues through the calls alone.
  for (int i = 0; i < 100 && !grounded; ++i) grounded = controller.SimpleMove({0.f, 0.f, 0.f});
  EXPECT_TRUE(grounded);
  EXPECT_NEAR(controller.GetTransform().Position().y, kSkin, 0.005f);
}

TEST_F(Controllers, SwitchedOffControllerDoesNotMove) {
  CharacterController& controller = Controller("Player", {0, 0, 0});
  controller.SetEnabled(false);
  // A disabled controller reports no contact and leaves the transform alone.
  EXPECT_EQ(controller.Move({1, 0, 0}), CollisionFlags::None);
  ExpectNear(controller.GetTransform().Position(), {0, 0, 0});
}

}  // namespace
}  // namespace prowl::test
