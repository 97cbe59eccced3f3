// The interface showcase (InterfaceLab) in a window under Xvfb, played by an
// input timeline with a mouse and fingers: a click on an immediate-mode
// button, typing into a widget text field and an immediate-mode one, the
// on-screen stick dragged, the on-screen Jump button held, a tap on the
// button that plays a sound. The scene dump
// says what the game read; the screenshot shows the widgets, the touch layout
// and the immediate-mode window where they belong, in their colours.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "SceneDump.h"
#include "WindowShot.h"
#include "support/TempFolder.h"

namespace prowl::e2e {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

const Json* FindComponent(const Json& scene, const std::string& path, const std::string& type) {
  const Json* object = FindObject(scene, path);
  return object ? e2e::FindComponent(*object, type) : nullptr;
}

bool Near(Rgb c, Rgb expected, int tolerance = 10) {
  return std::abs(c.r - expected.r) <= tolerance && std::abs(c.g - expected.g) <= tolerance &&
         std::abs(c.b - expected.b) <= tolerance;
}

class InterfaceLab : public ::testing::Test {
 protected:
  void SetUp() override { folder = tempFolder.Path(); }

  TempFolder tempFolder{"prowl-interface-lab"};
  fs::path folder;
};

TEST_F(InterfaceLab, ScriptedMouseAndFingerDriveWidgetsTheTouchLayoutAndTheWindow) {
  const WindowShot shot =
      RunInWindow(PROWL_BINARY,
                  {"--scene", "InterfaceLab", "--dt", "0.015625", "--frames", "40", "--input",
                   PROWL_INTERFACE_LAB_TIMELINE, "--data-dir", (folder / "data").string(), "--dump", "scene"},
                  folder / "shot.png");
  ASSERT_TRUE(shot.error.empty()) << shot.error;
  EXPECT_EQ(shot.process.err.find("GL error"), std::string::npos) << shot.process.err;

  const Json scene = Json::parse(shot.process.out, nullptr, false);
  ASSERT_FALSE(scene.is_discarded()) << shot.process.out;
  const Json* monitor = FindComponent(scene, "Monitor", "InputMonitor");
  ASSERT_TRUE(monitor);
  const Json& read = (*monitor)["state"];
  EXPECT_EQ(read["clicks"], 1);
  EXPECT_EQ(read["text"], "typed here");
  EXPECT_EQ(read["held"], "Jump");
  EXPECT_NEAR(read["horizontal"].get<double>(), 70.0 / 110.0, 1e-4);  // 70 px right of a 110 px radius
  EXPECT_NEAR(read["vertical"].get<double>(), 70.0 / 110.0, 1e-4);
  const Json* name = FindComponent(scene, "Canvas/Menu/Name", "InputField");
  ASSERT_TRUE(name);
  EXPECT_EQ(name->at("fields")["text"], "Zoë");
  const Json* sound = FindComponent(scene, "Sounds", "AudioSource");
  ASSERT_TRUE(sound);
  EXPECT_EQ(sound->at("state")["isPlaying"], true) << "tapped 0.1 s before the end; the clip is longer";
  EXPECT_GT(sound->at("state")["effectiveGain"].get<double>(), 0.9) << "heard through the camera's listener";

  ASSERT_EQ(shot.picture.width, 1280);
  ASSERT_EQ(shot.picture.height, 720);
  EXPECT_GT(shot.DistinctColours(4), 40) << "not blank";
  const Rgb background{28, 42, 54};  // the camera's #1c2a36
  EXPECT_TRUE(Near(shot.At(300, 100), background));
  EXPECT_TRUE(Near(shot.At(640, 500), background));
  const auto white = [](Rgb c) { return c.r > 200 && c.g > 200 && c.b > 200; };

  // The menu panel: its title, the typed name, the red bar, the blue button.
  EXPECT_TRUE(Near(shot.At(450, 320), {28, 31, 39}));
  EXPECT_GT(shot.Count(500, 55, 780, 95, white), 300) << "title";
  EXPECT_GT(shot.Count(495, 125, 560, 160, white), 80) << "typed name";
  EXPECT_GT(shot.Count(490, 184, 685, 202, [](Rgb c) { return c.r > 180 && c.g < 80 && c.b < 80; }), 195 * 18 * 9 / 10)
      << "bar";
  EXPECT_GT(shot.Count(460, 230, 630, 290,
                       [&](Rgb c) {
                         return Near(c, {77, 115, 204});
                       }),
            170 * 60 * 3 / 4)
      << "Hide button";
  EXPECT_GT(shot.Count(650, 230, 820, 290,
                       [&](Rgb c) {
                         return Near(c, {51, 153, 89}, 25);
                       }),
            170 * 60 * 3 / 4)
      << "Sound button";

  // The immediate-mode window at (880, 20): dark, its labels, the grey button, the field's text.
  EXPECT_TRUE(Near(shot.At(1240, 300), {22, 22, 27}));
  EXPECT_GT(shot.Count(896, 45, 1240, 135, white), 800) << "axis, held and pointer lines";
  EXPECT_GT(shot.Count(897, 145, 1055, 187,
                       [&](Rgb c) {
                         return Near(c, {63, 63, 75});
                       }),
            158 * 42 * 3 / 4)
      << "Press me";
  EXPECT_GT(shot.Count(900, 210, 1010, 240, white), 100) << "typed text";

  // The touch layout: the stick's knob pushed up and right (inside the
  // stick), the held Jump button brighter than the Run button beside it.
  const auto knob = [](Rgb c) { return c.r > 150 && c.r < 200 && c.b > 150 && c.b < 200; };
  const int knobX = 170 + 39, knobY = 550 - 39;  // 60.5 px of travel at 0.64 each way
  EXPECT_GT(shot.Count(knobX - 25, knobY - 25, knobX + 25, knobY + 25, knob), 50 * 50 * 9 / 10);
  EXPECT_EQ(shot.Count(170 - 45, 550 + 20, 170 - 20, 550 + 45, knob), 0) << "the knob left the centre";
  const Rgb jump = shot.At(950, 660);
  const Rgb run = shot.At(950, 490);
  EXPECT_GT(jump.r + jump.g + jump.b, run.r + run.g + run.b + 120);
}

}  // namespace
}  // namespace prowl::e2e
