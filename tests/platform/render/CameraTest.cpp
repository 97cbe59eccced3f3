#include <gtest/gtest.h>

#include "platform/core/Screen.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"

namespace prowl {
namespace {

void ExpectNear(const Vec3& a, const Vec3& b, float tolerance = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

class CameraProjection : public ::testing::Test {
 protected:
  void SetUp() override { Screen::SetPixelSize(1280, 720); }
  void TearDown() override { Screen::SetPixelSize(1280, 720); }
  Camera& MakeCamera(const Vec3& position, const Vec3& euler) {
    SceneObject& object = world.CreateObject("Camera");
    object.GetTransform().SetPosition(position);
    object.GetTransform().SetEulerAngles(euler);
    return object.AddComponent<Camera>();
  }
  World world;
};

TEST_F(CameraProjection, PerspectivePointsInFrontLandOnTheScreenInLogicalPixels) {
  Camera& camera = MakeCamera({0, 0, 0}, {0, 0, 0});
  const float half = std::tan(glm::radians(30.f)) * 10.f;  // half height of the view 10 m ahead
  struct Case {
    Vec3 world;
    Vec3 screen;
  } cases[] = {
      {{0, 0, 10}, {640, 360, 10}},
      {{0, half, 10}, {640, 720, 10}},                      // top edge: origin bottom left, y up
      {{-half * 16.f / 9.f, -half, 10}, {0, 0, 10}},        // bottom-left corner
      {{half * 16.f / 9.f * 0.5f, 0, 10}, {960, 360, 10}},  // +x is to the right
  };
  for (const Case& c : cases) ExpectNear(camera.WorldToScreenPoint(c.world), c.screen);
  // Behind the camera: negative depth (interface code skips such points).
  EXPECT_LT(camera.WorldToScreenPoint({0, 0, -5}).z, 0.f);
  EXPECT_NEAR(camera.WorldToScreenPoint({3, 1, -5}).z, -5.f, 1e-4f);
  // Viewport points are the same place in 0..1.
  ExpectNear(camera.WorldToViewportPoint({0, half, 10}), {0.5f, 1.f, 10.f});
}

TEST_F(CameraProjection, TurnedCamerasAndWiderWindows) {
  // Yaw 90 looks along +x; its right is -z.
  Camera& camera = MakeCamera({5, 2, 0}, {0, 90, 0});
  ExpectNear(camera.WorldToScreenPoint({15, 2, 0}), {640, 360, 10});
  EXPECT_GT(camera.WorldToScreenPoint({15, 2, -1}).x, 640.f);
  // Pitch down 30: a point straight ahead and down is centred.
  Camera& pitched = MakeCamera({0, 10, 0}, {30, 0, 0});
  const Vec3 ahead = Vec3(0, 10, 0) + EulerToQuat({30, 0, 0}) * Vec3(0, 0, 8);
  ExpectNear(pitched.WorldToScreenPoint(ahead), {640, 360, 8});

  // A 2400x1080 window is 1600x720 logical pixels: same height, more width.
  Screen::SetPixelSize(2400, 1080);
  EXPECT_EQ(Screen::Width(), 1600);
  EXPECT_EQ(Screen::Height(), 720);
  EXPECT_FLOAT_EQ(Screen::Scale(), 1.5f);
  ExpectNear(camera.WorldToScreenPoint({15, 2, 0}), {800, 360, 10});
  Screen::SetPixelSize(1920, 1080);
  EXPECT_EQ(Screen::Width(), 1280);
  EXPECT_EQ(Screen::Height(), 720);
}

TEST_F(CameraProjection, OrthographicMapCameraIntoItsTexture) {
  // A minimap camera 30 m up looking straight down at a 256x256 target.
  Camera& map = MakeCamera({10, 30, 10}, {90, 0, 0});
  map.orthographic = true;
  map.orthographicSize = 20.f;
  map.targetTexture = AssetRef<Texture>(Texture::CreateRenderTarget(256, 256));
  ExpectNear(map.WorldToScreenPoint({10, 0, 10}), {128, 128, 30});
  ExpectNear(map.WorldToScreenPoint({30, 0, 10}), {256, 128, 30});  // +x to the right
  ExpectNear(map.WorldToScreenPoint({10, 5, 30}), {128, 256, 25});  // +z up the map
  const Ray ray = map.ScreenPointToRay({0, 0, 0});
  ExpectNear(ray.direction, {0, -1, 0});
  ExpectNear(ray.origin, {-10, 30 - map.nearClipPlane, -10});
}

TEST_F(CameraProjection, RaysRunThroughTheProjectedPoints) {
  Camera& camera = MakeCamera({1, 2, 3}, {20, 40, 0});
  const Ray centre = camera.ViewportPointToRay({0.5f, 0.5f, 0});
  ExpectNear(centre.direction, camera.GetTransform().Forward());
  ExpectNear(centre.origin, Vec3(1, 2, 3) + camera.GetTransform().Forward() * camera.nearClipPlane);
  for (const Vec3& target : {Vec3(4, 0, 12), Vec3(-3, 1, 9), Vec3(10, -2, 5)}) {
    const Vec3 screen = camera.WorldToScreenPoint(target);
    ASSERT_GT(screen.z, 0.f);
    const Ray ray = camera.ScreenPointToRay(screen);
    const Vec3 toTarget = target - ray.origin;
    ExpectNear(glm::normalize(toTarget), ray.direction);
    ExpectNear(camera.ScreenToWorldPoint(screen), target);
  }
  // Degenerate settings never produce NaN.
  camera.fieldOfView = 0.f;
  camera.nearClipPlane = -1.f;
  camera.farClipPlane = std::nanf("");
  const Vec3 p = camera.WorldToScreenPoint({0, 0, 50});
  EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
  const Mat4 projection = camera.ProjectionMatrix();
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(std::isfinite(projection[i][i]));
}

TEST_F(CameraProjection, MainIsTheFirstEnabledCameraTaggedMainCamera) {
  EXPECT_EQ(Camera::Main(world), nullptr);
  Camera& untagged = MakeCamera({0, 0, 0}, {0, 0, 0});
  Camera& first = MakeCamera({0, 0, 0}, {0, 0, 0});
  Camera& second = MakeCamera({0, 0, 0}, {0, 0, 0});
  first.Object().SetTag("MainCamera");
  second.Object().SetTag("MainCamera");
  EXPECT_EQ(Camera::Main(world), &first);
  EXPECT_EQ(Camera::Main(), &first);
  first.SetEnabled(false);
  EXPECT_EQ(Camera::Main(world), &second);
  second.Object().SetActive(false);
  EXPECT_EQ(Camera::Main(world), nullptr);
  (void)untagged;
}

}  // namespace
}  // namespace prowl
