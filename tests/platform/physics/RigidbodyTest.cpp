/*
 * Runs rigid bodies through whole steps and checks where they end up and which contacts they
 * report. A test builds a scene, changes a body through its fields, forces, transform or
 * MovePosition, and then calls Steps, which is when the change takes effect. Contacts are read
 * from ContactLog components, which collect one line per callback in order of arrival. A step
 * lasts 0.02 s, and the expected positions and speeds below follow from that.
 */
#include "PhysicsFixture.h"

namespace prowl::test {
namespace {

class Bodies : public PhysicsTest {
 protected:
  // A 1 m dynamic crate dropped from 3 m above flat terrain.
  Rigidbody& DropCrate(const Vec3& at = {0.f, 3.f, 0.f}) {
    auto& box = Box("Crate", at, Vec3(1.f));
    log = &box.Object().AddComponent<ContactLog>();
    return box.Object().AddComponent<Rigidbody>();
  }
  // Null until DropCrate has run, and then the log of the crate dropped last.
  ContactLog* log = nullptr;
};

TEST_F(Bodies, DynamicBoxFallsToRestOnTheTerrainMesh) {
  FlatTerrain();
  auto& crate = DropCrate();
  // 150 steps are 3 s. Falling 2.5 m takes about 0.71 s or 36 steps, which leaves some 114 steps
  // at rest and so more than 100 Stay lines.
  Steps(150);
  const Vec3 rest = crate.GetTransform().Position();
  EXPECT_NEAR(rest.y, 0.5f, 0.02f);
  EXPECT_NEAR(rest.x, 0.f, 0.01f);
  EXPECT_LT(glm::length(crate.velocity), 0.05f);
  EXPECT_EQ(log->Count("CollisionEnter Terrain"), 1);
  EXPECT_GT(log->Count("CollisionStay Terrain"), 100);
  const Collision& first = log->collisions.front();
  ASSERT_FALSE(first.contacts.empty());
  ExpectNear(first.contacts[0].normal, {0, 1, 0}, 1e-3f);  // from the terrain toward the crate
  EXPECT_GT(first.relativeVelocity.y, 5.f);                // the ground comes up at it at about 7 m/s
  EXPECT_EQ(first.contacts[0].thisCollider, crate.GetComponent<Collider>());

  // Lifted clear: the contact ends.
  crate.GetTransform().SetPosition({0.f, 5.f, 0.f});
  // The exit is reported during a step, not by SetPosition itself.
  Steps(1);
  EXPECT_EQ(log->lines.back(), "CollisionExit Terrain");
}

TEST_F(Bodies, FrozenAxesAndGravityCanChangeAtRunTime) {
  auto& crate = DropCrate({0.f, 10.f, 0.f});
  crate.constraints = RigidbodyConstraints::FreezePositionY;
  // VelocityChange sets the speed regardless of mass: 2 m/s over 10 steps of 0.02 s gives the 0.4
  // m expected in x.
  crate.AddForce({2.f, 0.f, 0.f}, ForceMode::VelocityChange);
  Steps(10);
  EXPECT_NEAR(crate.GetTransform().Position().y, 10.f, 1e-4f);
  EXPECT_NEAR(crate.GetTransform().Position().x, 0.4f, 0.01f);
  crate.constraints = RigidbodyConstraints::None;
  crate.useGravity = false;
  // Clears the sideways speed left from the push, so that the crate is at rest when gravity comes
  // back.
  crate.velocity = Vec3(0.f);
  Steps(10);
  EXPECT_NEAR(crate.GetTransform().Position().y, 10.f, 1e-3f);
  crate.useGravity = true;
  Steps(50);  // one second of free fall from rest
  // Free fall for one second covers 4.905 m. Adding it up step by step goes a little further,
  // about 5.0 m, and the tolerance allows for that.
  EXPECT_NEAR(crate.GetTransform().Position().y, 10.f - 0.5f * 9.81f, 0.2f);
}

TEST_F(Bodies, SwitchedToKinematicItStopsFallingAndBackItFallsAgain) {
  auto& crate = DropCrate({0.f, 10.f, 0.f});
  Steps(10);
  const float before = crate.GetTransform().Position().y;
  EXPECT_LT(before, 10.f);
  crate.isKinematic = true;  // as a projectile does when it starts
  Steps(10);
  EXPECT_NEAR(crate.GetTransform().Position().y, before, 1e-4f);
  crate.isKinematic = false;
  // The second fall starts from rest: 0.2 s then gives about 0.2 m, clearly more than the 0.1 m
  // asked for.
  crate.velocity = Vec3(0.f);
  Steps(10);
  EXPECT_LT(crate.GetTransform().Position().y, before - 0.1f);
}

TEST_F(Bodies, ColliderReparentedUnderABodyMovesWithItAndReports) {
  auto& zone = Box("Zone", {5.f, 0.f, 0.f}, Vec3(1.f), true);
  auto& zoneLog = zone.Object().AddComponent<ContactLog>();
  auto& tip = Sphere("Tip", {5.f, 0.f, 0.f}, 0.2f);
  Steps(2);
  EXPECT_TRUE(zoneLog.lines.empty()) << "two static colliders do not report";
  SceneObject& holder = Object("Holder", {0.f, 0.f, 0.f});
  Kinematic(holder);
  // The holder stands at the origin, so the tip stays at x = 5 inside the zone. What changes is
  // that it now belongs to a body, and that alone makes the pair report.
  tip.GetTransform().SetParent(&holder.GetTransform());
  Steps(1);
  EXPECT_EQ(tip.AttachedRigidbody(), holder.GetComponent<Rigidbody>());
  EXPECT_EQ(zoneLog.lines, (std::vector<std::string>{"TriggerEnter Tip"}));
  // This takes the tip to x = 0, well clear of the zone, which begins at x = 4.5.
  holder.GetTransform().SetPosition({-5.f, 0.f, 0.f});
  Steps(1);
  EXPECT_EQ(zoneLog.lines.back(), "TriggerExit Tip");
}

TEST_F(Bodies, KinematicBodyFollowsMovePositionAndPushesDynamicOnes) {
  FlatTerrain();
  auto& pusher = Box("Pusher", {-2.f, 0.5f, 0.f}, Vec3(1.f));
  auto& body = Kinematic(pusher.Object());
  auto& crate = DropCrate({0.f, 0.5f, 0.f});
  for (int i = 1; i <= 50; ++i) {
    // A new target is needed before every step. Moving 0.04 m per step is 2 m/s, and the last
    // target is x = 0.
    body.MovePosition({-2.f + 0.04f * static_cast<float>(i), 0.5f, 0.f});
    Steps(1);
  }
  EXPECT_NEAR(pusher.GetTransform().Position().x, 0.f, 1e-4f);
  // The pusher's front face ends at x = 0.5, so a crate half a metre deep on each side has its
  // centre near 1.
  EXPECT_GT(crate.GetTransform().Position().x, 0.9f);
}

// A mover that went on alone for a while (its velocity not worked out then)
// pushes a crate that comes later at its own speed, not at the distance it
// covered meanwhile.
TEST_F(Bodies, AMoverAloneForAWhilePushesALaterCrateAtItsOwnSpeed) {
  FlatTerrain();
  auto& pusher = Box("Pusher", {-6.f, 0.5f, 0.f}, Vec3(1.f));
  auto& body = Kinematic(pusher.Object());
  float x = -6.f;
  auto push = [&](int steps) {
    for (int i = 0; i < steps; ++i) {
      x += 0.02f;  // 1 m/s
      body.MovePosition({x, 0.5f, 0.f});
      Steps(1);
    }
  };
  push(100);
  // The boxes are 1 m wide, so 1.05 m between centres leaves a 5 cm gap and the push begins a few
  // steps later.
  auto& crate = DropCrate({x + 1.05f, 0.5f, 0.f});
  push(30);
  EXPECT_GT(crate.GetTransform().Position().x, x + 0.9f) << "pushed along";
  // If the 2 m covered alone counted as one step's movement, the pusher's speed would come out at
  // 100 m/s and the crate would be flung away.
  EXPECT_LT(glm::length(crate.velocity), 2.f);
}

TEST_F(Bodies, ChildColliderMovesWithTheDynamicBody) {
  FlatTerrain();
  SceneObject& cart = Object("Cart", {0.f, 2.f, 0.f});
  auto& body = cart.AddComponent<Rigidbody>();
  // The wheel is created after the body, so the body has to pick up a collider that appears below
  // it later.
  SceneObject& wheel = world.CreateObject("Wheel", &cart.GetTransform());
  wheel.GetTransform().SetLocalPosition({0.f, -0.5f, 0.f});
  wheel.AddComponent<SphereCollider>().radius = 0.5f;
  auto& cartLog = cart.AddComponent<ContactLog>();
  Steps(100);
  // The wheel's centre hangs 0.5 m below the cart and its radius is 0.5, so the cart comes to rest
  // 1 m above the ground.
  EXPECT_NEAR(cart.GetTransform().Position().y, 1.f, 0.02f);
  EXPECT_EQ(cart.GetComponentInChildren<SphereCollider>()->AttachedRigidbody(), &body);
  EXPECT_EQ(cartLog.Count("CollisionEnter Terrain"), 1);  // the body's owner hears its child's contact
}

}  // namespace
}  // namespace prowl::test
