/*
 * Scatters copies of a template over a terrain and checks where they land, then checks that a
 * scatter whose prefab contains the scatter itself makes no copies. The copies appear as children
 * of the scattering object once the world has stepped, so each test sets up its fields first,
 * steps, and then reads the children.
 */
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/render/MeshRecipes.h"
#include "platform/render/PropScatter.h"

namespace prowl {
namespace {

TEST(PropScatter, CopiesStandOnTheGroundInsideTheAreaAndOutsideTheClearing) {
  World world;
  TerrainRecipe recipe;
  recipe.size = {60.f, 60.f};
  recipe.resolution = 12;
  recipe.height = 6.f;
  SceneObject& terrain = world.CreateObject("Terrain");
  // The terrain mesh starts at its corner, so half its size is taken off to centre the 60 x 60
  // ground on the origin. The 2 m lift shows whether the ground object's own height is counted.
  terrain.GetTransform().SetPosition({-30.f, 2.f, -30.f});
  auto& ground = terrain.AddComponent<MeshRenderer>();
  ground.mesh = AssetRef<Mesh>(std::make_shared<Mesh>(MakeTerrain(recipe)));

  SceneObject& rock = world.CreateTemplate("Rock");
  rock.AddComponent<MeshRenderer>().mesh = AssetRef<Mesh>(std::make_shared<Mesh>(MakeBox(Vec3(1.f))));

  auto scatter = [&](int seed) {
    SceneObject& field = world.CreateObject("Rocks");
    auto& props = field.AddComponent<PropScatter>();
    props.prefab = Ref<SceneObject>(rock);
    props.count = 25;
    props.area = {40.f, 40.f};
    props.clearRadius = 8.f;
    props.seed = seed;
    props.ground = Ref<MeshRenderer>(ground);
    return &field;
  };
  SceneObject* first = scatter(5);
  SceneObject* same = scatter(5);
  world.Step(1.0 / 60.0);
  // Has to hold before the loop, which asks both fields for children by index.
  ASSERT_EQ(first->GetTransform().ChildCount(), 25u);
  for (size_t i = 0; i < 25; ++i) {
    const Transform& placed = *first->GetTransform().Child(i);
    const Vec3 p = placed.Position();
    EXPECT_EQ(placed.Object().Name(), "Rock");
    EXPECT_LE(std::abs(p.x), 20.f);
    EXPECT_LE(std::abs(p.z), 20.f);
    EXPECT_GE(glm::length(Vec2(p.x, p.z)), 8.f);
    // Adding 30 turns a world position into a terrain one: a rock at x = 10 is at 40 on the
    // terrain. The surface height is used because rocks rest on the triangles, not on the smooth
    // height function.
    EXPECT_NEAR(p.y, 2.f + recipe.SurfaceHeightAt(p.x + 30.f, p.z + 30.f), 1e-3f);
    EXPECT_GE(placed.LossyScale().x, 0.8f - 1e-5f);
    EXPECT_LE(placed.LossyScale().x, 1.2f + 1e-5f);
    EXPECT_EQ(p, same->GetTransform().Child(i)->Position()) << "the seed fixes the layout";
  }
}

// A scatter copying the object that holds it (or a parent of it) would make
// copies that scatter again, without end: it is refused with one line.
TEST(PropScatter, RefusesAPrefabThatHoldsTheScatterItself) {
  for (const bool ancestor : {false, true}) {
    SCOPED_TRACE(ancestor ? "a parent" : "itself");
    World world;
    SceneObject& grove = world.CreateObject("Grove");
    SceneObject& trees = world.CreateObject("Trees", &grove.GetTransform());
    auto& props = trees.AddComponent<PropScatter>();
    props.prefab = Ref<SceneObject>(ancestor ? grove : trees);
    props.count = 3;
    LogCapture log;
    // Three frames, so that a refusal repeated each frame would show as more than one log line.
    world.StepFrames(3, 1.0 / 60.0);
    EXPECT_EQ(trees.GetTransform().ChildCount(), 0u);
    EXPECT_EQ(world.Objects().size(), 2u);
    EXPECT_EQ(log.Count("holds this scatter itself; nothing is scattered"), 1);
  }
}

}  // namespace
}  // namespace prowl
