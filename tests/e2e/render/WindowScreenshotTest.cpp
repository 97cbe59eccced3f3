// Opens the game window on the render showcase scene under Xvfb, takes a
// screenshot after some frames and checks the picture: not blank, sky at the
// top, terrain at the bottom, each spider's skin where the camera projects
// it, and no GL error in the log. Once with OpenGL 3.3 core, once with ES 3.0.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "platform/core/World.h"
#include "platform/net/Picture.h"
#include "platform/render/Camera.h"
#include "platform/scene/AssetRegistry.h"
#include "platform/scene/SceneManager.h"

namespace prowl {
namespace {

namespace fs = std::filesystem;

struct Rgb {
  int r, g, b;
};

class WindowScreenshot : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    folder = fs::temp_directory_path() / ("prowl-window-" + std::string(GetParam()));
    fs::remove_all(folder);
    fs::create_directories(folder);
  }
  void TearDown() override { fs::remove_all(folder); }

  // Runs the game in a 1280x720 window; the exit status.
  int RunGame(const std::string& environment) {
    const std::string command = environment + " xvfb-run -a -s \"-screen 0 1280x720x24\" " + PROWL_EXECUTABLE +
                                " --scene RenderTest --frames 40 --dt 0.015625 --screenshot " +
                                (folder / "shot.png").string() + " --data-dir " + (folder / "data").string() + " > " +
                                (folder / "out.txt").string() + " 2> " + (folder / "err.txt").string();
    return std::system(command.c_str());
  }
  std::string Read(const std::string& name) {
    std::ifstream in(folder / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  Rgb At(int x, int y) const {
    const unsigned char* p = &shot.rgba[(static_cast<size_t>(y) * shot.width + x) * 4];
    return {p[0], p[1], p[2]};
  }
  // Pixels in a box around (x, y) (top-left origin) that pass the test.
  template <class Test>
  int CountNear(int x, int y, int half, Test test) const {
    int count = 0;
    for (int yy = std::max(0, y - half); yy < std::min(shot.height, y + half); ++yy) {
      for (int xx = std::max(0, x - half); xx < std::min(shot.width, x + half); ++xx) count += test(At(xx, yy));
    }
    return count;
  }

  fs::path folder;
  Picture shot;
};

// Where each spider's body is on the screen, from the scene's own camera.
std::vector<std::pair<std::string, Vec2>> ProjectedSpiders() {
  AssetRegistry assets(fs::path(PROWL_SOURCE_DIR) / "content");
  AssetRegistry::SetInstance(&assets);
  std::vector<std::pair<std::string, Vec2>> found;
  {
    World world;
    ContentError error;
    EXPECT_TRUE(SceneManager::Of(world).LoadNow("RenderTest", error)) << error.Message();
    Camera* camera = Camera::Main(world);
    EXPECT_NE(camera, nullptr);
    for (const char* name : {"SpiderLeft", "SpiderMiddle", "SpiderRight"}) {
      SceneObject* spider = world.Find(name);
      EXPECT_NE(spider, nullptr) << name;
      if (!camera || !spider) continue;
      const Vec3 screen = camera->WorldToScreenPoint(spider->GetTransform().Position() + Vec3(0.f, 0.5f, 0.f));
      EXPECT_GT(screen.z, 0.f);
      found.emplace_back(name, Vec2(screen.x, static_cast<float>(camera->PixelHeight()) - screen.y));
    }
  }
  AssetRegistry::SetInstance(nullptr);
  return found;
}

TEST_P(WindowScreenshot, ShowsSkyTerrainAndTheSpidersWhereTheCameraProjectsThem) {
  const std::string environment = std::string("PROWL_GL=") + GetParam();
  ASSERT_EQ(RunGame(environment), 0) << Read("err.txt");
  const std::string log = Read("err.txt");
  EXPECT_EQ(log.find("GL error"), std::string::npos) << log;
  const std::string bytes = Read("shot.png");
  PictureDecode decoded = DecodePicture(bytes.data(), bytes.size());
  ASSERT_TRUE(decoded.picture) << decoded.error;
  shot = std::move(*decoded.picture);
  ASSERT_EQ(shot.width, 1280);
  ASSERT_EQ(shot.height, 720);

  // Not blank: plenty of different colours.
  std::set<int> colours;
  for (int y = 0; y < shot.height; y += 7) {
    for (int x = 0; x < shot.width; x += 7) {
      const Rgb c = At(x, y);
      colours.insert((c.r / 8) << 10 | (c.g / 8) << 5 | (c.b / 8));
    }
  }
  EXPECT_GT(colours.size(), 200u);

  // Sky: blue above, lighter toward the horizon.
  const Rgb zenith = At(640, 4);
  EXPECT_GT(zenith.b, zenith.r + 30) << zenith.r << "," << zenith.g << "," << zenith.b;
  EXPECT_GT(zenith.b, 150);
  // Terrain: lit green grass in the foreground.
  const Rgb ground = At(640, 690);
  EXPECT_GT(ground.g, ground.r + 20) << ground.r << "," << ground.g << "," << ground.b;
  EXPECT_GT(ground.g, ground.b + 20);

  const auto spiders = ProjectedSpiders();
  ASSERT_EQ(spiders.size(), 3u);
  const auto isYellow = [](Rgb c) { return c.r > 140 && c.g > 120 && c.b < 90; };        // striped skin
  const auto isRed = [](Rgb c) { return c.r > 120 && c.r > 2 * c.g && c.r > 2 * c.b; };  // red noise skin
  const auto isDark = [](Rgb c) { return c.r + c.g + c.b < 200; };                        // brown spotted skin
  const auto& [left, leftAt] = spiders[0];
  const auto& [middle, middleAt] = spiders[1];
  const auto& [right, rightAt] = spiders[2];
  EXPECT_GT(CountNear(static_cast<int>(leftAt.x), static_cast<int>(leftAt.y), 60, isYellow), 40) << left;
  EXPECT_GT(CountNear(static_cast<int>(rightAt.x), static_cast<int>(rightAt.y), 60, isRed), 40) << right;
  EXPECT_GT(CountNear(static_cast<int>(middleAt.x), static_cast<int>(middleAt.y), 50, isDark), 40) << middle;
  // And no red spider where the striped one stands.
  EXPECT_LT(CountNear(static_cast<int>(leftAt.x), static_cast<int>(leftAt.y), 30, isRed), 10) << left;
}

INSTANTIATE_TEST_SUITE_P(Apis, WindowScreenshot, ::testing::Values("core", "es"));

TEST(WindowWithoutDisplay, SaysSoAndSuggestsHeadless) {
  const fs::path err = fs::temp_directory_path() / "prowl-no-display.txt";
  const std::string command = std::string("env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 ") + PROWL_EXECUTABLE +
                              " --scene RenderTest --frames 1 2> " + err.string() + " > /dev/null";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 4);
  std::ifstream in(err);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("no display available"), std::string::npos) << text;
  EXPECT_NE(text.find("--headless"), std::string::npos) << text;
  fs::remove(err);
}

}  // namespace
}  // namespace prowl
