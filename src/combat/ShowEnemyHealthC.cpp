/*
 * Works only when called: GetHP copies the enemy's figures into the fields and from there into the
 * widgets, and there is no per-frame update. Later changes to that enemy's health therefore stay
 * unseen until the next call.
 */
#include "combat/ShowEnemyHealthC.h"

#include "combat/BarShare.h"
#include "combat/StatusC.h"
#include "game/OnceLog.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace prowl {

void ShowEnemyHealthC::GetHP(int mhealth, SceneObject& mon, std::string monName) {
  const StatusC* status = mon.GetComponent<StatusC>();
  if (!status) {
    LogOnce(GetWorld(), Object().Path() + ": " + mon.Path() + " has no StatusC; the enemy panel is not updated");
    return;
  }
  maxHp = static_cast<float>(mhealth);
  // The maximum comes from the caller but the current health from the enemy itself, so the hit has
  // to be applied before this call.
  hp = static_cast<float>(status->health);
  target = Ref<SceneObject>(mon);
  // monName is moved from here, so the text below is taken from enemyName.
  enemyName = std::move(monName);
  hpPercent = BarShare(hp, maxHp);
  ShowPanel(true);
  if (Image* bar = HpBar.Get()) bar->fillAmount = hpPercent;
  if (Text* name = NameTxt.Get()) name->text = enemyName;
  // StatusC::Die sets health to 0, so a killing hit ends here with the panel hidden.
  if (hp <= 0.f) ShowPanel(false);
}

void ShowEnemyHealthC::ShowPanel(bool shown) {
  Image* panel = Border.Get();
  if (!panel) {
    LogOnce(GetWorld(), Object().Path() + ": ShowEnemyHealthC has no Border; the enemy panel is not shown");
    return;
  }
  if (panel->Object().ActiveSelf() != shown) panel->Object().SetActive(shown);
}

void ShowEnemyHealthC::Register(TypeBuilder<ShowEnemyHealthC>& t) {
  using S = ShowEnemyHealthC;
  t.Field("Border", &S::Border)
      .Field("HpBar", &S::HpBar)
      .Field("NameTxt", &S::NameTxt)
      .Field("enemyName", &S::enemyName)
      .Field("maxHp", &S::maxHp)
      .Field("hp", &S::hp)
      .Field("hpPercent", &S::hpPercent)
      .Field("target", &S::target);
}

PROWL_REGISTER_COMPONENT(ShowEnemyHealthC);

}  // namespace prowl
