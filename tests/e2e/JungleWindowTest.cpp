// The spider walks across the Jungle terrain under a scripted input in the
// game window (Xvfb, Mesa llvmpipe); the screenshot of the last frame shows
// it from behind: its body where the run's own camera projects it, in the
// middle of the picture, with the camera behind and above it and clear of
// the ground. The same run's scene dump gives the positions.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "platform/core/World.h"
#include "platform/net/Picture.h"
#include "platform/render/Camera.h"

namespace prowl {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

struct Rgb {
  int r, g, b;
};

class JungleWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = fs::temp_directory_path() / "prowl-jungle-window";
    fs::remove_all(folder);
    fs::create_directories(folder);
  }
  void TearDown() override { fs::remove_all(folder); }

  int RunGame() {
    const std::string command = std::string("xvfb-run -a -s \"-screen 0 1280x720x24\" ") + PROWL_BINARY +
                                " --scene Jungle --seconds 5 --dt 0.015625 --input " + PROWL_JUNGLE_TIMELINE +
                                " --screenshot " + (folder / "shot.png").string() + " --data-dir " +
                                (folder / "data").string() + " --dump scene > " + (folder / "out.txt").string() +
                                " 2> " + (folder / "err.txt").string();
    return std::system(command.c_str());
  }
  std::string Read(const std::string& name) const {
    std::ifstream in(folder / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  const Json& Object(const std::string& path) const {
    for (const Json& object : dump["objects"]) {
      if (object["path"] == path) return object;
    }
    ADD_FAILURE() << "no object " << path;
    static const Json none = Json::object();
    return none;
  }
  static Vec3 Vector(const Json& value) { return {value[0].get<float>(), value[1].get<float>(), value[2].get<float>()}; }
  Rgb At(int x, int y) const {
    const unsigned char* p = &shot.rgba[(static_cast<size_t>(y) * shot.width + x) * 4];
    return {p[0], p[1], p[2]};
  }
  template <class Test>
  int CountNear(int x, int y, int half, Test test) const {
    int count = 0;
    for (int yy = std::max(0, y - half); yy < std::min(shot.height, y + half); ++yy) {
      for (int xx = std::max(0, x - half); xx < std::min(shot.width, x + half); ++xx) count += test(At(xx, yy));
    }
    return count;
  }

  fs::path folder;
  Json dump;
  Picture shot;
};

TEST_F(JungleWindow, TheScreenshotShowsTheWalkingSpiderFromBehind) {
  ASSERT_EQ(RunGame(), 0) << Read("err.txt");
  const std::string log = Read("err.txt");
  EXPECT_EQ(log.find("GL error"), std::string::npos) << log;
  dump = Json::parse(Read("out.txt"), nullptr, false);
  ASSERT_FALSE(dump.is_discarded()) << Read("out.txt");
  const std::string bytes = Read("shot.png");
  PictureDecode decoded = DecodePicture(bytes.data(), bytes.size());
  ASSERT_TRUE(decoded.picture) << decoded.error;
  shot = std::move(*decoded.picture);
  ASSERT_EQ(shot.width, 1280);
  ASSERT_EQ(shot.height, 720);

  // It went some way across the terrain from the den at (0, 10).
  const Json& spider = Object("Spider");
  const Vec3 feet = Vector(spider["position"]);
  EXPECT_GT(std::hypot(feet.x, feet.z - 10.f), 3.f);

  // The camera is behind the spider (against its heading) and above it.
  World world;
  SceneObject& body = world.CreateObject("Body");
  body.GetTransform().SetEulerAngles(Vector(spider["rotation"]));
  const Vec3 heading = body.GetTransform().Forward();
  const Json& cameraObject = Object("Main Camera");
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
  const int x = static_cast<int>(screen.x * shot.width / camera.PixelWidth());
  const int y = static_cast<int>((camera.PixelHeight() - screen.y) * shot.height / camera.PixelHeight());
  EXPECT_NEAR(x, 640, 160);
  EXPECT_GT(y, 300);
  EXPECT_LT(y, 620);
  // The skin is dark brown; the jungle floor around it is green.
  const auto isSkin = [](Rgb c) { return c.r >= c.g && c.g >= c.b && c.r + c.g + c.b < 300; };
  const auto isGround = [](Rgb c) { return c.g > c.r + 10 && c.g > c.b + 10; };
  EXPECT_GT(CountNear(x, y, 40, isSkin), 300) << "at " << x << ", " << y;
  EXPECT_GT(CountNear(x, y + 150, 60, isGround), 2000);
}

}  // namespace
}  // namespace prowl
