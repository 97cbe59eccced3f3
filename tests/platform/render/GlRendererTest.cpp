// The GL renderer drawing small scenes into a 64x64 window of SDL's
// offscreen driver (Mesa llvmpipe, no display needed): what each quality
// level puts on screen, read back pixel by pixel.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <glm/glm.hpp>

#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRecipes.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Window.h"
#include "platform/scene/Config.h"

namespace prowl {
namespace {

struct Pixel {
  int r, g, b;
  int Sum() const { return r + g + b; }
};

class GlRender : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    WindowSettings settings;
    settings.width = 64;
    settings.height = 64;
    settings.vsync = false;
    std::string error;
    window = Window::Open(settings, error).release();
    if (!window) reason = error;
  }

  void SetUp() override {
    if (!window) GTEST_SKIP() << "no GL window: " << reason;
    std::string error;
    ASSERT_TRUE(config.Set("render.quality", Json::parse(R"({"levels": [{"name": "low"},
        {"name": "medium", "shadowCascades": 1, "shadowMapSize": 512, "shadowDistance": 30,
         "blobShadows": false, "terrainShading": true}]})"),
                           error));
    world.Provide(config);
    // Looking straight down on the ground from 12 m.
    SceneObject& eye = world.CreateObject("Main Camera");
    eye.GetTransform().SetPosition({0, 12, 0});
    eye.GetTransform().SetEulerAngles({90, 0, 0});
    eye.AddComponent<Camera>().clearFlags = CameraClearFlags::SolidColor;
    SceneObject& sun = world.CreateObject("Sun");
    sun.GetTransform().SetEulerAngles({90, 0, 0});  // straight down
    sun.AddComponent<Light>().color = Color(1.f, 1.f, 1.f, 1.f);
    RenderSettings::Current(world).ambientLight = Color(0.2f, 0.2f, 0.2f, 1.f);
  }

  MeshRenderer& Prop(const Vec3& position, const Vec3& size, std::shared_ptr<Material> material) {
    SceneObject& object = world.CreateObject("Prop");
    object.GetTransform().SetPosition(position);
    auto& renderer = object.AddComponent<MeshRenderer>();
    renderer.mesh = AssetRef<Mesh>(std::make_shared<Mesh>(MakeBox(size)));
    renderer.material = AssetRef<Material>(std::move(material));
    return renderer;
  }
  static std::shared_ptr<Material> Plain(const Color& color) {
    auto material = std::make_shared<Material>();
    material->color = color;
    return material;
  }

  // One frame at that level; pixels from the top left.
  void Draw(const char* level) {
    world.System<RenderSystem>().SetQuality(level);
    window->PumpEvents();
    world.Step(1.0 / 64.0);
    pixels = window->ReadPixels(width, height);
    EXPECT_EQ(window->Renderer().ErrorCount(), 0);
  }
  Pixel At(int x, int y) const {
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
    return {pixels[i], pixels[i + 1], pixels[i + 2]};
  }

  // Open until the process ends: the driver's libraries stay loaded, so
  // their own process-lifetime caches are seen (and suppressed) as theirs.
  static inline Window* window = nullptr;
  static inline std::string reason;
  Config config;
  World world;
  std::vector<uint8_t> pixels;
  int width = 0, height = 0;
};

// Seen from 12 m up, one metre of ground is 4.6 pixels; x grows to the
// right, z to the top of the picture.
int Column(float x) {
  return 32 + static_cast<int>(std::lround(x * 64.f / (2.f * 12.f * std::tan(glm::radians(30.f)))));
}

TEST_F(GlRender, ASlabShadesTheGroundBesideItOnlyAtALevelWithShadows) {
  // The sun 60 degrees up, shining toward +x: a slab 3 m up throws its
  // shadow 1.7 m to its right, half of it beside the slab as seen from above.
  world.Find("Sun")->GetTransform().SetEulerAngles({60, 90, 0});
  Prop({0, -0.5f, 0}, {40, 1, 40}, Plain(Color(0.8f, 0.8f, 0.8f, 1.f))).castShadows = false;
  Prop({-3.f, 3.f, 0}, {2.5f, 0.1f, 2.5f}, Plain(Color(0.8f, 0.8f, 0.8f, 1.f)));
  const int shaded = Column(-0.9f), open = Column(3.f);
  Draw("low");
  ASSERT_EQ(width, 64);
  const Pixel lowShaded = At(shaded, 32), lowOpen = At(open, 32);
  EXPECT_NEAR(lowShaded.Sum(), lowOpen.Sum(), 6) << "no shadow without shadow maps";
  Draw("medium");
  EXPECT_NEAR(At(open, 32).Sum(), lowOpen.Sum(), 6) << "open ground is as lit as before";
  EXPECT_LT(At(shaded, 32).Sum(), lowShaded.Sum() * 0.6) << "the slab's shadow";
  // Beyond the shadow's far edge the ground is lit again.
  EXPECT_NEAR(At(Column(0.8f), 32).Sum(), lowOpen.Sum(), 6);
}

TEST_F(GlRender, GroundTakesItsSteepColourOnSlopesAtALevelWithTerrainShading) {
  auto ground = Plain(Color(0.2f, 0.8f, 0.2f, 1.f));
  ground->terrain = true;
  ground->steepColor = Color(0.9f, 0.1f, 0.1f, 1.f);
  ground->steepFrom = 0.2f;
  ground->steepTo = 0.3f;
  Prop({-3.f, 0.f, 0}, {4, 1, 4}, ground).castShadows = false;
  // The same ground turned 50 degrees: a slope of 1 - cos 50 = 0.36.
  Prop({3.f, 0.f, 0}, {3, 1, 4}, ground).GetTransform().SetEulerAngles({0, 0, 50});
  const int flat = Column(-3.f), steep = Column(3.f);
  Draw("low");
  EXPECT_GT(At(flat, 32).g, At(flat, 32).r);
  EXPECT_GT(At(steep, 32).g, At(steep, 32).r) << "the plain look has no steep colour";
  Draw("medium");
  EXPECT_GT(At(flat, 32).g, At(flat, 32).r + 40);
  EXPECT_GT(At(steep, 32).r, At(steep, 32).g + 40);
}

}  // namespace
}  // namespace prowl
