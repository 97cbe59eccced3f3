// The loading scene, the loading overlay and the mission-panel toggle on
// small worlds built in code.

#include <gtest/gtest.h>

#include <set>

#include "FrontendWorld.h"
#include "frontend/loading.h"
#include "frontend/loadingPanel.h"
#include "frontend/questOpenClose.h"
#include "platform/animation/Animator.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"

namespace prowl::test {
namespace {

// Fixture for the loading screen. A test calls Build, steps the world and reads the results back
// through tipsPanel, tip and bar, which point at the objects of the latest Build and go stale once
// the scene's objects are removed.
class LoadingScene : public FrontendWorld {
 protected:
  // The loading scene's objects; they wake when this returns.
  loading& Build(std::vector<std::string> tips) {
    // The batch holds back waking, so the component does not start before its panel, text, bar and
    // tips are assigned below.
    World::LifecycleBatch batch(world);
    SceneObject& canvas = world.CreateObject("Canvas");
    tipsPanel = &Panel("Tips", canvas, false);
    tip = &Panel("Tip", *tipsPanel).AddComponent<Text>();
    bar = &Panel("Bar", canvas).AddComponent<Image>();
    // An empty bar at the start lets the fill test count frames from zero.
    bar->fillAmount = 0.f;
    loading& screen = world.CreateObject("Loader").AddComponent<loading>();
    screen.tipsPnl = tipsPanel;
    screen.tipsTextField = tip;
    screen.LoadingBar = bar;
    screen.Tips = std::move(tips);
    return screen;
  }
  void StepSeconds(double seconds) { world.StepSeconds(seconds, kFrame); }

