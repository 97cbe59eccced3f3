/*
 * Steps small worlds and reads back what the render system prepared for the frame: batches,
 * culling, pass order, lighting, debug lines and the state dump. A NullRenderer stands in as the
 * active backend, so the passes can be checked without a window. The usual path is to create
 * objects, step the world once, then look at the screen pass; changes made after a step show only
 * after the next one. The fixture supplies a camera and one shared mesh and material.
 */
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRecipes.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderSystem.h"

namespace prowl {
namespace {

// A power of two, so the step is exact in binary and adding frames up brings no rounding.
constexpr double kFrame = 1.0 / 64.0;

// A world with one camera at (0, 2, -10) looking along +z, and no light or render settings. Tests
// that need those create them, which lets the defaults be checked as well.
class RenderScene : public ::testing::Test {
 protected:
  void SetUp() override {
    Screen::SetPixelSize(1280, 720);
    RenderBackend::SetActive(&backend);
    rock = std::make_shared<Mesh>(MakeBox({1, 1, 1}));
    stone = std::make_shared<Material>();
    stone->color = Color(0.5f, 0.5f, 0.5f, 1.f);
    SceneObject& cameraObject = world.CreateObject("Main Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.GetTransform().SetPosition({0, 2, -10});
    camera = &cameraObject.AddComponent<Camera>();
  }
  // The active backend is a global pointer to a member of this fixture, so it has to be cleared
  // before the fixture is destroyed.
  void TearDown() override { RenderBackend::SetActive(nullptr); }

  // Props share the fixture's mesh and material unless a mesh is passed in, which is what lets
  // them fall into one batch.
  MeshRenderer& Prop(const Vec3& position, std::shared_ptr<Mesh> mesh = nullptr) {
    SceneObject& object = world.CreateObject("Rock");
    object.GetTransform().SetPosition(position);
    auto& renderer = object.AddComponent<MeshRenderer>();
    renderer.mesh = AssetRef<Mesh>(mesh ? mesh : rock);
    renderer.material = AssetRef<Material>(stone);
    return renderer;
  }
  // Finds the pass without a target texture, which is the one for the screen. The reference points
  // into the system's list for the last frame, so fetch it again after each step.
  const RenderPass& ScreenPass() {
    const auto& passes = world.System<RenderSystem>().LastPasses();
    for (const RenderPass& pass : passes) {
      if (!pass.target) return pass;
    }
    ADD_FAILURE() << "no screen pass";
    return passes.front();
  }

  // Declared before the world, so it is still alive while the world is torn down.
  NullRenderer backend;
  World world;
  Camera* camera = nullptr;
  std::shared_ptr<Mesh> rock;
  std::shared_ptr<Material> stone;
};

TEST_F(RenderScene, RepeatedPropsShareOneInstancedDrawAndOffscreenOnesAreCulled) {
  // Four rows of five, x from -2 to 2 and z from 5 to 8, all in front of the camera.
  for (int i = 0; i < 20; ++i) Prop({static_cast<float>(i % 5) - 2.f, 0.f, 5.f + static_cast<float>(i / 5)});
  Prop({0, 0, -30});  // behind the camera
  Prop({0, 0, 5}, std::make_shared<Mesh>(MakeEllipsoid(Vec3(0.5f), 8, 4)));
  world.Step(kFrame);
  const RenderPass& pass = ScreenPass();
  ASSERT_EQ(pass.opaque.size(), 2u);
  EXPECT_EQ(pass.opaque[0].instances.size(), 20u);
  EXPECT_EQ(pass.opaque[1].instances.size(), 1u);
  const FrameStats& stats = world.System<RenderSystem>().LastFrameStats();
  EXPECT_EQ(stats.drawCalls, 3);  // sky + two batches
  // One triangle for the sky, 20 boxes of 12 and an ellipsoid of 48: 289 in all. The culled box
  // adds nothing.
  EXPECT_EQ(stats.triangles, 1 + 20 * 12 + 48);
  EXPECT_EQ(stats.culled, 1);
  ASSERT_EQ(backend.LastFrame().size(), 1u);
  EXPECT_EQ(backend.LastFrame()[0].drawCalls, 3);
}

// GetMaterial gives a renderer a material of its own to change, while SharedMaterial still points
// to the common one. Recolouring through the first must leave the other renderers alone, and it
// costs a batch until the shared material is put back.
TEST_F(RenderScene, OwnMaterialCopiesLeaveTheSharedOneAlone) {
  MeshRenderer& a = Prop({0, 0, 5});
  MeshRenderer& b = Prop({1, 0, 5});
  a.GetMaterial().color = Color(1, 0, 0, 1);
  EXPECT_EQ(stone->color, Color(0.5f, 0.5f, 0.5f, 1.f));
  EXPECT_EQ(b.SharedMaterial().Get(), stone.get());
  // A copy of the recoloured object makes its own copy on demand, not sharing a's.
  SceneObject& copy = world.Instantiate(a.Object());
  auto* copied = copy.GetComponent<MeshRenderer>();
  copied->GetMaterial().color = Color(0, 0, 1, 1);
  // Still red after the copy was painted blue, so the two do not share one material.
  EXPECT_EQ(a.GetMaterial().color, Color(1, 0, 0, 1));
  world.Step(kFrame);
  EXPECT_EQ(ScreenPass().opaque.size(), 3u) << "each own material is its own batch";
  // Putting a shared material back (a dead body's skin) joins the batch again.
  a.SetSharedMaterial(AssetRef<Material>(stone));
  copied->SetSharedMaterial(AssetRef<Material>(stone));
  world.Step(kFrame);
  EXPECT_EQ(ScreenPass().opaque.size(), 1u);
}

TEST_F(RenderScene, BlendedMaterialsDrawBackToFrontAfterOpaqueOnes) {
  auto glass = std::make_shared<Material>();
  glass->renderMode = RenderMode::Transparent;
  // Created out of order on purpose, so that neither creation order nor its reverse passes. From
  // the camera at z = -10 the distances are 16, 30 and 20.
  for (float z : {6.f, 20.f, 10.f}) Prop({0, 0, z}).material = AssetRef<Material>(glass);
  world.Step(kFrame);
  const RenderPass& pass = ScreenPass();
  // Same mesh and same material, yet three batches: the drawing order matters more here than
  // saving draw calls.
  ASSERT_EQ(pass.blended.size(), 3u);
  EXPECT_TRUE(pass.opaque.empty());
  // Column 3 of the model matrix holds the translation, so this is the prop's world z.
  EXPECT_FLOAT_EQ(pass.blended[0].instances[0].model[3].z, 20.f);
  EXPECT_FLOAT_EQ(pass.blended[2].instances[0].model[3].z, 6.f);
}

TEST_F(RenderScene, AnImageOfASwitchedOffCameraGoesBlank) {
  auto map = Texture::CreateRenderTarget(128, 128);
  SceneObject& mapObject = world.CreateObject("MinimapCamera");
  mapObject.GetTransform().SetPosition({0, 40, 0});
  mapObject.GetTransform().SetEulerAngles({90, 0, 0});
  auto& mapCamera = mapObject.AddComponent<Camera>();
  mapCamera.orthographic = true;
  mapCamera.targetTexture = AssetRef<Texture>(map);
  // Depth alone would put this camera early, so the order checked below has to come from the
  // target and not from the depth.
  camera->depth = -5.f;  // screen cameras still come after target cameras
  world.Step(kFrame);
  const auto& passes = world.System<RenderSystem>().LastPasses();
  ASSERT_EQ(passes.size(), 2u);
  EXPECT_EQ(passes[0].target, map);
  // The size comes from the texture, not from the 1280 x 720 screen.
  EXPECT_EQ(passes[0].pixelWidth, 128);
  EXPECT_TRUE(map->HasContent());
  // With its camera off nothing redraws the image, and the old picture must not stay visible.
  mapObject.SetActive(false);
  world.Step(kFrame);
  EXPECT_FALSE(map->HasContent());
  EXPECT_EQ(world.System<RenderSystem>().LastPasses().size(), 1u);
  mapObject.SetActive(true);
  world.Step(kFrame);
  EXPECT_TRUE(map->HasContent());

  // A plain picture is no place to draw: that camera is skipped, with one log line.
  LogCapture log;
  // Made with the plain constructor and not by CreateRenderTarget, so it cannot be drawn into.
  mapCamera.targetTexture = AssetRef<Texture>(std::make_shared<Texture>(8, 8));
  world.StepFrames(3, kFrame);
  EXPECT_EQ(world.System<RenderSystem>().LastPasses().size(), 1u);
  EXPECT_EQ(log.Count("is not a render target"), 1);
}

TEST_F(RenderScene, RenderSettingsAndTheMainLightAreSceneStateInPassesAndDumps) {
  world.Step(kFrame);
  EXPECT_FALSE(ScreenPass().lighting.fog);
  EXPECT_FALSE(ScreenPass().lighting.hasLight);
  // Reading the state does not create a settings object; the dump reports null until something
  // asks for the current one.
  EXPECT_TRUE(world.System<RenderSystem>().DumpState()["renderSettings"]["object"].is_null());

  SceneObject& sun = world.CreateObject("Sun");
  sun.GetTransform().SetEulerAngles({50, 30, 0});
  auto& light = sun.AddComponent<Light>();
  light.color = Color(1.f, 0.5f, 0.25f, 1.f);
  light.intensity = 2.f;
  // Under water: fog on, blue, denser; the light dims.
  RenderSettings& settings = RenderSettings::Current(world);
  // The first call to Current creates the settings object; later calls return the same one.
  EXPECT_EQ(&RenderSettings::Current(world), &settings) << "made once";
  settings.fog = true;
  settings.fogColor = Color(0.f, 0.4f, 0.7f, 0.6f);
  settings.fogDensity = 0.04f;
  world.Step(kFrame);
  const Lighting& lit = ScreenPass().lighting;
  EXPECT_TRUE(lit.fog);
  EXPECT_FLOAT_EQ(lit.fogDensity, 0.04f);
  EXPECT_EQ(lit.fogColor, Color(0.f, 0.4f, 0.7f, 0.6f));
  ASSERT_TRUE(lit.hasLight);
  // Colour times intensity: (1, 0.5, 0.25) x 2 = (2, 1, 0.5). Alpha is not scaled.
  EXPECT_EQ(lit.lightColor, Color(2.f, 1.f, 0.5f, 1.f));
  EXPECT_NEAR(glm::length(lit.lightDirection - sun.GetTransform().Forward()), 0.f, 1e-5f);
  EXPECT_EQ(backend.LastFrame()[0].lighting.fogDensity, 0.04f);

  const Json dump = world.System<RenderSystem>().DumpState();
  EXPECT_EQ(dump["renderSettings"]["fog"], true);
  EXPECT_FLOAT_EQ(dump["renderSettings"]["fogDensity"].get<float>(), 0.04f);
  EXPECT_EQ(dump["renderSettings"]["object"], "RenderSettings");
  EXPECT_EQ(dump["mainLight"]["object"], "Sun");
  EXPECT_FLOAT_EQ(dump["mainLight"]["intensity"].get<float>(), 2.f);
  EXPECT_EQ(dump["cameras"][0]["tag"], "MainCamera");
  EXPECT_EQ(dump["lastFrame"]["passes"], 1);

  // A scene change removes the settings with the scene.
  world.RemoveSceneObjects();
  // Find returns null where Current would create a new object. The settings and light references
  // from above must not be used after the removal.
  EXPECT_EQ(RenderSettings::Find(world), nullptr);
}

// With several settings objects the oldest enabled one counts. Switching it off hands over to the
// next, and switching it on again takes the place back.
TEST_F(RenderScene, TheFirstCreatedEnabledSettingsCountWithoutScanningTheWorld) {
  auto settings = [&](const char* name, float density) -> RenderSettings& {
    auto& added = world.CreateObject(name).AddComponent<RenderSettings>();
    added.fog = true;
    added.fogDensity = density;
    return added;
  };
  RenderSettings& first = settings("First", 0.01f);
  RenderSettings& second = settings("Second", 0.02f);
  world.Step(kFrame);
  EXPECT_FLOAT_EQ(ScreenPass().lighting.fogDensity, 0.01f);
  first.SetEnabled(false);
  world.Step(kFrame);
  EXPECT_FLOAT_EQ(ScreenPass().lighting.fogDensity, 0.02f);
  EXPECT_EQ(RenderSettings::Find(world), &second);
  first.SetEnabled(true);
  // Read after the last Find and just before the frames, so the difference covers the frames and
  // nothing else.
  const uint64_t scans = world.ComponentScans();
  world.StepFrames(3, kFrame);
  EXPECT_FLOAT_EQ(ScreenPass().lighting.fogDensity, 0.01f) << "enabled again, the older one counts again";
  EXPECT_EQ(world.ComponentScans(), scans) << "a frame searched the world's components";
}

TEST_F(RenderScene, DebugViewDrawsProvidedShapesOnlyWhileOn) {
  RenderSystem& system = world.System<RenderSystem>();
  // The id is needed later to take the provider out again.
  const int id = system.AddDebugProvider([](DebugLines& lines) {
    lines.Box({0, 0, 5}, Vec3(1), IdentityQuat(), Color());
  });
  world.Step(kFrame);
  EXPECT_TRUE(ScreenPass().debugLines.empty());
  system.SetDebugView(true);
  world.Step(kFrame);
  // Lines are stored as pairs of end points: 12 x 2 = 24.
  EXPECT_EQ(ScreenPass().debugLines.size(), 24u);  // 12 edges
  // The sky and the lines; the scene has no props.
  EXPECT_EQ(system.LastFrameStats().drawCalls, 2);
  system.RemoveDebugProvider(id);
  // The debug view is still on here, so the empty list comes from the removed provider.
  world.Step(kFrame);
  EXPECT_TRUE(ScreenPass().debugLines.empty());
}

}  // namespace
}  // namespace prowl
