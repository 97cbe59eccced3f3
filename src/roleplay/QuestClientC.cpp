/*
 * Runs a quest giver's conversation. Entering the trigger records the player and whether the
 * journal holds the quest; pressing E then calls SetDialogue, which picks the text by progress,
 * gives the DialogueC the name of a follow-up method and turns the page. TakeQuest and FinishQuest
 * are those follow-ups and change the journal. A refused quest raises `showError`, which blocks E
 * and makes OnGUI draw the error box.
 */
#include "roleplay/QuestClientC.h"

#include "game/SharedWorldValues.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Gui.h"
#include "roleplay/DialogueC.h"
#include "roleplay/QuestDataC.h"
#include "roleplay/QuestStatC.h"
#include "roleplay/StationHint.h"
#include "roleplay/WindowPause.h"

namespace prowl {

DialogueC* QuestClientC::Talk() const { return GetComponent<DialogueC>(); }

const QuestDataC* QuestClientC::Database() const { return questData ? questData->GetComponent<QuestDataC>() : nullptr; }

QuestStatC* QuestClientC::Journal() const { return player ? player->GetComponentInParent<QuestStatC>() : nullptr; }

// Without a database this gives 0, so callers that compare progress with it check for the database
// as well.
int QuestClientC::FinishProgress() const {
  const QuestDataC* db = Database();
  return db ? db->Entry(questId).finishProgress : 0;
}

void QuestClientC::Start() {
  const DialogueC* talk = Talk();
  if (!talk) {
    Log(Object().Path(), ": a quest giver needs a DialogueC on its object; it says nothing");
  } else if (talk->activateSelf) {
    Log(Object().Path(), ": the giver's DialogueC has activateSelf on, so one E press turns two pages");
  }
  if (!Database()) Log(Object().Path(), ": the quest giver has no quest database; it offers nothing");
}

void QuestClientC::OnTriggerEnter(Collider& other) {
  if (!trigger || !other.CompareTag("Player")) return;
  SceneObject* entered = inside_.Enter(other);
  // A null result means this collider does not count as a new entry, so the running conversation
  // is not reset.
  if (!entered) return;
  s = 0;
  // Must precede Journal(), which looks the journal up from `player`.
  player = Ref<SceneObject>(*entered);
  const QuestStatC* journal = Journal();
  acceptQuest = journal && journal->CheckQuestSlot(questId);
  enter = true;
  thisActive = true;
}

// Only the player going switches the giver off: a companion or a carrier
// leaving the volume leaves the player's giver as it is.
void QuestClientC::OnTriggerExit(Collider& other) {
  if (!trigger || !other.CompareTag("Player") || !inside_.Exit(other)) return;
  const DialogueC* talk = Talk();
  // Worked out before `s` is cleared, because `s > 0` is one of the signs of an open talk.
  const bool talking = showGui || s > 0 || (talk && talk->TalkOpen());
  s = 0;
  enter = false;
  // Skipped when nothing was open, so walking past the giver does not touch the pointer state.
  if (talking) CloseTalk();
  thisActive = false;
  showError = false;
}

void QuestClientC::Update() {
  if (enter && thisActive && !showError && Input::GetKeyDown(KeyCode::E)) SetDialogue();
}

void QuestClientC::SetDialogue() {
  DialogueC* talk = Talk();
  if (!talk) return;
  // Covers calls that arrive without a trigger entry, when no player has been recorded yet.
  if (!player) player = Ref<SceneObject>(GetWorld().FindWithTag("Player"));
  talk->player = player;
  talk->enter = true;
  const QuestStatC* journal = Journal();
  if (!journal || !Database()) {
    Log(Object().Path(), ": no player journal or quest database; the giver stays silent");
    return;
  }
  const int p = journal->CheckQuestProgress(questId);
  const int f = FinishProgress();
  // A cleared quest is marked by progress at or above the finish value plus a margin, so it is
  // tested before the ordinary stages; otherwise it could be offered or finished again.
  if (journal->ProgressOf(questId) >= f + QuestStatC::kFinishedMargin) {
    talk->message = alreadyFinishText;
    // Cleared so that a method name left from an earlier talk is not sent again.
    talk->sendMessageWhenDone.clear();
    talk->NextPage();
    Log("Already Clear");
    return;
  }
  // With a finish value of 5: a quest not yet accepted is offered, progress 3 gives the ongoing
  // text, and progress 5 leads to FinishQuest.
  if (!acceptQuest) {
    talk->message = talkText;
    talk->sendMessageWhenDone = "TakeQuest";
  } else if (p < f) {
    talk->message = ongoingQuestText;
    talk->sendMessageWhenDone.clear();
  } else {
    talk->message = finishQuestText;
    talk->sendMessageWhenDone = "FinishQuest";
  }
  // The page turns last, once the text and the follow-up are in place.
  talk->NextPage();
}

void QuestClientC::TakeQuest() {
  showGui = false;
  StartRoutine(AcceptQuest());
  window_pause::ReturnPointer(GetWorld());
  s = 0;
}

Routine QuestClientC::AcceptQuest() {
  QuestStatC* journal = Journal();
  if (!journal) co_return;
  // AddQuest answers true when the quest was not added; the error box then shows for kErrorTime,
  // unless OK or leaving the trigger closes it sooner.
  if (journal->AddQuest(questId)) {
    showError = true;
    co_await Wait(kErrorTime);
    showError = false;
    co_return;
  }
  // Read back from the journal instead of assumed, so the flag matches what is stored there.
  acceptQuest = journal->CheckQuestSlot(questId);
  if (!sendMsgWhenTakeQuest.empty()) SendMessage(sendMsgWhenTakeQuest, {}, SendOptions::RequireReceiver);
}

void QuestClientC::FinishQuest() {
  showGui = false;
  const QuestDataC* db = Database();
  QuestStatC* journal = Journal();
  // The database's QuestClear runs before the journal entry is cleared.
  if (db && player) db->QuestClear(questId, *player);
  if (journal) journal->Clear(questId);
  Log("Clear");
  questFinish = true;
  window_pause::ReturnPointer(GetWorld());
  s = 0;
}

void QuestClientC::CheckQuestCondition() {
  const QuestDataC* db = Database();
  const QuestStatC* journal = Journal();
  if (db && journal && player && journal->CheckQuestProgress(questId) >= FinishProgress()) {
    db->QuestClear(questId, *player);
  }
}

void QuestClientC::CloseTalk() {
  showGui = false;
  window_pause::ReturnPointer(GetWorld());
  s = 0;
}

// Lets another object drive the giver. Switching `trigger` and `thisActive` off makes the volume
// and the E key inactive, so each call here advances the talk instead. The result is true once
// FinishQuest has run.
bool QuestClientC::ActivateQuest(SceneObject& by) {
  player = Ref<SceneObject>(by);
  const QuestStatC* journal = Journal();
  acceptQuest = journal && journal->CheckQuestSlot(questId);
  thisActive = false;
  trigger = false;
  SetDialogue();
  return questFinish;
}

void QuestClientC::OnGUI() {
  if (!player) return;
  const SharedWorldValues& shared = SharedWorldValues::Of(GetWorld());
  const DialogueC* talk = Talk();
  // The hint makes way for the giver's own talk box.
  const bool talking = talk && talk->showGui;
  if (enter && !showGui && !showError && !talking && !shared.interacting && !shared.freezeAll) {
    DrawStationHint(button.Get(), hint);
  }
  if (!showError) return;
  const float height = static_cast<float>(Screen::Height());
  GUI::skin = &skin;
  // Measured up from the screen's bottom: at height 1080 the box spans 825 to 1045, leaving 35
  // below it.
  const Rect box{80.f, height - 255.f, 615.f, 220.f};
  if (textWindow) {
    GUI::DrawTexture(box, textWindow.Get());
  } else {
    GUI::Box(box, GUIContent());
  }
  GUI::Label({125.f, height - 220.f, 500.f, 200.f}, errorLog, textStyle);
  if (GUI::Button({590.f, height - 100.f, 80.f, 30.f}, "OK")) showError = false;
}

void QuestClientC::Register(TypeBuilder<QuestClientC>& t) {
  using Q = QuestClientC;
  t.Field("questId", &Q::questId)
      .Field("questData", &Q::questData)
      .Field("button", &Q::button)
      .Field("hint", &Q::hint)
      .Field("textWindow", &Q::textWindow)
      .Field("enter", &Q::enter)
      .Field("showGui", &Q::showGui)
      .Field("showError", &Q::showError)
      .Field("s", &Q::s)
      .Field("player", &Q::player)
      .Field("talkText", &Q::talkText)
      .Field("ongoingQuestText", &Q::ongoingQuestText)
      .Field("finishQuestText", &Q::finishQuestText)
      .Field("alreadyFinishText", &Q::alreadyFinishText)
      .Field("errorLog", &Q::errorLog)
      .Field("textStyle", &Q::textStyle)
      .Field("skin", &Q::skin)
      .Field("acceptQuest", &Q::acceptQuest)
      .Field("trigger", &Q::trigger)
      .Field("thisActive", &Q::thisActive)
      .Field("questFinish", &Q::questFinish)
      .Field("sendMsgWhenTakeQuest", &Q::sendMsgWhenTakeQuest);
  // "TakeQuest" and "FinishQuest" must stay spelled as in SetDialogue, which passes them on as
  // strings.
  t.Method("SetDialogue", &Q::SetDialogue).Method("TakeQuest", &Q::TakeQuest).Method("FinishQuest", &Q::FinishQuest);
  t.Method("CheckQuestCondition", &Q::CheckQuestCondition).Method("CloseTalk", &Q::CloseTalk);
}

PROWL_REGISTER_COMPONENT(QuestClientC);

}  // namespace prowl