  SceneObject* tipsPanel = nullptr;
  Text* tip = nullptr;
  Image* bar = nullptr;
};

TEST_F(LoadingScene, TheStoredMissionChoosesTheLevelAfterOneSecond) {
  struct Case {
    int mission;
    const char* level;
  };
  // Outside the 22 missions of the table the index reads as mission 0, as the level reads it.
  const Case cases[] = {{0, "Jungle"},  {5, "Jungle"},  {16, "Jungle"}, {20, "Jungle"}, {6, "Desert"},
                        {15, "Desert"}, {21, "Desert"}, {-1, "Jungle"}, {22, "Jungle"}};
  for (const Case& c : cases) {
    // The index has to be in the store before Build, because the loading component takes its
    // mission from there.
    store.SetInt(stored::kCurrentQuest, c.mission);
    // The case before left a level scene active. The step after the request completes the change,
    // so Build's objects belong to the new loading scene.
    SceneManager::Of(world).LoadScene("Loading");
    world.Step(kFrame);
    // Capturing starts before Build so that a message logged while the component wakes is caught
    // too.
    LogCapture log;
    loading& screen = Build({"Eat to heal"});
    // 0.96875 s is 62/64 s, still short of the full second. The 3/64 s stepped below brings the
    // total to 1.015625 s, just past it.
    StepSeconds(0.96875);
    ASSERT_EQ(ActiveScene(), "Loading") << "mission " << c.mission << " loads before its second";
    const bool outside = c.mission < 0 || c.mission >= 22;
    EXPECT_EQ(screen.questNo, outside ? 0 : c.mission);
    // The message is checked in both directions: -1 and 22 must log it, and a valid index such as
    // 21 must not.
    EXPECT_EQ(log.Contains("outside"), outside) << c.mission;
    StepSeconds(0.046875);
    EXPECT_EQ(ActiveScene(), c.level) << "mission " << c.mission;
  }
}

TEST_F(LoadingScene, TheBarStopsAfterNineFramesJustAboveNineTenths) {
  Build({"Eat to heal"});
  std::vector<float> fills;
  for (int frame = 0; frame < 20; ++frame) {
    world.Step(kFrame);
    fills.push_back(bar->fillAmount);
  }
  // The list counts from 0, so fills[7] is the eighth frame and fills[8] the ninth.
  EXPECT_LE(fills[7], 0.9f);
  EXPECT_GT(fills[8], 0.9f);
  EXPECT_LT(fills[8], 0.91f);
  // Eleven further frames must leave exactly the same value, hence the equality without a
  // tolerance.
  EXPECT_EQ(fills[19], fills[8]);
}

TEST_F(LoadingScene, ATipFromTheWholeListShowsOnTheTipsPanel) {
  const std::vector<std::string> tips = {"Eat to heal", "Webs catch insects", "Allies follow you"};
  std::set<std::string> shown;
  // The tip is picked at random. If the three are equally likely, 40 runs miss one of them with a
  // chance of about 3 in ten million.
  for (int run = 0; run < 40; ++run) {
    Build(tips);
    world.Step(kFrame);
    EXPECT_TRUE(tipsPanel->ActiveSelf());
    shown.insert(tip->text);
    world.RemoveSceneObjects();
  }
  // Comparing whole sets catches a tip that never shows as well as a text that is not in the list.
  EXPECT_EQ(shown, std::set<std::string>(tips.begin(), tips.end()));

  Build({});
  world.Step(kFrame);
  EXPECT_EQ(tip->text, "") << "no tips: nothing shown";
}

TEST_F(FrontendWorld, TheLoadingOverlayLetsTimeRunAndRemovesItselfAfterSevenSeconds) {
  world.time.timeScale = 0.0;
  SceneObject& overlay = world.CreateObject("LoadingOverlay");
  overlay.AddComponent<loadingPanel>();
  // The handle turns empty when the object is destroyed, while the plain reference would dangle by
  // the last check.
  Ref<SceneObject> handle(overlay);
  world.Step(kFrame);
  EXPECT_EQ(world.time.timeScale, 1.0);
  // 6.9 s keeps the overlay just inside its seven seconds, and 0.2 s more takes it to 7.1 s.
  world.StepSeconds(6.9, kFrame);
  EXPECT_TRUE(handle);
  world.StepSeconds(0.2, kFrame);
  EXPECT_FALSE(handle);
}

class MissionPanelToggle : public FrontendWorld {
 protected:
  // Reads the game's own content folder, so the test runs on the real "quest-tray" controller and
  // its state names.
  MissionPanelToggle() : gameContent(std::filesystem::path(PROWL_SOURCE_DIR) / "content") {
    World::LifecycleBatch batch(world);
    SceneObject& panel = world.CreateObject("QuestPanel");
    animator = &panel.AddComponent<Animator>();
    animator->runtimeAnimatorController = gameContent.Get<AnimatorController>("quest-tray");
    toggle = &panel.AddComponent<questOpenClose>();
    SceneObject& button = world.CreateObject("Toggle");
    trayImage = &button.AddComponent<Image>();
    toggle->openCloseBtn = &button.AddComponent<Button>();
    // Two separate sprites, so comparing pointers tells which one the tray shows.
    toggle->questTray = {std::make_shared<Sprite>(), std::make_shared<Sprite>()};
    trayImage->sprite = toggle->questTray[0];
  }
  bool Playing(const char* state) { return animator->GetCurrentAnimatorStateInfo(0).IsName(state); }

  AssetRegistry gameContent;
  Animator* animator = nullptr;
  questOpenClose* toggle = nullptr;
  Image* trayImage = nullptr;
};

TEST_F(MissionPanelToggle, TheFirstPressSlidesThePanelOutTheSecondBackWithTheTrayFollowing) {
  world.Step(kFrame);
  ASSERT_TRUE(toggle->isOpen);
  toggle->OpenClose();
  EXPECT_FALSE(toggle->isOpen);
  world.Step(kFrame);
  EXPECT_TRUE(Playing("QuestSlide"));
  // The switch is due 1.5 s after the press: 1.4 s stays below that, and the 0.125 s stepped next
  // passes it at 1.525 s.
  world.StepSeconds(1.4, kFrame);
  EXPECT_EQ(trayImage->sprite.Get(), toggle->questTray[0].Get()) << "the sprite changes 1.5 s after the press";
  world.StepSeconds(0.125, kFrame);
  EXPECT_EQ(trayImage->sprite.Get(), toggle->questTray[1].Get());

  toggle->OpenClose();
  EXPECT_TRUE(toggle->isOpen);
  world.Step(kFrame);
  EXPECT_TRUE(Playing("QuestSlideR"));
  world.StepSeconds(1.5, kFrame);
  EXPECT_EQ(trayImage->sprite.Get(), toggle->questTray[0].Get());
}

}  // namespace
}  // namespace prowl::test
