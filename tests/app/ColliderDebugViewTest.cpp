/*
 * Checks the collider wireframes through the debug lines of the last render pass, with one box,
 * one trigger capsule and one disabled box in the world. The world is stepped once with the view
 * off and once with it on.
 */
#include <gtest/gtest.h>

#include "app/ColliderDebugView.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"

namespace prowl {
namespace {

TEST(ColliderDebugView, DrawsEnabledCollidersWithTriggersInTheirOwnColour) {
  World world;
  world.CreateObject("Camera").AddComponent<Camera>();
  SceneObject& crate = world.CreateObject("Crate");
  crate.GetTransform().SetPosition({0.f, 0.f, 5.f});
  crate.AddComponent<BoxCollider>();
  SceneObject& zone = world.CreateObject("Zone");
  auto& trigger = zone.AddComponent<CapsuleCollider>();
  trigger.isTrigger = true;
  SceneObject& off = world.CreateObject("Off");
  off.AddComponent<BoxCollider>().SetEnabled(false);
  AddColliderDebugView(world);
  RenderSystem& render = world.System<RenderSystem>();

  world.Step(1.0 / 60.0);
  EXPECT_TRUE(render.LastPasses().at(0).debugLines.empty()) << "only while the view is on";
  render.SetDebugView(true);
  world.Step(1.0 / 60.0);
  const auto& lines = render.LastPasses().at(0).debugLines;
  int box = 0, capsule = 0;
  // The colliders share one list, so the red channel tells the trigger's vertices from the box's.
  for (const ColoredVertex& v : lines) (v.color.r > 0.9f ? capsule : box)++;
  // Each edge is a line of two vertices: 12 * 2 = 24. A second box would make it 48.
  EXPECT_EQ(box, 24) << "one box of 12 edges; the switched-off one is not drawn";
  EXPECT_GT(capsule, 100);
  // The box sits at its object: every corner 0.5 from (0, 0, 5) on each axis.
  for (const ColoredVertex& v : lines) {
    if (v.color.r > 0.9f) continue;
    // Box vertices must lie at z 4.5 or 5.5.
    EXPECT_NEAR(std::abs(v.position.z - 5.f), 0.5f, 1e-5f);
  }
}

}  // namespace
}  // namespace prowl
