#pragma once
// The player's panel naming the last enemy hit, with its health share. A
// player carrier calls GetHP right after each hit; a hit that killed hides
// the panel, nothing else does.

#include <string>

#include "game/EnemyHealthDisplay.h"
#include "platform/core/Component.h"

namespace prowl {

class Image;
class Text;

class ShowEnemyHealthC : public Component, public EnemyHealthDisplay {
  PROWL_COMPONENT(ShowEnemyHealthC, Component)
 public:
  Ref<Image> Border;  // the panel; its object is shown and hidden
  Ref<Image> HpBar;
  Ref<Text> NameTxt;
  std::string enemyName;
  float maxHp = 0.f;
  float hp = 0.f;
  float hpPercent = 0.f;
  Ref<SceneObject> target;

  void GetHP(int mhealth, SceneObject& mon, std::string monName) override;

  static void Register(TypeBuilder<ShowEnemyHealthC>& t);

 private:
  void ShowPanel(bool shown);
};

}  // namespace prowl
