#pragma once
// A talk: pages of up to four lines that a character says to the player in
// its trigger volume. E (or the talk button) starts it and turns the pages;
// each page types out one character (code point) per tick of `delay` real
// seconds, so it types while game time stands still, and E shows a page
// being typed at once. A talk with `freezeTime` stops game time; one
// without raises the shared `freezeAll` so creatures and the player hold
// still. When the last page is passed the talk closes and sends
// `sendMessageWhenDone` to its object's components. A quest giver on the
// same object drives its talk (`activateSelf` off).

#include <array>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/physics/TriggerOccupants.h"
#include "platform/render/Texture.h"
#include "platform/ui/GuiStyle.h"
#include "roleplay/TextDialogue.h"

namespace prowl {

class DialogueC : public Component {
  PROWL_COMPONENT(DialogueC, Component)
 public:
  static constexpr int kLines = 4;
  static constexpr float kTurnRate = 8.f;  // spherical steps toward the facing, per real second

  std::vector<TextDialogue> message = std::vector<TextDialogue>(1);
  Ref<Transform> mainModel;  // turned toward the player
  AssetRef<Texture> button;  // the talk button's picture while the player is near
  std::string hint;          // drawn on the talk button ("E: Talk"); "" none
  AssetRef<Texture> textWindow;
  bool enter = false;
  bool showGui = false;
  int s = 0;  // page counter: 0 not started; page s - 1 is shown
  Ref<SceneObject> player;
  bool talkFinish = false;
  std::string sendMessageWhenDone;
  GUIStyle textStyle;
  GUISkin skin;                         // the talk and "Next" buttons
  std::array<std::string, kLines> str;  // the lines as typed so far
  int line = 0;
  float wait = 0.f;     // (real s) since the last typed character
  float delay = 0.05f;  // (real s) per typed character
  bool begin = false;   // a page is being typed
  int i = 0;            // next code point of the line being typed
  std::array<std::string, kLines> wordComplete;
  bool freezeTime = true;
  bool lookAtNpc = false;
  bool npcLookPlayer = false;
  bool rot = false;
  bool activateSelf = true;

  void NextPage();
  void AnimateText(const std::string& l1, const std::string& l2, const std::string& l3, const std::string& l4);
  void CloseTalk();
  // The player's root faces the character's model, at once, about the vertical axis.
  void LookAtMe();
  // The character's model faces the player, at once, about the vertical axis.
  void LookPlayer();
  // A talk is under way (a page shown or the counter started).
  bool TalkOpen() const { return showGui || s > 0; }

  void Update() override;
  void OnGUI() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

  static void Register(TypeBuilder<DialogueC>& t);

 private:
  Routine TurningPhase();
  void TypeTick();
  void Turn(float fraction);

  TriggerOccupants inside_;
  bool stoppedTime_ = false;   // this talk set the game-time scale to 0
  bool raisedFreeze_ = false;  // this talk raised freezeAll
};

}  // namespace prowl
