#pragma once
// The widget canvas of the character's status: name, level, the four base
// statistics with their totals in parentheses, experience, the points to the
// next level and the unspent status points, with four upgrade buttons shown
// while a point is left. It lives across scene loads with its player and
// removes itself once the player is gone. Every widget is optional.

#include "platform/core/Component.h"

namespace prowl {

class StatusC;
class Text;

class StatusWindowCanvasC : public Component {
  PROWL_COMPONENT(StatusWindowCanvasC, Component)
 public:
  Ref<SceneObject> player;  // empty: the object tagged "Player" when it starts
  Ref<Text> charName, lv, atk, def, matk, mdef, exp, nextLv, stPoint;
  Ref<Text> totalAtk, totalDef, totalMatk, totalMdef;
  Ref<SceneObject> atkUpButton, defUpButton, matkUpButton, mdefUpButton;

  void UpgradeStatus(int statusId);
  void CloseMenu();

  void Start() override;
  void Update() override;

  static void Register(TypeBuilder<StatusWindowCanvasC>& t);

 private:
  StatusC* Status() const;
  void ShowTexts(const StatusC& status);
  void ShowUpgradeButtons(bool shown);
};

}  // namespace prowl
