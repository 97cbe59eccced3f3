#include "frontend/MainMenu.h"

#include "frontend/ConfiguredLink.h"
#include "frontend/gameStartPoint.h"
#include "game/SharedInstance.h"
#include "game/Show.h"
#include "missions/StoredKeys.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/net/App.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/PlayerSettings.h"
#include "platform/ui/Text.h"

namespace prowl {

void MainMenu::Awake() {
  Ref<MainMenu>& instance = SharedInstance<MainMenu>::Of(GetWorld());
  if (instance && instance.Get() != this) {
    inert_ = true;
    return;
  }
  instance = Ref<MainMenu>(this);
  Prefs::Of(GetWorld()).SetInt(stored::kDemo, 0);
  App::Of(GetWorld()).RequestOrientation(ScreenOrientation::LandscapeLeft);
  GetWorld().time.timeScale = 1.0;
  start = Ref<gameStartPoint>(GetWorld().FindFirstComponent<gameStartPoint>());
  // The master volume lives as long as the process, so a menu loaded again
  // after muting shows the muted state.
  ShowVolumeState();
}

void MainMenu::Update() {
  if (inert_) return;
  // The volume may change under the toggle (the settings panel, the stored
  // settings applied as the scene starts): the toggle follows it.
  ShowVolumeState();
  // A phone's back key: pressed and released within one frame.
  if (Input::GetKey(KeyCode::Escape) && Input::GetKeyUp(KeyCode::Escape)) Back();
}

void MainMenu::Back() {
  auto shown = [](const Ref<SceneObject>& panel) { return panel && panel->ActiveInHierarchy(); };
  if (shown(SettingsPnl)) return;
  if (shown(NamePnl)) {
    Show(NamePnl, false);
  } else if (shown(Exit)) {
    ExitNo();
  } else if (shown(MainPanel)) {
    ExitWindow();
  } else {
    Ratelater();  // the rating prompt is what shows behind the main panel
  }
}

void MainMenu::PlayGame() { OpenShop(); }

void MainMenu::PlayFreeMode() { OpenShop(); }

void MainMenu::playDemo() {
  Prefs& store = Prefs::Of(GetWorld());
  store.SetInt(stored::kDemo, 1);
  store.SetInt(stored::kPlayer, 0);
  store.SetInt(stored::kSetTexture, 0);
  SceneManager::Of(GetWorld()).LoadScene("Loading");
}

void MainMenu::ChangeName() {
  Show(NamePnl, true);
  if (InputField* field = PlayerName.Get()) {
    field->text = Prefs::Of(GetWorld()).GetString(stored::kPlayerName);
    field->BeginEdit();  // the caret shows and typing goes in at once
  }
}

void MainMenu::SaveName() {
  Prefs& store = Prefs::Of(GetWorld());
  const std::string name = PlayerName ? PlayerName->text : std::string();
  store.SetString(stored::kPlayerName, name);
  if (Text* shown = PlayerNameInApp.Get()) shown->text = name;
  if (store.GetInt(stored::kStarted) != 0) {
    Show(NamePnl, false);
    return;
  }
  // The first name ever saved leads straight into the shop.
  store.SetInt(stored::kStarted, 1);
  Show(NamePnl, false);
  OpenShop();
}

// Mutes or gives back full volume, stored as the settings' master volume,
// so the settings panel and the next launch agree with the toggle.
void MainMenu::triggerAudio() {
  Prefs& store = Prefs::Of(GetWorld());
  PlayerSettings settings = PlayerSettings::Load(store);
  settings.masterVolume = AudioListener::Volume() > 0.f ? 0.f : 1.f;
  settings.Store(store);
  AudioListener::SetVolume(settings.masterVolume);
  ShowVolumeState();
}

void MainMenu::rateUrl() { OpenConfiguredLink(GetWorld(), "links.rate"); }

void MainMenu::moregames() { OpenConfiguredLink(GetWorld(), "links.moreGames"); }

void MainMenu::RateNow() {
  OpenConfiguredLink(GetWorld(), "links.rate");
  Show(MainPanel, true);
  Show(Exit, false);
}

void MainMenu::Ratelater() {
  Show(Exit, true);
  Show(MainPanel, false);
}

void MainMenu::ExitNo() {
  Show(MainPanel, true);
  Show(Exit, false);
}

void MainMenu::Exityes() { App::Of(GetWorld()).RequestQuit(); }

void MainMenu::ExitPnl() { Show(MainPanel, true); }

void MainMenu::ExitWindow() {
  Show(Exit, false);
  Show(MainPanel, false);
}

void MainMenu::play() { ExitWindow(); }

void MainMenu::OpenShop() {
  // The switch hides the menu panel in the same call that shows the shop; without it the menu
  // stays as it is.
  if (gameStartPoint* panels = start.Get()) {
    panels->gotoInApp();
  } else {
    Log("MainMenu: the scene has no gameStartPoint; the skin shop cannot open");
  }
}

void MainMenu::ShowVolumeState() {
  const bool on = AudioListener::Volume() > 0.f;
  if (Text* label = volumeLabel.Get()) label->text = on ? "Sound on" : "Sound off";
  if (Image* image = volumeBtn.Get()) image->sprite = volImg[on ? 1 : 0];
}

void MainMenu::Register(TypeBuilder<MainMenu>& t) {
  t.Field("MainPanel", &MainMenu::MainPanel)
      .Field("Exit", &MainMenu::Exit)
      .Field("NamePnl", &MainMenu::NamePnl)
      .Field("PlayerName", &MainMenu::PlayerName)
      .Field("PlayerNameInApp", &MainMenu::PlayerNameInApp)
      .Field("volumeBtn", &MainMenu::volumeBtn)
      .Field("volumeLabel", &MainMenu::volumeLabel)
      .Field("SettingsPnl", &MainMenu::SettingsPnl)
      .Field("volImg", &MainMenu::volImg)
      .Field("start", &MainMenu::start);
  t.Method("PlayGame", &MainMenu::PlayGame)
      .Method("PlayFreeMode", &MainMenu::PlayFreeMode)
      .Method("playDemo", &MainMenu::playDemo)
      .Method("ChangeName", &MainMenu::ChangeName)
      .Method("SaveName", &MainMenu::SaveName)
      .Method("triggerAudio", &MainMenu::triggerAudio)
      .Method("rateUrl", &MainMenu::rateUrl)
      .Method("moregames", &MainMenu::moregames)
      .Method("RateNow", &MainMenu::RateNow)
      .Method("Ratelater", &MainMenu::Ratelater)
      .Method("ExitNo", &MainMenu::ExitNo)
      .Method("Exityes", &MainMenu::Exityes)
      .Method("ExitPnl", &MainMenu::ExitPnl)
      .Method("ExitWindow", &MainMenu::ExitWindow)
      .Method("play", &MainMenu::play);
}

PROWL_REGISTER_COMPONENT(MainMenu);

}  // namespace prowl
