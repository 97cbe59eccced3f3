#pragma once
// A quest giver, with a DialogueC on the same object that it drives: E in
// its volume picks the talk by the quest's state in the player's journal
// (the offer, the talk while it runs, the finish, the talk after it was
// finished) and turns one page per press. The offer talk ends with
// "TakeQuest" (into the journal; a full journal shows `errorLog` for 1 s or
// until "OK"), the finish talk with "FinishQuest" (rewards, +10, out of the
// journal). A chain of givers (QuestTriggerC) drives givers through
// ActivateQuest instead of their own volume.

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/physics/TriggerOccupants.h"
#include "platform/render/Texture.h"
#include "platform/ui/GuiStyle.h"
#include "roleplay/TextDialogue.h"

namespace prowl {

class DialogueC;
class QuestDataC;
class QuestStatC;

class QuestClientC : public Component {
  PROWL_COMPONENT(QuestClientC, Component)
 public:
  static constexpr double kErrorTime = 1.0;  // (game s) the journal-full box stays up

  int questId = 1;
  Ref<SceneObject> questData;  // carries QuestDataC
  AssetRef<Texture> button;    // hint picture while the player is near
  std::string hint;            // drawn over `button` ("E: Talk"); "" none
  AssetRef<Texture> textWindow;
  bool enter = false;
  bool showGui = false;
  bool showError = false;
  int s = 0;
  Ref<SceneObject> player;
  std::vector<TextDialogue> talkText = std::vector<TextDialogue>(3);
  std::vector<TextDialogue> ongoingQuestText = std::vector<TextDialogue>(1);
  std::vector<TextDialogue> finishQuestText = std::vector<TextDialogue>(1);
  std::vector<TextDialogue> alreadyFinishText = std::vector<TextDialogue>(1);
  std::string errorLog = "Quest Full...";
  GUIStyle textStyle;
  GUISkin skin;  // the "OK" button
  bool acceptQuest = false;
  bool trigger = true;  // reacts to its own volume and key
  bool thisActive = false;
  bool questFinish = false;
  std::string sendMsgWhenTakeQuest;  // sent to the giver's components after a take; a receiver is expected

  void SetDialogue();
  void TakeQuest();
  void FinishQuest();
  void CheckQuestCondition();
  void CloseTalk();
  // Hands the giver to a chain: the chain's E drives it. Answers questFinish.
  bool ActivateQuest(SceneObject& by);

  const QuestDataC* Database() const;
  QuestStatC* Journal() const;

  void Start() override;
  void Update() override;
  void OnGUI() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

  static void Register(TypeBuilder<QuestClientC>& t);

 private:
  Routine AcceptQuest();
  DialogueC* Talk() const;
  int FinishProgress() const;

  TriggerOccupants inside_;
};

}  // namespace prowl
