#pragma once
// The main menu scene's controller: the main panel, the exit and rating
// panels, name entry, the sound toggle, the store links and the back key.
// One live menu a world (its SharedInstance); a second one created while it
// lives does nothing.
//
// The rating panel sits behind the main panel: hiding the main panel
// (ExitWindow, the back key) shows it; "later" leads on to the exit
// confirmation. The back key closes whatever is on top: the name entry, the
// exit confirmation (keep playing), the rating prompt (later), and on the
// main panel it shows the rating prompt.

#include <array>

#include "platform/core/Component.h"
#include "platform/ui/Sprite.h"

namespace prowl {

class Image;
class InputField;
class Text;
class gameStartPoint;

class MainMenu : public Component {
  PROWL_COMPONENT(MainMenu, Component)
 public:
  Ref<SceneObject> MainPanel;
  Ref<SceneObject> Exit;     // the exit confirmation panel
  Ref<SceneObject> NamePnl;  // the name entry panel
  Ref<InputField> PlayerName;
  Ref<Text> PlayerNameInApp;               // the name as the skin shop shows it
  Ref<Image> volumeBtn;                    // the sound toggle; its image shows the state
  Ref<Text> volumeLabel;                   // its label: "Sound on" / "Sound off"
  Ref<SceneObject> SettingsPnl;            // the settings panel: while it is up, its Done button takes the back key
  std::array<AssetRef<Sprite>, 2> volImg;  // [0] while muted, [1] while sound is on

  // Run-time: the scene's panel switch, found when the menu is created.
  Ref<gameStartPoint> start;

  void Awake() override;
  void Update() override;

  // Controls.
  void PlayGame();
  void PlayFreeMode();
  void playDemo();
  void ChangeName();
  void SaveName();
  void triggerAudio();
  void rateUrl();
  void moregames();
  void RateNow();
  void Ratelater();
  void ExitNo();
  void Exityes();
  void ExitPnl();
  void ExitWindow();
  void play();

  static void Register(TypeBuilder<MainMenu>& t);

 private:
  void OpenShop();
  void Back();
  void ShowVolumeState();

  bool inert_ = false;  // another menu was live when this one was created
};

}  // namespace prowl
