/*
 * Checks the sun's shadow maps at two levels. The first tests call the fitting function directly
 * and check that a cascade covers its slice of the view, keeps its size as the camera turns and
 * moves in whole texels. The fixture tests then step a world with a camera and a sun, and look at
 * which cascades and casters end up in the screen pass for each quality level.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Screen.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRecipes.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/ShadowCascades.h"
#include "platform/scene/Config.h"

namespace prowl {
namespace {

// The camera of a third-person view: 4 m above the ground, pitched down.
ViewSlice SliceAt(float heading, float pitch, float nearDistance, float farDistance) {
  ViewSlice slice;
  // Reads from right to left: the view is turned first and then moved to its place, so the heading
  // does not swing the camera around the origin.
  slice.cameraToWorld =
      glm::translate(Mat4(1.f), Vec3(30.f, 4.f, -12.f)) * glm::mat4_cast(Quat(glm::radians(Vec3(pitch, heading, 0.f))));
  slice.nearDistance = nearDistance;
  slice.farDistance = farDistance;
  return slice;
}

TEST(ShadowFit, EveryCascadeHoldsItsWholeSliceOfTheViewAtEveryHeading) {
  // The direction the light travels, so y is negative and the sun itself lies along -sun.
  const Vec3 sun = glm::normalize(Vec3(0.4f, -0.8f, 0.45f));
  float firstScale = 0.f;
  for (float heading = 0.f; heading < 360.f; heading += 15.f) {
    // Two slices that meet at 12 m, like the near and far cascade of one view.
    for (const auto& [nearDistance, farDistance] : {std::pair(0.3f, 12.f), std::pair(12.f, 70.f)}) {
      const ViewSlice slice = SliceAt(heading, 20.f, nearDistance, farDistance);
      const Mat4 cascade = FitShadowCascade(slice, sun, 1024);
      Vec3 corners[8];
      SliceCorners(slice, corners);
      for (const Vec3& corner : corners) {
        const Vec4 clip = cascade * Vec4(corner, 1.f);
        // Compared without dividing by w, which stays 1 in a parallel projection. The map covers
        // -1 to 1 on each axis.
        EXPECT_LE(std::abs(clip.x), 1.f) << "heading " << heading;
        EXPECT_LE(std::abs(clip.y), 1.f) << "heading " << heading;
        EXPECT_LE(std::abs(clip.z), 1.f) << "heading " << heading;
      }
      // A caster 50 m up toward the sun from the slice's middle is still in the map.
      const Vec3 middle = (corners[0] + corners[7]) * 0.5f;
      // Only the near side is checked, since a caster between the sun and the slice can be cut off
      // there.
      EXPECT_GE((cascade * Vec4(middle - sun * 50.f, 1.f)).z, -1.f);
      // The same size at every heading: the map's texels do not swim.
      const float scale = glm::length(Vec3(cascade[0][0], cascade[1][0], cascade[2][0]));
      // The two slices differ in size, so just the near one is compared, with its first heading as
      // the reference. A scale of 0 means that none is stored yet.
      if (nearDistance < 1.f) {
        if (firstScale == 0.f) firstScale = scale;
        EXPECT_FLOAT_EQ(scale, firstScale) << "heading " << heading;
      }
    }
  }
}

TEST(ShadowFit, SmallCameraMovesShiftTheMapByWholeTexels) {
  const Vec3 sun = glm::normalize(Vec3(0.3f, -0.7f, 0.6f));
  ViewSlice slice = SliceAt(30.f, 15.f, 0.3f, 40.f);
  const Mat4 before = FitShadowCascade(slice, sun, 1024);
  // Multiplied from the left, so the shift of 1.3 and 2.1 cm is along the world axes and not the
  // camera's own.
  slice.cameraToWorld = glm::translate(Mat4(1.f), Vec3(0.013f, 0.f, 0.021f)) * slice.cameraToWorld;
  const Mat4 after = FitShadowCascade(slice, sun, 1024);
  // A fixed world point lands on the same place within each texel.
  const Vec3 point(31.f, 0.f, 2.f);
  // Clip space is 2 units wide and the map 1024 texels, so one unit is 512 texels.
  const Vec2 a = Vec2(before * Vec4(point, 1.f)) * 512.f, b = Vec2(after * Vec4(point, 1.f)) * 512.f;
  // Subtracting the rounded value leaves the place within a texel. A jump by whole texels passes;
  // a shift by part of one, which makes shadow edges crawl, does not.
  EXPECT_NEAR(a.x - std::round(a.x), b.x - std::round(b.x), 1e-2f);
  EXPECT_NEAR(a.y - std::round(a.y), b.y - std::round(b.y), 1e-2f);
}

// A camera 3 m up looking slightly down, a slanted sun and three quality levels with 0, 1 and 2
// cascades. All props share one mesh and material, so what is missing from a caster batch was left
// out by the shadow rules and not by batching.
class SunShadows : public ::testing::Test {
 protected:
  void SetUp() override {
    Screen::SetPixelSize(1280, 720);
    RenderBackend::SetActive(&backend);
    std::string error;
    ASSERT_TRUE(config.Set("render.quality", Json::parse(R"({"levels": [{"name": "low"},
        {"name": "medium", "shadowCascades": 1, "blobShadows": false},
        {"name": "high", "shadowCascades": 2, "shadowDistance": 60, "blobShadows": false}]})"),
                           error));
    world.Provide(config);
    SceneObject& cameraObject = world.CreateObject("Main Camera");
    cameraObject.GetTransform().SetPosition({0, 3, -8});
    cameraObject.GetTransform().SetEulerAngles({15, 0, 0});
    cameraObject.AddComponent<Camera>();
    SceneObject& sun = world.CreateObject("Sun");
    sun.GetTransform().SetEulerAngles({50, -30, 0});
    sun.AddComponent<Light>();
    box = std::make_shared<Mesh>(MakeBox({1, 1, 1}));
    stone = std::make_shared<Material>();
  }
  // The backend is a member, so the global pointer to it must not outlast the test.
  void TearDown() override { RenderBackend::SetActive(nullptr); }

  MeshRenderer& Prop(const char* name, const Vec3& position, const Vec3& scale = Vec3(1.f)) {
    SceneObject& object = world.CreateObject(name);
    object.GetTransform().SetPosition(position);
    object.GetTransform().SetLocalScale(scale);
    auto& renderer = object.AddComponent<MeshRenderer>();
    renderer.mesh = AssetRef<Mesh>(box);
    renderer.material = AssetRef<Material>(stone);
    return renderer;
  }
  // The last pass is the one for the screen, as the fixture has a single camera. Fetch it again
  // after each step.
  const RenderPass& Screen() { return world.System<RenderSystem>().LastPasses().back(); }

  NullRenderer backend;
  Config config;
  World world;
  std::shared_ptr<Mesh> box;
  std::shared_ptr<Material> stone;
};

TEST_F(SunShadows, CascadesFollowTheLevel_CastersBatchAndTheGroundOnlyReceives) {
  // One metre thick and centred at -0.5, so its top is at height 0, where the rocks stand.
  Prop("Ground", {0, -0.5f, 20}, {80, 1, 80}).castShadows = false;
  for (int i = 0; i < 6; ++i) Prop("Rock", {static_cast<float>(i) * 2.f - 5.f, 0.5f, 6.f});
  Prop("FarRock", {0, 0.5f, 300});  // far beyond the shadows' reach
  RenderSystem& render = world.System<RenderSystem>();
  // Low comes twice: the second time it follows high, and the cascades have to be gone again.
  struct Case {
    const char* level;
    size_t cascades;
  } cases[] = {{"low", 0}, {"medium", 1}, {"high", 2}, {"low", 0}};
  for (const Case& c : cases) {
    render.SetQuality(c.level);
    world.Step(1.0 / 64.0);
    const RenderPass& pass = Screen();
    ASSERT_EQ(pass.shadows.size(), c.cascades) << c.level;
    for (const ShadowCascade& cascade : pass.shadows) {
      // One batch of the six near rocks; neither the ground nor the far rock.
      ASSERT_EQ(cascade.casters.size(), 1u) << c.level;
      EXPECT_EQ(cascade.casters[0].instances.size(), 6u) << c.level;
    }
    // The sky, one batch of every box in view, one caster batch a cascade.
    EXPECT_EQ(pass.DrawCalls(), 2 + static_cast<int>(c.cascades)) << c.level;
  }
  // The last cascade ends at the level's shadow distance.
  render.SetQuality("high");
  world.Step(1.0 / 64.0);
  EXPECT_FLOAT_EQ(Screen().shadows.back().farDistance, 60.f);
  // The near cascade has to end earlier, or the two would cover the same stretch.
  EXPECT_LT(Screen().shadows.front().farDistance, 60.f);
}

TEST_F(SunShadows, NoSunOrAMapCameraMeansNoShadowMaps) {
  Prop("Rock", {0, 0.5f, 6});
  world.System<RenderSystem>().SetQuality("medium");
  SceneObject* sun = world.Find("Sun");
  sun->SetActive(false);
  world.Step(1.0 / 64.0);
  EXPECT_TRUE(Screen().shadows.empty());
  // The sun is back on, so the orthographic camera is the one reason left for having no shadow
  // maps.
  sun->SetActive(true);
  world.Find("Main Camera")->GetComponent<Camera>()->orthographic = true;
  world.Step(1.0 / 64.0);
  EXPECT_TRUE(Screen().shadows.empty());
}

}  // namespace
}  // namespace prowl
