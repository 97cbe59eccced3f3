// The spider walks across the Jungle terrain under a scripted input in the
// game window (Xvfb, Mesa llvmpipe); the screenshot of the last frame shows
// it from behind: its body where the run's own camera projects it, in the
// middle of the picture, with the camera behind and above it. The same run's
// scene dump gives the positions.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "WindowShot.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "support/TempFolder.h"

namespace prowl::e2e {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

const Json& Object(const Json& dump, const std::string& path) {
  for (const Json& object : dump["objects"]) {
    if (object["path"] == path) return object;
  }
  ADD_FAILURE() << "no object " << path;
  static const Json none = Json::object();
  return none;
}

Vec3 Vector(const Json& value) { return {value[0].get<float>(), value[1].get<float>(), value[2].get<float>()}; }

TEST(JungleWindow, TheScreenshotShowsTheWalkingSpiderFromBehind) {
  const TempFolder temp("prowl-jungle-window");
  const fs::path folder = temp.Path();
  const WindowShot shot =
      RunInWindow(PROWL_BINARY,
                  {"--scene", "Jungle", "--seconds", "5", "--dt", "0.015625", "--input", PROWL_JUNGLE_TIMELINE,
                   "--data-dir", (folder / "data").string(), "--dump", "scene"},
                  folder / "shot.png");
  ASSERT_TRUE(shot.error.empty()) << shot.error;
  EXPECT_EQ(shot.process.err.find("GL error"), std::string::npos) << shot.process.err;
  const Json dump = Json::parse(shot.process.out, nullptr, false);
  ASSERT_FALSE(dump.is_discarded()) << shot.process.out;
  ASSERT_EQ(shot.picture.width, 1280);
  ASSERT_EQ(shot.picture.height, 720);

  // It went some way across the terrain from the den at (0, 10).
  const Json& spider = Object(dump, "Spider");
  const Vec3 feet = Vector(spider["position"]);
  EXPECT_GT(std::hypot(feet.x, feet.z - 10.f), 3.f);

  // The camera is behind the spider (against its heading) and above it.
  World world;
  SceneObject& body = world.CreateObject("Body");
  body.GetTransform().SetEulerAngles(Vector(spider["rotation"]));
  const Vec3 heading = body.GetTransform().Forward();
  const Json& cameraObject = Object(dump, "Main Camera");
  const Vec3 eye = Vector(cameraObject["position"]);
  Vec3 back = feet - eye;
  back.y = 0.f;
  EXPECT_GT(glm::dot(glm::normalize(back), glm::normalize(Vec3(heading.x, 0.f, heading.z))), 0.9f);
  EXPECT_GT(eye.y, feet.y + 0.4f);

  // The body is where that camera projects it, in the middle of the picture.
  SceneObject& view = world.CreateObject("View");
  view.GetTransform().SetPosition(eye);
  view.GetTransform().SetEulerAngles(Vector(cameraObject["rotation"]));
  Camera& camera = view.AddComponent<Camera>();
  for (const Json& component : cameraObject["components"]) {
    if (component["type"] == "Camera") camera.fieldOfView = component["fields"]["fieldOfView"].get<float>();
  }
  const Vec3 screen = camera.WorldToScreenPoint(feet + Vec3(0.f, 0.3f, 0.f));
  ASSERT_GT(screen.z, 0.f);
  const int x = static_cast<int>(screen.x * shot.picture.width / camera.PixelWidth());
  const int y = static_cast<int>((camera.PixelHeight() - screen.y) * shot.picture.height / camera.PixelHeight());
  EXPECT_NEAR(x, 640, 160);
  EXPECT_GT(y, 300);
  EXPECT_LT(y, 620);
  // The skin is dark brown; the jungle floor below it is green.
  const auto isSkin = [](Rgb c) { return c.r >= c.g && c.g >= c.b && c.r + c.g + c.b < 300; };
  const auto isGround = [](Rgb c) { return c.g > c.r + 10 && c.g > c.b + 10; };
  EXPECT_GT(shot.Count(x - 40, y - 40, x + 40, y + 40, isSkin), 300) << "at " << x << ", " << y;
  EXPECT_GT(shot.Count(x - 60, y + 90, x + 60, y + 210, isGround), 2000);
}

}  // namespace
}  // namespace prowl::e2e
