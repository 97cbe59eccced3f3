#pragma once
// A headless world with a physics system, shapes to build small scenes, and a
// component that writes down every contact and controller hit it gets.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collision.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace prowl::test {

// Writes "TriggerEnter Other" and the like, one line a callback.
class ContactLog : public Component {
  PROWL_COMPONENT(ContactLog, Component)
 public:
  std::vector<std::string> lines;
  std::vector<Collision> collisions;
  std::vector<ControllerColliderHit> hits;
  std::function<void(Collider&)> onTriggerEnter;

  void OnTriggerEnter(Collider& other) override {
    Note("TriggerEnter", other);
    if (onTriggerEnter) onTriggerEnter(other);
  }
  void OnTriggerStay(Collider& other) override { Note("TriggerStay", other); }
  void OnTriggerExit(Collider& other) override { Note("TriggerExit", other); }
  void OnCollisionEnter(const Collision& c) override { NoteCollision("CollisionEnter", c); }
  void OnCollisionStay(const Collision& c) override { NoteCollision("CollisionStay", c); }
  void OnCollisionExit(const Collision& c) override { NoteCollision("CollisionExit", c); }
  void OnControllerColliderHit(const ControllerColliderHit& hit) override { hits.push_back(hit); }

  int Count(const std::string& line) const {
    int n = 0;
    for (const auto& l : lines) n += l == line;
    return n;
  }
  void Clear() {
    lines.clear();
    collisions.clear();
    hits.clear();
  }

 private:
  void Note(const char* what, Collider& other) { lines.push_back(std::string(what) + " " + other.Object().Name()); }
  void NoteCollision(const char* what, const Collision& c) {
    Note(what, *c.collider);
    collisions.push_back(c);
  }
};

inline void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// A square grid of `cells` x `cells` quads over [-half, half] in x and z, at
// the height the function gives.
inline std::shared_ptr<Mesh> GridMesh(float half, int cells, const std::function<float(float, float)>& height) {
  auto mesh = std::make_shared<Mesh>();
  mesh->SetName("grid");
  const float step = 2.f * half / static_cast<float>(cells);
  for (int z = 0; z <= cells; ++z) {
    for (int x = 0; x <= cells; ++x) {
      const float px = -half + step * static_cast<float>(x);
      const float pz = -half + step * static_cast<float>(z);
      mesh->positions.push_back({px, height(px, pz), pz});
    }
  }
  const auto at = [cells](int x, int z) { return static_cast<uint32_t>(z * (cells + 1) + x); };
  for (int z = 0; z < cells; ++z) {
    for (int x = 0; x < cells; ++x) {
      mesh->indices.insert(mesh->indices.end(), {at(x, z), at(x, z + 1), at(x + 1, z)});
      mesh->indices.insert(mesh->indices.end(), {at(x + 1, z), at(x, z + 1), at(x + 1, z + 1)});
    }
  }
  return mesh;
}

class PhysicsTest : public ::testing::Test {
 public:                                 // scene tables build through these
  static constexpr double kStep = 0.02;  // one fixed step a frame

  World world;
  PhysicsWorld& physics = world.System<PhysicsWorld>();

  SceneObject& Object(const std::string& name, const Vec3& position) {
    SceneObject& object = world.CreateObject(name);
    object.GetTransform().SetPosition(position);
    return object;
  }
  BoxCollider& Box(const std::string& name, const Vec3& position, const Vec3& size, bool trigger = false) {
    auto& box = Object(name, position).AddComponent<BoxCollider>();
    box.size = size;
    box.isTrigger = trigger;
    return box;
  }
  SphereCollider& Sphere(const std::string& name, const Vec3& position, float radius, bool trigger = false) {
    auto& sphere = Object(name, position).AddComponent<SphereCollider>();
    sphere.radius = radius;
    sphere.isTrigger = trigger;
    return sphere;
  }
  MeshCollider& Terrain(std::shared_ptr<Mesh> mesh, const std::string& name = "Terrain") {
    auto& collider = Object(name, Vec3(0.f)).AddComponent<MeshCollider>();
    collider.mesh = AssetRef<Mesh>(std::move(mesh));
    return collider;
  }
  MeshCollider& FlatTerrain() {
    return Terrain(GridMesh(20.f, 8, [](float, float) { return 0.f; }));
  }
  // A kinematic body moved by its transform, like a flying damage carrier.
  Rigidbody& Kinematic(SceneObject& object) {
    auto& body = object.AddComponent<Rigidbody>();
    body.isKinematic = true;
    return body;
  }
  // A controller whose capsule bottom rests `lift` above `feet`.
  CharacterController& Controller(const std::string& name, const Vec3& feet, float lift = 0.f) {
    SceneObject& object = Object(name, feet + Vec3(0.f, lift, 0.f));
    auto& controller = object.AddComponent<CharacterController>();
    controller.center = Vec3(0.f, 1.f, 0.f);  // capsule 2 m tall standing on the object's origin
    return controller;
  }
  void Steps(int count) {
    for (int i = 0; i < count; ++i) world.Step(kStep);
  }
};

}  // namespace prowl::test
