// The main menu and the privacy notice on the menu scene built in code:
// creation, name entry, the sound toggle, the exit and rating panels, the
// back key, the store links and the demo start.

#include <gtest/gtest.h>

#include "FrontendWorld.h"
#include "game/SharedInstance.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Log.h"
#include "platform/input/InputSystem.h"
#include "platform/net/App.h"
#include "platform/scene/Config.h"
#include "platform/sdk/SdkServices.h"

namespace prowl::test {
namespace {

// Adds link settings and link records to the shared fixture, and puts the sound back after each
// test.
class MainMenuScene : public FrontendWorld {
 protected:
  // The master volume is static and outlives the world, so a test that ends muted would otherwise
  // change what the next one sees.
  ~MainMenuScene() override { AudioListener::SetVolume(1.f); }
  void Configure(const char* key, const char* url) {
    std::string error;
    // A fatal assertion needs a void function and returns only from this helper; the calling test
    // goes on after a failure here.
    ASSERT_TRUE(Config::Of(world).Set(key, url, error)) << error;
  }
  const std::vector<std::string>& LinksOpened() { return SdkServices::Of(world).Links().RecordedLinks(); }
};

TEST_F(MainMenuScene, CreationRegistersTheMenuAndShowsTheMenuPanel) {
  // The demo flag and the stopped clock are set to the opposite of what is expected, so the checks
  // below prove that creation resets them.
  store.SetInt(stored::kDemo, 1);
  world.time.timeScale = 0.0;
  BuildMenu();
  EXPECT_EQ(SharedInstance<MainMenu>::Of(world).Get(), menu);
  // No frame has run yet: these values come from the menu waking at the end of BuildMenu.
  EXPECT_EQ(store.GetInt(stored::kDemo), 0);
  EXPECT_EQ(world.time.timeScale, 1.0);
  EXPECT_EQ(App::Of(world).Orientation(), ScreenOrientation::LandscapeLeft);
  EXPECT_EQ(menu->start.Get(), start);
  // Switched on before the first frame, so that the frame itself has to hide it again.
  shopRoot->SetActive(true);
  world.Step(kFrame);
  EXPECT_TRUE(menuRoot->ActiveSelf());
  EXPECT_FALSE(shopRoot->ActiveSelf());
}

TEST_F(MainMenuScene, ASecondMenuCreatedWhileOneLivesDoesNothing) {
  BuildMenu();
  // Set again after the first menu cleared it, so a second menu that ran its set-up would be
  // caught turning it back to 0.
  store.SetInt(stored::kDemo, 1);
  MainMenu& second = world.CreateObject("Second").AddComponent<MainMenu>();
  // Gives the second menu a panel to hide, without which a reaction to the back key further down
  // would leave no trace.
  second.MainPanel = mainPanel;
  EXPECT_EQ(SharedInstance<MainMenu>::Of(world).Get(), menu);
  EXPECT_EQ(store.GetInt(stored::kDemo), 1);
  EXPECT_EQ(second.start.Get(), nullptr);
  // Destroying the registered menu leaves the shared instance empty; the second one does not move
  // up into its place.
  world.Destroy(*menu);
  world.Step(kFrame);
  EXPECT_EQ(SharedInstance<MainMenu>::Of(world).Get(), nullptr);
  world.System<InputSystem>().SetKey(KeyCode::Escape, true);
  world.System<InputSystem>().SetKey(KeyCode::Escape, false);
  world.Step(kFrame);
  EXPECT_TRUE(mainPanel->ActiveSelf()) << "the inert menu ignores the back key";
}

TEST_F(MainMenuScene, ChangeNameFillsTheFieldAndLaterSavesOnlyCloseThePanel) {
  store.SetString(stored::kPlayerName, "Ana");
  // Marks the first save as already done. With 0 here, SaveName would open the shop, as the
  // first-launch shop test shows.
  store.SetInt(stored::kStarted, 1);
  BuildMenu();
  world.Step(kFrame);
  menu->ChangeName();
  EXPECT_TRUE(namePanel->ActiveSelf());
  EXPECT_EQ(nameField->text, "Ana");
  nameField->text = "Bea";
  menu->SaveName();
  world.Step(kFrame);
  EXPECT_EQ(store.GetString(stored::kPlayerName), "Bea");
  EXPECT_EQ(nameInShop->text, "Bea");
  EXPECT_FALSE(namePanel->ActiveSelf());
  EXPECT_FALSE(shopRoot->ActiveSelf()) << "only the first saved name opens the shop";
  EXPECT_TRUE(menuRoot->ActiveSelf());
}

// The picture follows the volume within the call itself, so no frame is stepped between toggle and
// check.
TEST_F(MainMenuScene, TheSoundToggleMutesAndRestoresTheMasterVolume) {
  BuildMenu();
  const Sprite* muted = menu->volImg[0].Get();
  const Sprite* on = menu->volImg[1].Get();
  EXPECT_EQ(volume->sprite.Get(), on);
  menu->triggerAudio();
  EXPECT_EQ(AudioListener::Volume(), 0.f);
  EXPECT_EQ(volume->sprite.Get(), muted);
  menu->triggerAudio();
  EXPECT_EQ(AudioListener::Volume(), 1.f);
  EXPECT_EQ(volume->sprite.Get(), on);
  EXPECT_FALSE(store.HasKey("volume")) << "the volume is not stored";
}

TEST_F(MainMenuScene, AMenuLoadedAgainAfterMutingShowsTheMutedState) {
  // Set before the menu exists: the picture must come from the current volume when the menu wakes,
  // not from an assumed full volume.
  AudioListener::SetVolume(0.f);
  BuildMenu();
  EXPECT_EQ(volume->sprite.Get(), menu->volImg[0].Get());
}

// A desktop Escape press is the phone's back key: it acts in the frame of the
// press, however long the key is held, and once.
TEST_F(MainMenuScene, TheBackKeyHidesTheMainPanelAndRevealsTheRatingPanel) {
  BuildMenu();
  world.Step(kFrame);
  InputSystem& input = world.System<InputSystem>();
  input.SetKey(KeyCode::Escape, true);
  world.Step(kFrame);
  EXPECT_FALSE(mainPanel->ActiveSelf());
  // Shown again by hand while the key is still down, so that a repeated action would have
  // something to hide.
  mainPanel->SetActive(true);
  world.StepFrames(6, kFrame);  // 0.1 s still held
  EXPECT_TRUE(mainPanel->ActiveSelf()) << "one press acts once";
  input.SetKey(KeyCode::Escape, false);
  world.Step(kFrame);
  EXPECT_TRUE(mainPanel->ActiveSelf()) << "the release does nothing";
}

// Each press closes what is on top: main panel → rating prompt → exit
// confirmation → main panel; the name entry closes first.
TEST_F(MainMenuScene, TheBackKeyClosesThePanelOnTop) {
  BuildMenu();
  world.Step(kFrame);
  InputSystem& input = world.System<InputSystem>();
  auto back = [&] {
    // Press and release both fall between two frames, and the press must still count in the next
    // one.
    input.SetKey(KeyCode::Escape, true);
    input.SetKey(KeyCode::Escape, false);
    world.Step(kFrame);
  };
  struct Shown {
    bool main, exit, name;
  };
  auto shown = [&] { return Shown{mainPanel->ActiveSelf(), exitPanel->ActiveSelf(), namePanel->ActiveSelf()}; };
  menu->ChangeName();
  nameField->EndEdit();
  world.Step(kFrame);  // the keyboard is the game's again from the next frame
  // One row per press, as main, exit, name. The first closes the name entry and leaves the main
  // panel; the second hides the main panel, and its row is all false because the rating prompt is
  // not among the three flags; the third shows the exit confirmation; the fourth returns to the
  // main panel.
  const Shown steps[] = {{true, false, false}, {false, false, false}, {false, true, false}, {true, false, false}};
  for (size_t step = 0; step < std::size(steps); ++step) {
    back();
    const Shown now = shown();
    EXPECT_EQ(now.main, steps[step].main) << "after press " << step + 1;
    EXPECT_EQ(now.exit, steps[step].exit) << "after press " << step + 1;
    EXPECT_EQ(now.name, steps[step].name) << "after press " << step + 1;
  }
}

// Covers both ways out of the rating prompt: Ratelater goes on to the exit confirmation, while
// RateNow opens the store link and returns to the main panel.
TEST_F(MainMenuScene, RatingAndExitPanelsLeadToTheStoreOrOut) {
  Configure("links.rate", "https://play.example.org/prowl");
  Configure("links.moreGames", "https://play.example.org/maker");
  BuildMenu();
  menu->ExitWindow();
  menu->Ratelater();
  EXPECT_TRUE(exitPanel->ActiveSelf());
  EXPECT_FALSE(mainPanel->ActiveSelf());
  menu->ExitNo();
  EXPECT_TRUE(mainPanel->ActiveSelf());
  EXPECT_FALSE(exitPanel->ActiveSelf());

  menu->ExitWindow();
  menu->RateNow();
  EXPECT_TRUE(mainPanel->ActiveSelf());
  menu->moregames();
  menu->rateUrl();
  // The links are listed in call order: RateNow, moregames, rateUrl. The first and last are equal
  // because both use links.rate.
  EXPECT_EQ(LinksOpened(), (std::vector<std::string>{"https://play.example.org/prowl", "https://play.example.org/maker",
                                                     "https://play.example.org/prowl"}));
  EXPECT_FALSE(App::Of(world).QuitRequested());
  menu->Exityes();
  EXPECT_TRUE(App::Of(world).QuitRequested());
}

TEST_F(MainMenuScene, AnUnconfiguredLinkIsSkippedWithALogLine) {
  BuildMenu();
  LogCapture log;
  menu->rateUrl();
  EXPECT_TRUE(LinksOpened().empty());
  // The log has to name the missing key, so that whoever sets up the configuration knows what to
  // add.
  EXPECT_TRUE(log.Contains("links.rate"));
}

TEST_F(MainMenuScene, DemoStartsTheDefaultCreatureThroughTheLoadingScene) {
  // Both values start above 0, so the zeros checked below can only come from playDemo resetting
  // them.
  store.SetInt(stored::kSetTexture, 4);
  store.SetInt(stored::kPlayer, 2);
  BuildMenu();
  menu->playDemo();
  // The scene change is checked after a frame has run, as with the other scene loads in these
  // tests.
  world.Step(kFrame);
  EXPECT_EQ(store.GetInt(stored::kDemo), 1);
  EXPECT_EQ(store.GetInt(stored::kPlayer), 0);
  EXPECT_EQ(store.GetInt(stored::kSetTexture), 0);
  EXPECT_EQ(ActiveScene(), "Loading");
}

TEST_F(MainMenuScene, ThePrivacyNoticeShowsUntilAgreed) {
  Configure("links.privacy", "https://example.org/privacy");
  BuildMenu();
  world.Step(kFrame);
  EXPECT_TRUE(noticePanel->ActiveSelf());
  notice->link();
  EXPECT_EQ(LinksOpened(), std::vector<std::string>{"https://example.org/privacy"});
  notice->Agree();
  EXPECT_EQ(store.GetInt(stored::kPolicy), 2) << "the value the store keeps for an agreement";

  // The next launch does not show it; after the whole-store erase it shows again.
  BuildMenu();
  world.Step(kFrame);
  // noticePanel now points at the second scene's panel, which BuildMenu creates active. Finding it
  // hidden shows that the stored agreement was read and acted on.
  EXPECT_FALSE(noticePanel->ActiveSelf());
  // The agreement lives only in the store, so erasing the store takes it along and the next menu
  // has to ask again.
  store.DeleteAll();
  BuildMenu();
  world.Step(kFrame);
  EXPECT_TRUE(noticePanel->ActiveSelf());
  notice->Exit();
  EXPECT_TRUE(App::Of(world).QuitRequested());
}

}  // namespace
}  // namespace prowl::test
