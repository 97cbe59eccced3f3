// What the level's HUD shows at a glance: the run toggle's state on its
// button and key hint, and the sprint's stamina gauge.

#include <gtest/gtest.h>

#include "missions/RunToggleDisplay.h"
#include "missions/StaminaGauge.h"
#include "movement/PlayerInputControllerC.h"
#include "movement/PlayerRunMode.h"
#include "platform/core/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace prowl::test {
namespace {

constexpr double kFrame = 1.0 / 64.0;

TEST(HudFeedback, TheRunToggleShowsItsStateOnTheButtonAndTheKeyHint) {
  World world;
  SceneObject& button = world.CreateObject("RunButton");
  Image& image = button.AddComponent<Image>();
  Text& label = world.CreateObject("Label", &button.GetTransform()).AddComponent<Text>();
  Text& hint = world.CreateObject("KeyHint", &button.GetTransform()).AddComponent<Text>();
  auto& display = button.AddComponent<RunToggleDisplay>();
  display.buttonLabel = Ref<Text>(&label);
  display.buttonImage = Ref<Image>(&image);
  display.keyHint = Ref<Text>(&hint);
  for (const bool running : {true, false, true}) {
    PlayerRunMode::Of(world).isRunning = running;
    world.Step(kFrame);
    EXPECT_EQ(label.text, running ? "RUN ON" : "RUN OFF");
    EXPECT_EQ(hint.text, running ? "R  run: on" : "R  run: off");
    EXPECT_EQ(image.outlineWidth, running ? display.onOutlineWidth : display.offOutlineWidth);
  }
}

// Shown while sprinting or while the stamina is below full, filled by the
// stamina's share; hidden again once full. Without a player it stays hidden.
TEST(HudFeedback, TheStaminaGaugeShowsWhileSprintingAndRecovering) {
  World world;
  SceneObject& hud = world.CreateObject("Hud");
  SceneObject& gaugeObject = world.CreateObject("Gauge", &hud.GetTransform());
  Image& fill = gaugeObject.AddComponent<Image>();
  auto& gauge = hud.AddComponent<StaminaGauge>();
  gauge.gauge = Ref<SceneObject>(&gaugeObject);
  gauge.fill = Ref<Image>(&fill);
  world.Step(kFrame);
  EXPECT_FALSE(gaugeObject.ActiveSelf()) << "no player";

  auto& player = world.CreateObject("Spider").AddComponent<PlayerInputControllerC>();
  player.SetEnabled(false);  // its state is set by hand here
  struct Case {
    bool sprint;
    float stamina;
    bool shown;
    float fill;
  };
  for (const Case c : {Case{false, 100.f, false, 1.f}, Case{true, 100.f, true, 1.f}, Case{true, 60.f, true, 0.6f},
                       Case{false, 25.f, true, 0.25f}, Case{false, 100.f, false, 1.f}}) {
    player.sprint = c.sprint;
    player.stamina = c.stamina;
    world.Step(kFrame);
    EXPECT_EQ(gaugeObject.ActiveSelf(), c.shown) << c.sprint << " " << c.stamina;
    EXPECT_FLOAT_EQ(static_cast<float>(fill.fillAmount), c.fill) << c.sprint << " " << c.stamina;
  }
}

}  // namespace
}  // namespace prowl::test
