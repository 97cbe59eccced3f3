/*
 * Checks what rays, line casts, sphere overlaps and the debug listing report about a physics world
 * that each test fills itself. The two parameterised suites run one check over a table of shapes:
 * a case builds its collider through the fixture, then the query's answer is compared with a
 * distance worked out by hand from the shape's size and pose. The other tests cover filters,
 * argument limits, result order and how changes reach a query. A moved or rescaled transform
 * counts from the next query on, while a changed collider field such as size or layer counts after
 * a step.
 */
#include "PhysicsFixture.h"

#include <glm/gtc/quaternion.hpp>

#include "platform/core/Log.h"
#include "platform/physics/Physics.h"

namespace prowl::test {
namespace {

class Queries : public PhysicsTest {};

// One ray against one shape. The builder returns the collider it made, so that the test can
// compare it with the one in the hit.
struct RayCase {
  const char* name;
  std::function<Collider&(PhysicsTest&)> build;  // the shape, somewhere on its own column of x
  Vec3 origin;
  Vec3 direction;
  float distance;  // expected (m)
  Vec3 normal;
};

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the one PhysicsTest already has.
class RayAgainstShapes : public PhysicsTest, public ::testing::WithParamInterface<RayCase> {};

TEST_P(RayAgainstShapes, FirstHitHasDistancePointNormalAndCollider) {
  const RayCase& c = GetParam();
  Collider& target = c.build(*this);
  RaycastHit hit;
  // The direction is made three times longer on purpose: distance and maxDistance are in metres
  // along the ray, not in multiples of the direction's length. If the length leaked in, the box
  // case would report 1.5 instead of 4.5.
  ASSERT_TRUE(physics.Raycast(c.origin, c.direction * 3.f, hit, 100.f)) << c.name;
  EXPECT_EQ(hit.collider, &target);
  EXPECT_NEAR(hit.distance, c.distance, 2e-3f);
  ExpectNear(hit.point, c.origin + SafeNormalize(c.direction) * c.distance, 2e-3f);
  ExpectNear(hit.normal, c.normal, 0.01f);  // rays against round shapes come from a GJK cast
  // The same ray cut 1 cm before the surface must miss. The margin is wider than the 2 mm allowed
  // on the distance above, so rounding cannot decide the result.
  EXPECT_FALSE(physics.Raycast(c.origin, c.direction, hit, c.distance - 0.01f)) << "stops at maxDistance";
}

const Vec3 kDown{0.f, -1.f, 0.f};
const Vec3 kUp{0.f, 1.f, 0.f};

INSTANTIATE_TEST_SUITE_P(
    Shapes, RayAgainstShapes,
    ::testing::Values(RayCase{"box",
                              [](PhysicsTest& fx) -> Collider& {
                                // The box is 1 m high, so its top is at y = 0.5 and a ray from y =
                                // 5 travels 4.5 m. The ray runs at x = 0.5, so the hit point is
                                // not simply below the centre.
                                return fx.Box("Box", {0, 0, 0}, {2, 1, 2});
                              },
                              {0.5f, 5, 0},
                              kDown,
                              4.5f,
                              kUp},
                      RayCase{"turned box from the side",
                              [](PhysicsTest& fx) -> Collider& {
                                auto& box = fx.Box("Turned", {0, 0, 0}, {2, 2, 2});
                                // Turned by 45 degrees, the box points a vertical edge at the ray.
                                // That edge lies sqrt(1 + 1) = 1.414 m from the centre, which
                                // leaves 5 - 1.414 = 3.586 m. An unturned box would be hit after 4
                                // m.
                                box.GetTransform().SetEulerAngles({0, 45, 0});
                                return box;
                              },
                              {-5, 0, 0},
                              {1, 0, 0},
                              5.f - std::sqrt(2.f),
                              SafeNormalize(Vec3(-1, 0, 0))},
                      RayCase{"scaled sphere",
                              [](PhysicsTest& fx) -> Collider& {
                                auto& sphere = fx.Sphere("Sphere", {0, 0, 0}, 0.5f);
                                // The scale multiplies the radius: 0.5 * 2 = 1, so the top is at y
                                // = 1 and the ray travels 4 m. Without the scale it would be 4.5
                                // m.
                                sphere.GetTransform().SetLocalScale(Vec3(2.f));
                                return sphere;
                              },
                              {0, 5, 0},
                              kDown,
                              4.f,
                              kUp},
                      RayCase{"upright capsule",
                              [](PhysicsTest& fx) -> Collider& {
                                // The component's default size is used here. The expected 4 m from
                                // y = 5 relies on those defaults reaching 1 m above the centre.
                                auto& capsule = fx.Object("Capsule", {0, 0, 0}).AddComponent<CapsuleCollider>();
                                return capsule;
                              },
                              {0, 5, 0},
                              kDown,
                              4.f,
                              kUp},
                      RayCase{"lying capsule with centre",
                              [](PhysicsTest& fx) -> Collider& {
                                auto& capsule = fx.Object("Lying", {0, 0, 0}).AddComponent<CapsuleCollider>();
                                // Direction 0 lays the capsule along x, and the centre offset
                                // lifts it by 1 m. Its top is then at 1 + 0.5 = 1.5, giving 5 -
                                // 1.5 = 3.5 m. The ray at x = 0.4 still meets the straight part,
                                // which ends at x = 0.5, so the normal points straight up.
                                capsule.direction = 0;
                                capsule.center = {0, 1, 0};
                                return capsule;
                              },
                              {0.4f, 5, 0},
                              kDown,
                              3.5f,
                              kUp},
                      RayCase{"child box under a moved parent",
                              [](PhysicsTest& fx) -> Collider& {
                                auto& self = fx;
                                SceneObject& parent = self.Object("Parent", {0, 2, 0});
                                auto& child = self.world.CreateObject("Child", &parent.GetTransform());
                                auto& box = child.AddComponent<BoxCollider>();
                                child.GetTransform().SetLocalPosition({0, -1, 0});
                                // Moving only the parent must carry the child's collider along.
                                // The child ends at 3 - 1 = 2, its 1 m box has its top at 2.5, and
                                // the ray from y = 10 travels 7.5 m. With the parent's old height
                                // the result would be 8.5 m.
                                parent.GetTransform().SetPosition({0, 3, 0});  // moved after building
                                return box;
                              },
                              {0, 10, 0},
                              kDown,
                              7.5f,
                              kUp},
                      RayCase{"terrain mesh",
                              [](PhysicsTest& fx) -> Collider& {
                                // The height function returns -1 everywhere, so a ray from y = 5
                                // travels 6 m wherever it comes down on the mesh.
                                return fx.Terrain(GridMesh(10.f, 4, [](float, float) { return -1.f; }));
                              },
                              {1.3f, 5, 2.1f},
                              kDown,
                              6.f,
                              kUp},
                      RayCase{"terrain mesh slope",
                              [](PhysicsTest& fx) -> Collider& {
                                // The ground rises as y = x, so the ray at x = 1 meets it at y = 1
                                // after 4 m. The normal of that slope is (-1, 1, 0) scaled to unit
                                // length.
                                return fx.Terrain(GridMesh(10.f, 4, [](float x, float) { return x; }));
                              },
                              {1.f, 5, 0.5f},
                              kDown,
                              4.f,
                              SafeNormalize(Vec3(-1, 1, 0))}),
    [](const ::testing::TestParamInfo<RayCase>& param) {
      std::string name = param.param.name;
      // GoogleTest accepts only letters, digits and underscores in a parameterised test's name, so
      // "scaled sphere" becomes "scaled_sphere". The cast is needed because isalnum is undefined
      // for a negative char.
      for (char& ch : name) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
      return name;
    });

// Seen from y = 3 downwards, the body's top is at 2.75, the trigger zone's at 1.5 and the ground's
// at -0.5. Each call below takes away or adds one of these and checks which comes first.
TEST_F(Queries, RaysSkipTriggersUnlessAskedAndCanExcludeTheCaster) {
  Box("Ground", {0, -1, 0}, {10, 1, 10});
  Box("Zone", {0, 1, 0}, {4, 1, 4}, true);
  SceneObject& caster = Object("Caster", {0, 3, 0});
  SceneObject& body = world.CreateObject("Body", &caster.GetTransform());
  body.AddComponent<BoxCollider>().size = Vec3(0.5f);
  body.GetTransform().SetLocalPosition({0, -0.5f, 0});

  RaycastHit hit;
  ASSERT_TRUE(physics.Raycast({0, 3, 0}, kDown, hit));
  EXPECT_EQ(hit.Object().Name(), "Body");
  // The excluded object is the caster, but the collider in the way sits on its child. Excluding an
  // object therefore has to cover the objects below it, or the ray would stop at Body again.
  ASSERT_TRUE(physics.Raycast({0, 3, 0}, kDown, hit, 100.f, QueryTriggerInteraction::Ignore, &caster));
  EXPECT_EQ(hit.Object().Name(), "Ground");
  ASSERT_TRUE(physics.Raycast({0, 3, 0}, kDown, hit, 100.f, QueryTriggerInteraction::Collide, &caster));
  EXPECT_EQ(hit.Object().Name(), "Zone");

  // Hits come nearest first. The colliders were created in the order Ground, Zone, Body, so a list
  // in creation order would fail here.
  const auto all = physics.RaycastAll({0, 3, 0}, kDown, 100.f, QueryTriggerInteraction::Collide);
  std::vector<std::string> names;
  for (const auto& h : all) names.push_back(h.Object().Name());
  EXPECT_EQ(names, (std::vector<std::string>{"Body", "Zone", "Ground"}));
  EXPECT_LT(all[0].distance, all[1].distance);
}

TEST_F(Queries, LinecastSeesOnlyTheSegment) {
  Box("Wall", {0, 0, 5}, {4, 4, 0.2f});
  RaycastHit hit;
  // The wall is 0.2 m thick around z = 5, so its near face is at 4.9. This segment ends 0.1 m
  // short of it.
  EXPECT_FALSE(physics.Linecast({0, 0, 0}, {0, 0, 4.8f}, hit));
  ASSERT_TRUE(physics.Linecast({0, 0, 0}, {0, 0, 6}, hit));
  // The distance is in metres from the start, not a share of the 6 m segment, which would be about
  // 0.82.
  EXPECT_NEAR(hit.distance, 4.9f, 1e-3f);
  ExpectNear(hit.normal, {0, 0, -1});
  // Both ends are the same point, so the segment has no direction and finds nothing.
  EXPECT_FALSE(physics.Linecast({0, 0, 0}, {0, 0, 0}, hit));
}

TEST_F(Queries, BadArgumentsFindNothing) {
  Box("Box", {0, 0, 0}, {2, 2, 2});
  RaycastHit hit;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // A zero direction cannot be normalised, so it has to count as a miss.
  EXPECT_FALSE(physics.Raycast({0, 5, 0}, Vec3(0.f), hit));
  EXPECT_FALSE(physics.Raycast({0, 5, 0}, kDown, hit, -1.f));
  // NaN needs a check of its own: every ordered comparison with it is false, so a test such as
  // maxDistance < 0 lets it through.
  EXPECT_FALSE(physics.Raycast({0, 5, 0}, kDown, hit, nan));
  EXPECT_TRUE(physics.OverlapSphere({0, 0, 0}, nan).empty());
  EXPECT_TRUE(physics.OverlapSphere({0, 0, 0}, -1.f).empty());
  // Zero is a valid radius, unlike the negative one above: it asks which colliders contain the
  // point.
  EXPECT_EQ(physics.OverlapSphere({0, 0, 0}, 0.f).size(), 1u) << "a point inside the box";
}

TEST_F(Queries, SphereOverlapSeesTriggersAndControllersInCreationOrder) {
  Box("Trigger", {1, 0, 0}, {1, 1, 1}, true);
  Box("Crate", {-1, 0, 0}, {1, 1, 1});
  Controller("Walker", {0, -1, 1});
  Sphere("Ball", {0, 0, -1}, 0.5f);
  // This box and the next one lie right at the query's centre, so they would appear in every list
  // below if disabled colliders or inactive objects were counted.
  Box("Off", {0, 0, 0}, {1, 1, 1}).SetEnabled(false);
  Box("Asleep", {0, 0, 0}, {1, 1, 1}).Object().SetActive(false);
  Box("Far", {10, 0, 0}, {1, 1, 1});

  auto names = [](const std::vector<Collider*>& colliders) {
    std::vector<std::string> out;
    for (const Collider* c : colliders) out.push_back(c->Object().Name());
    return out;
  };
  // Without a trigger argument, an overlap includes triggers. The names follow the order in which
  // the colliders were made, not their distance from the centre.
  EXPECT_EQ(names(physics.OverlapSphere(Vec3(0.f), 1.f)),
            (std::vector<std::string>{"Trigger", "Crate", "Walker", "Ball"}));
  EXPECT_EQ(names(physics.OverlapSphere(Vec3(0.f), 1.f, QueryTriggerInteraction::Ignore)),
            (std::vector<std::string>{"Crate", "Walker", "Ball"}));
  // The boxes and the ball begin 0.5 m from the centre, so a radius of 0.4 reaches none of them.
  EXPECT_EQ(names(physics.OverlapSphere(Vec3(0.f), 0.4f)), (std::vector<std::string>{}));
  // Moved this frame: the query brings the transform in first.
  world.Find("Far")->GetTransform().SetPosition({0, 0, 0});
  EXPECT_EQ(names(physics.OverlapSphere(Vec3(0.f), 0.4f)), (std::vector<std::string>{"Far"}));
}

// Each shape's nearest surface lies `gap` from the sphere's centre: a sphere
// a little larger touches it, one a little smaller does not.
struct OverlapCase {
  const char* name;
  std::function<void(PhysicsTest&)> build;
  Vec3 center;
  float gap;
};

// Each case must leave exactly one collider near the centre, because the test checks the number
// found and not which one it is.
class SphereOverlapAgainstShapes : public PhysicsTest, public ::testing::WithParamInterface<OverlapCase> {};

TEST_P(SphereOverlapAgainstShapes, TouchesAtTheShapesSurfaceAndNotBefore) {
  const OverlapCase& c = GetParam();
  c.build(*this);
  Steps(1);
  // The 2 cm either way pins the surface down to a narrow band while leaving room for rounding and
  // contact tolerance.
  EXPECT_EQ(physics.OverlapSphere(c.center, c.gap + 0.02f).size(), 1u) << c.name;
  EXPECT_TRUE(physics.OverlapSphere(c.center, c.gap - 0.02f).empty()) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, SphereOverlapAgainstShapes,
    ::testing::Values(OverlapCase{"box corner, turned",
                                  [](PhysicsTest& fx) {
                                    // The turned box has an edge at x = 1.414, so the gap from x =
                                    // 3 is 1.586 m. Without the turn it would be 2 m.
                                    fx.Box("Box", {0, 0, 0}, {2, 2, 2}).GetTransform().SetEulerAngles({0, 45, 0});
                                  },
                                  {3, 0, 0},
                                  3.f - std::sqrt(2.f)},
                      OverlapCase{"scaled sphere",
                                  [](PhysicsTest& fx) {
                                    // The scaled radius is 1 m, which leaves 3 - 1 = 2 m.
                                    fx.Sphere("Sphere", {0, 0, 0}, 0.5f).GetTransform().SetLocalScale(Vec3(2.f));
                                  },
                                  {0, 3, 0},
                                  2.f},
                      OverlapCase{"lying capsule, beyond its end",
                                  [](PhysicsTest& fx) {
                                    auto& capsule = fx.Object("Capsule", {0, 0, 0}).AddComponent<CapsuleCollider>();
                                    capsule.direction = 0;  // along x: 2 m end to end, radius 0.5
                                  },
                                  {3, 0, 0},
                                  2.f},
                      OverlapCase{
                          "terrain, from above", [](PhysicsTest& fx) { fx.FlatTerrain(); }, {1.3f, 1.5f, -2.1f}, 1.5f},
                      OverlapCase{"scaled mesh",
                                  [](PhysicsTest& fx) {
                                    // Scaling z by one half brings the terrain's edge in to z =
                                    // 10. From (0, 1, 10.5) the nearest point is 0.5 m back and 1
                                    // m down, so the gap is sqrt(1.25) = 1.118 m. It would be 1 m,
                                    // straight down, if the scale were ignored.
                                    fx.FlatTerrain().GetTransform().SetLocalScale({1.f, 1.f, 0.5f});
                                  },
                                  {0, 1.f, 10.5f},
                                  std::sqrt(1.f + 0.25f)},
                      OverlapCase{"collider on a dynamic body's child",
                                  [](PhysicsTest& fx) {
                                    SceneObject& crate = fx.Object("Crate", {0, 0, 0});
                                    auto& body = crate.AddComponent<Rigidbody>();
                                    // A step runs before the query, and with gravity on the crate
                                    // would already have begun to fall away from the height the
                                    // gap is based on.
                                    body.useGravity = false;
                                    SceneObject& lid = fx.world.CreateObject("Lid", &crate.GetTransform());
                                    lid.GetTransform().SetLocalPosition({0, 1, 0});
                                    // The lid's centre is 1 m above the body and its radius is
                                    // 0.5, so its top is at y = 1.5, which is 1.5 m below the
                                    // query's centre.
                                    lid.AddComponent<SphereCollider>().radius = 0.5f;
                                  },
                                  {0, 3, 0},
                                  1.5f}),
    [](const auto& test) {
      // The names must still differ after the replacement, since GoogleTest rejects duplicates
      // within a suite. Two names that differ only in punctuation would clash.
      std::string name = test.param.name;
      for (char& ch : name) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
      return name;
    });

TEST_F(Queries, SyncsBringInOnlyTheCollidersThatMoved) {
  FlatTerrain();
  for (int i = 0; i < 40; ++i) Box("Rock", {static_cast<float>(i), 0.5f, 5}, {1, 1, 1});
  SphereCollider& carrier = Sphere("Carrier", {0, 1, 0}, 0.3f, true);
  Kinematic(carrier.Object());
  SceneObject& blade = world.CreateObject("Blade", &carrier.GetTransform());
  blade.AddComponent<BoxCollider>().isTrigger = true;
  // These steps take in the new colliders' first poses, so that the counts below show later
  // movement only.
  Steps(2);
  uint64_t synced = physics.PosesSynced();
  Steps(3);
  EXPECT_EQ(physics.PosesSynced() - synced, 0u) << "nothing moved";

  carrier.GetTransform().SetPosition({0.5f, 1, 0});
  // The blade has now moved twice, once through its parent and once by itself, but must be counted
  // once.
  blade.GetTransform().SetLocalPosition({0, 0, 0.2f});  // and again below it, before the sync
  synced = physics.PosesSynced();
  // The query itself triggers the sync. The blade surrounds the centre and the carrier's ball, 0.2
  // m away with a radius of 0.3, touches the sphere too; both are triggers.
  EXPECT_EQ(physics.OverlapSphere({0.5f, 1, 0.2f}, 0.1f).size(), 2u);
  EXPECT_EQ(physics.PosesSynced() - synced, 2u) << "the carrier and the blade below it, not the 40 rocks";
}

TEST_F(Queries, LayersSelectWhatRaysAndOverlapsSee) {
  FlatTerrain().layer = "Terrain";
  Box("Crate", {0, 0.5f, 0}, {1, 1, 1});
  Steps(1);
  // A mask names the layers a query may see, so the complement of one bit means everything but the
  // terrain.
  const uint32_t notTerrain = ~PhysicsWorld::LayerBit("Terrain");
  EXPECT_NE(PhysicsWorld::LayerBit("Terrain"), PhysicsWorld::LayerBit("Default"));
  EXPECT_EQ(PhysicsWorld::LayerBit("Terrain"), PhysicsWorld::LayerBit("Terrain"));
  // The sphere reaches down to y = -0.1, so it touches the terrain as well as the crate around it.
  EXPECT_EQ(physics.OverlapSphere({0, 0.5f, 0}, 0.6f).size(), 2u);
  ASSERT_EQ(physics.OverlapSphere({0, 0.5f, 0}, 0.6f, QueryTriggerInteraction::Collide, nullptr, notTerrain).size(),
            1u);
  RaycastHit hit;
  // At x = 3 the ray passes beside the crate and has only terrain below it, which the mask hides.
  EXPECT_FALSE(physics.Raycast({3, 2, 0}, kDown, hit, 10.f, QueryTriggerInteraction::Ignore, nullptr, notTerrain));
  EXPECT_TRUE(physics.Raycast({0, 2, 0}, kDown, hit, 10.f, QueryTriggerInteraction::Ignore, nullptr, notTerrain));
  EXPECT_EQ(hit.collider->Object().Name(), "Crate");

  world.Find("Crate")->GetComponent<BoxCollider>()->layer = "Terrain";  // taken up at the next step
  Steps(1);
  EXPECT_TRUE(physics.OverlapSphere({0, 0.5f, 0}, 0.6f, QueryTriggerInteraction::Collide, nullptr, notTerrain).empty());
}

TEST_F(Queries, FacadeUsesTheCurrentWorld) {
  Box("Ground", {0, -0.5f, 0}, {10, 1, 10});
  RaycastHit hit;
  // The static calls take no world, so the ground built through the fixture is found only if they
  // reach the fixture's world.
  ASSERT_TRUE(Physics::Raycast({0, 2, 0}, kDown, hit));
  EXPECT_NEAR(hit.distance, 2.f, 1e-3f);
  EXPECT_TRUE(Physics::Linecast({0, 2, 0}, {0, -2, 0}));
  EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 0.1f).size(), 1u);
  ExpectNear(Physics::Gravity(), {0, -9.81f, 0});
}

