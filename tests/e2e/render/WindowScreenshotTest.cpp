// Opens the game window on the render showcase scene under Xvfb, takes a
// screenshot after some frames and checks the picture: not blank, sky at the
// top, terrain at the bottom, each spider's skin where the camera projects
// it, and no GL error in the log. Once with OpenGL 3.3 core, once with ES 3.0.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "../WindowShot.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/scene/AssetRegistry.h"
#include "platform/scene/SceneManager.h"
#include "support/TempFolder.h"

namespace prowl {
namespace {

namespace fs = std::filesystem;

class WindowScreenshot : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override { folder = tempFolder.Path(); }

  // Runs the game in a 1280x720 window on an X server of its own, with the
  // GL flavour of the test's parameter.
  e2e::WindowShot RunGame() const {
    return e2e::RunInWindow("/usr/bin/env",
                            {std::string("PROWL_GL=") + GetParam(), PROWL_EXECUTABLE, "--scene", "RenderTest",
                             "--frames", "40", "--dt", "0.015625", "--data-dir", (folder / "data").string()},
                            folder / "shot.png");
  }

  TempFolder tempFolder{"prowl-window"};
  fs::path folder;
};

// Where each spider's body is on the screen, from the scene's own camera.
std::vector<std::pair<std::string, Vec2>> ProjectedSpiders() {
  AssetRegistry assets(fs::path(PROWL_SOURCE_DIR) / "content");
  std::vector<std::pair<std::string, Vec2>> found;
  {
    World world;
    world.Provide(assets);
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
  return found;
}

TEST_P(WindowScreenshot, ShowsSkyTerrainAndTheSpidersWhereTheCameraProjectsThem) {
  const e2e::WindowShot shot = RunGame();
  ASSERT_TRUE(shot.error.empty()) << shot.error;
  EXPECT_EQ(shot.process.err.find("GL error"), std::string::npos) << shot.process.err;
  ASSERT_EQ(shot.picture.width, 1280);
  ASSERT_EQ(shot.picture.height, 720);

  // Not blank: plenty of different colours.
  EXPECT_GT(shot.DistinctColours(7), 200);

  // Sky: blue above, lighter toward the horizon.
  const e2e::Rgb zenith = shot.At(640, 4);
  EXPECT_GT(zenith.b, zenith.r + 30) << zenith.r << "," << zenith.g << "," << zenith.b;
  EXPECT_GT(zenith.b, 150);
  // Terrain: lit green grass in the foreground.
  const e2e::Rgb ground = shot.At(640, 690);
  EXPECT_GT(ground.g, ground.r + 20) << ground.r << "," << ground.g << "," << ground.b;
  EXPECT_GT(ground.g, ground.b + 20);

  const auto spiders = ProjectedSpiders();
  ASSERT_EQ(spiders.size(), 3u);
  const auto isYellow = [](e2e::Rgb c) { return c.r > 140 && c.g > 120 && c.b < 90; };        // striped skin
  const auto isRed = [](e2e::Rgb c) { return c.r > 120 && c.r > 2 * c.g && c.r > 2 * c.b; };  // red noise skin
  const auto isDark = [](e2e::Rgb c) { return c.r + c.g + c.b < 200; };                       // brown spotted skin
  const auto& [left, leftAt] = spiders[0];
  const auto& [middle, middleAt] = spiders[1];
  const auto& [right, rightAt] = spiders[2];
  // Pixels in a box around a point that pass a test.
  const auto countNear = [&shot](Vec2 at, int half, const std::function<bool(e2e::Rgb)>& test) {
    const int x = static_cast<int>(at.x);
    const int y = static_cast<int>(at.y);
    return shot.Count(x - half, y - half, x + half, y + half, test);
  };
  EXPECT_GT(countNear(leftAt, 60, isYellow), 40) << left;
  EXPECT_GT(countNear(rightAt, 60, isRed), 40) << right;
  EXPECT_GT(countNear(middleAt, 50, isDark), 40) << middle;
  // And no red spider where the striped one stands.
  EXPECT_LT(countNear(leftAt, 30, isRed), 10) << left;
}

INSTANTIATE_TEST_SUITE_P(Apis, WindowScreenshot, ::testing::Values("core", "es"));

TEST(WindowWithoutDisplay, SaysSoAndSuggestsHeadless) {
  const TempFolder temp("prowl-no-display");
  const fs::path err = temp / "err.txt";
  const std::string command = std::string("env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 ") + PROWL_EXECUTABLE +
                              " --scene RenderTest --frames 1 2> " + err.string() + " > /dev/null";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 4);
  std::ifstream in(err);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("no display available"), std::string::npos) << text;
  EXPECT_NE(text.find("--headless"), std::string::npos) << text;
}

}  // namespace
}  // namespace prowl
