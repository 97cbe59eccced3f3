/*
 * Copies the player's StatusC into text widgets on every Update instead of waiting for change
 * events. Start finds the player, Status looks up its record afresh on each use, and the buttons'
 * visibility follows the points left. UpgradeStatus only changes the record; the next Update shows
 * the result. Closing deactivates the canvas and gives the game back.
 */
#include "roleplay/StatusWindowCanvasC.h"

#include <string>

#include "combat/StatusC.h"
#include "platform/core/World.h"
#include "platform/ui/Text.h"
#include "roleplay/StatusPoints.h"
#include "roleplay/WindowPause.h"

namespace prowl {

namespace {

// An unassigned or vanished widget is skipped, which is what makes each label optional.
void Show(const Ref<Text>& label, std::string text) {
  if (Text* widget = label.Get()) widget->text = std::move(text);
}
std::string InParentheses(int value) { return "(" + std::to_string(value) + ")"; }

}  // namespace

// Null has two causes, no player or a player without StatusC; Update tells them apart by testing
// `player` first.
StatusC* StatusWindowCanvasC::Status() const {
  SceneObject* owner = player.Get();
  return owner ? owner->GetComponent<StatusC>() : nullptr;
}

void StatusWindowCanvasC::Start() {
  // Only a root canvas asks to be kept; one nested under a parent leaves that to the parent.
  if (Object().GetTransform().Parent() == nullptr) GetWorld().KeepAcrossLoads(Object());
  if (!player) player = Ref<SceneObject>(GetWorld().FindWithTag("Player"));
}

void StatusWindowCanvasC::Update() {
  // Also true when Start found nobody, so a canvas in a scene without a player removes itself on
  // its first Update.
  if (!player) {
    GetWorld().Destroy(Object());
    return;
  }
  const StatusC* status = Status();
  // A player without a record leaves the canvas alive with its texts unchanged.
  if (!status) return;
  ShowTexts(*status);
  ShowUpgradeButtons(status->statusPoint >= 1);
}

void StatusWindowCanvasC::ShowTexts(const StatusC& status) {
  Show(charName, status.characterName);
  Show(lv, std::to_string(status.level));
  Show(atk, std::to_string(status.atk));
  Show(def, std::to_string(status.def));
  Show(matk, std::to_string(status.matk));
  Show(mdef, std::to_string(status.mdef));
  Show(exp, std::to_string(status.exp));
  Show(nextLv, std::to_string(status.maxExp - status.exp));
  Show(stPoint, std::to_string(status.statusPoint));
  Show(totalAtk, InParentheses(status.addAtk));
  // With def 5, addDef 3 and buffDef 2 the label reads "(10)".
  Show(totalDef, InParentheses(status.def + status.addDef + status.buffDef));
  Show(totalMatk, InParentheses(status.addMatk));
  Show(totalMdef, InParentheses(status.mdef + status.addMdef + status.buffMdef));
}

void StatusWindowCanvasC::ShowUpgradeButtons(bool shown) {
  for (const Ref<SceneObject>* button : {&atkUpButton, &defUpButton, &matkUpButton, &mdefUpButton}) {
    if (SceneObject* object = button->Get()) object->SetActive(shown);
  }
}

// Raise refuses an id outside 0 to 3 or an empty point count, so a late click changes nothing.
void StatusWindowCanvasC::UpgradeStatus(int statusId) {
  if (StatusC* status = Status()) status_points::Raise(*status, statusId);
}

// Hides the object without destroying it, so the same canvas can be activated again.
void StatusWindowCanvasC::CloseMenu() {
  window_pause::Release(GetWorld());
  Object().SetActive(false);
}

void StatusWindowCanvasC::Register(TypeBuilder<StatusWindowCanvasC>& t) {
  using S = StatusWindowCanvasC;
  t.Field("player", &S::player)
      .Field("charName", &S::charName)
      .Field("lv", &S::lv)
      .Field("atk", &S::atk)
      .Field("def", &S::def)
      .Field("matk", &S::matk)
      .Field("mdef", &S::mdef)
      .Field("exp", &S::exp)
      .Field("nextLv", &S::nextLv)
      .Field("stPoint", &S::stPoint)
      .Field("totalAtk", &S::totalAtk)
      .Field("totalDef", &S::totalDef)
      .Field("totalMatk", &S::totalMatk)
      .Field("totalMdef", &S::totalMdef)
      .Field("atkUpButton", &S::atkUpButton)
      .Field("defUpButton", &S::defUpButton)
      .Field("matkUpButton", &S::matkUpButton)
      .Field("mdefUpButton", &S::mdefUpButton);
  t.Method("UpgradeStatus", &S::UpgradeStatus).Method("CloseMenu", &S::CloseMenu);
}

PROWL_REGISTER_COMPONENT(StatusWindowCanvasC);

}  // namespace prowl