TEST_F(Queries, ResizedAndRescaledCollidersAreRebuilt) {
  auto& box = Box("Box", {0, 0, 0}, {1, 1, 1});
  RaycastHit hit;
  ASSERT_TRUE(physics.Raycast({0, 5, 0}, kDown, hit));
  EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
  // Four times the height puts the top at y = 2, so the distance falls from 4.5 to 3 m.
  box.GetTransform().SetLocalScale({1, 4, 1});  // taken up by the next query
  ASSERT_TRUE(physics.Raycast({0, 5, 0}, kDown, hit));
  EXPECT_NEAR(hit.distance, 3.f, 1e-3f);
  // The scale of 4 still applies: 0.5 * 4 = 2 m of height, with the top at y = 1 and a distance of
  // 4 m.
  box.size = {1, 0.5f, 1};  // field changes are taken up at the next step
  Steps(1);
  ASSERT_TRUE(physics.Raycast({0, 5, 0}, kDown, hit));
  EXPECT_NEAR(hit.distance, 4.f, 1e-3f);
}

TEST_F(Queries, BrokenMeshColliderLogsOnceAndCollidesWithNothing) {
  auto mesh = std::make_shared<Mesh>();
  mesh->positions = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};
  // Index 7 points past the three positions. Reading it would run outside the array, so the whole
  // mesh has to be refused.
  mesh->indices = {0, 1, 7};
  LogCapture log;
  Terrain(mesh, "Broken");
  // Two steps show that the message is not repeated on each step.
  Steps(2);
  EXPECT_EQ(log.Count("MeshCollider on Broken has a mesh whose indices leave its positions"), 1);
  RaycastHit hit;
  // With valid indices, this ray would pass through the triangle.
  EXPECT_FALSE(physics.Raycast({0.2f, 1, 0.2f}, kDown, hit));
}

TEST_F(Queries, DebugShapesListEveryColliderWithItsPose) {
  Box("Box", {1, 2, 3}, {2, 2, 2}, true);
  Controller("Walker", {0, 0, 0});
  // No step has run yet, so the listing must already include colliders that were only just
  // created.
  const auto shapes = physics.DebugShapes();
  ASSERT_EQ(shapes.size(), 2u);
  EXPECT_EQ(shapes[0].shape.kind, ColliderShape::Kind::Box);
  EXPECT_TRUE(shapes[0].isTrigger);
  ExpectNear(Vec3(shapes[0].pose[3]), {1, 2, 3});
  EXPECT_TRUE(shapes[1].isController);
  // Column 3 of the pose is its translation. The walker's object stands at y = 0 but its shape is
  // centred 1 m higher, so a controller's position is at its feet.
  ExpectNear(Vec3(shapes[1].pose[3]), {0, 1, 0});
}

}  // namespace
}  // namespace prowl::test
