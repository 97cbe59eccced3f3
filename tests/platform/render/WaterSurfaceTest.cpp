/*
 * Checks the water sheet through what the render system recorded for the last step. The fixture
 * makes a null renderer the active backend, then sets up a camera and a lake; tests add a sloping
 * bed where they need one, step the world once and inspect the blended batch. They cover how the
 * sheet is placed and drawn, and how its colours depend on the depth to the bed.
 */
#include <gtest/gtest.h>

#include "platform/core/Screen.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRecipes.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/WaterSurface.h"

namespace prowl {
namespace {

class Water : public ::testing::Test {
 protected:
  void SetUp() override {
    Screen::SetPixelSize(1280, 720);
    RenderBackend::SetActive(&backend);
    SceneObject& eye = world.CreateObject("Main Camera");
    eye.GetTransform().SetPosition({0, 6, -20});
    eye.GetTransform().SetEulerAngles({15, 0, 0});
    eye.AddComponent<Camera>();
    SceneObject& lake = world.CreateObject("Lake");
    lake.GetTransform().SetPosition({0, -1, 0});
    water = &lake.AddComponent<WaterSurface>();
    // The sheet spans x from -10 to 10 and z from -5 to 5. A resolution of 4 means four cells a
    // side, so 5 * 5 = 25 vertices.
    water->size = Vec2(20.f, 10.f);
    water->resolution = 4;
  }
  // The active backend is a global pointer to a fixture member, so it must be cleared before the
  // fixture is destroyed.
  void TearDown() override { RenderBackend::SetActive(nullptr); }

  // A bed sloping from 0.2 m below the surface at x = -10 to 5 m below at x = 10.
  MeshRenderer& Bed() {
    auto ramp = std::make_shared<Mesh>();
    ramp->positions = {{-10, -1.2f, -5}, {10, -6, -5}, {10, -6, 5}, {-10, -1.2f, 5}};
    ramp->normals.assign(4, Vec3(0, 1, 0));
    // Both triangles are wound so that their faces point up. The object stays at the origin, so
    // mesh heights are world heights.
    ramp->indices = {0, 2, 1, 0, 3, 2};
    SceneObject& object = world.CreateObject("Bed");
    auto& bed = object.AddComponent<MeshRenderer>();
    bed.mesh = AssetRef<Mesh>(ramp);
    return bed;
  }
  const DrawBatch& WaterBatch() {
    const RenderPass& pass = world.System<RenderSystem>().LastPasses().back();
    // An ASSERT cannot be used in a function that returns a value, so this check only records the
    // failure.
    EXPECT_EQ(pass.blended.size(), 1u);
    return pass.blended.front();
  }

  NullRenderer backend;
  World world;
  WaterSurface* water = nullptr;
};

TEST_F(Water, ItIsABlendedSheetAtItsObjectsHeightDrawnAfterTheOpaqueGround) {
  Bed();
  world.Step(1.0 / 64.0);
  const RenderPass& pass = world.System<RenderSystem>().LastPasses().back();
  ASSERT_EQ(pass.opaque.size(), 1u);  // the bed
  const DrawBatch& sheet = WaterBatch();
  EXPECT_TRUE(sheet.material->IsBlended());
  EXPECT_EQ(sheet.material->shading, Shading::Water);
  EXPECT_FLOAT_EQ(water->Height(), -1.f);
  // The height is in the instance matrix, while the vertices below stay at local y 0.
  EXPECT_FLOAT_EQ(sheet.instances[0].model[3].y, -1.f);
  EXPECT_EQ(sheet.mesh->positions.size(), 25u);
  for (const Vec3& p : sheet.mesh->positions) EXPECT_FLOAT_EQ(p.y, 0.f);
  // No shadow of its own: water is not a caster.
  world.System<RenderSystem>().SetQuality("low");
  EXPECT_TRUE(world.System<RenderSystem>().LastPasses().back().shadows.empty());
}

TEST_F(Water, ColourAndOpacityFollowTheDepthOverTheBed) {
  water->ground = Ref<MeshRenderer>(&Bed());
  world.Step(1.0 / 64.0);
  const Mesh& sheet = *WaterBatch().mesh;
  // Columns of the 5x5 grid from x = -10 (0.2 m deep) to x = 10 (5 m deep).
  const Color shore = sheet.colors[0], middle = sheet.colors[2], deep = sheet.colors[4];
  EXPECT_LT(shore.a, middle.a);
  EXPECT_LT(middle.a, deep.a);
  EXPECT_GT(shore.g, deep.g);
  EXPECT_GT(deep.a, 0.8f);  // 5 m of water: most of the way to deepColor
  EXPECT_NEAR(shore.a, water->shallowColor.a, 0.1f);
}

TEST_F(Water, WithoutABedItIsDeepEverywhere) {
  world.Step(1.0 / 64.0);
  for (const Color& c : WaterBatch().mesh->colors) EXPECT_NEAR(c.a, water->deepColor.a, 0.02f);
}

}  // namespace
}  // namespace prowl
