/*
 * Update copies the player's StatusC into the widgets each frame until the player dies or is gone.
 * Health moves through EaseHealth, while ShowShares and ShowTexts write their values directly.
 * ShowDeath is called from StatusC::PlayerDeath once `dead` is set, and from then on Update leaves
 * the widgets alone.
 */
#include "combat/HealthBarCanvasC.h"

#include <cmath>
#include <string>

#include "combat/BarShare.h"
#include "combat/StatusC.h"
#include "game/OnceLog.h"
#include "platform/core/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace prowl {

void HealthBarCanvasC::Start() {
  // A player assigned beforehand is kept. If the tag finds nothing either, the first Update
  // destroys this object.
  if (!player) player = Ref<SceneObject>(GetWorld().FindWithTag("Player"));
}

void HealthBarCanvasC::Update() {
  SceneObject* owner = player.Get();
  if (!owner) {
    GetWorld().Destroy(Object());
    return;
  }
  const StatusC* status = owner->GetComponent<StatusC>();
  if (!status) {
    LogOnce(GetWorld(),
            Object().Path() + ": the player " + owner->Path() + " has no StatusC; the bars stay as they are");
    return;
  }
  // The death has written its "--": the killing hit's frame must not undo it.
  if (status->dead) return;
  EaseHealth(*status);
  ShowShares(*status);
  ShowTexts(*status);
}

void HealthBarCanvasC::EaseHealth(const StatusC& status) {
  Image* bar = hpBar.Get();
  if (!bar) {
    LogOnce(GetWorld(), Object().Path() + ": HealthBarCanvasC has no hpBar; health is not shown");
    return;
  }
  const float target = BarShare(static_cast<float>(status.health), static_cast<float>(status.maxHealth));
  const float step = kEasePerSecond * static_cast<float>(Time().unscaledDeltaTime);
  const float now = bar->fillAmount;
  // Within one step of the target the fill lands on it exactly; otherwise it would overshoot and
  // swing around it. From 0.8 toward 0.5 a 0.1 s frame gives 0.7, and the third such frame reaches
  // 0.5.
  bar->fillAmount = std::abs(target - now) <= step ? target : now + std::copysign(step, target - now);
}

void HealthBarCanvasC::ShowShares(const StatusC& status) {
  if (Image* bar = mpBar.Get()) {
    bar->fillAmount = BarShare(status.mana, static_cast<float>(status.maxMana));
  } else {
    LogOnce(GetWorld(), Object().Path() + ": HealthBarCanvasC has no mpBar; mana is not shown");
  }
  // The experience bar may be absent, so unlike the mana bar it is skipped without a log line.
  if (Image* bar = expBar.Get()) {
    bar->fillAmount = BarShare(static_cast<float>(status.exp), static_cast<float>(status.maxExp));
  }
}

void HealthBarCanvasC::ShowTexts(const StatusC& status) {
  const auto pair = [](long long value, int maximum) { return std::to_string(value) + "/" + std::to_string(maximum); };
  if (Text* text = expText.Get()) text->text = pair(status.exp, status.maxExp);
  if (Text* text = hpText.Get()) text->text = pair(status.health, status.maxHealth);
  // Mana is rounded down, so 12.9 reads as 12 and the text does not promise mana the player lacks.
  if (Text* text = mpText.Get()) text->text = pair(static_cast<long long>(std::floor(status.mana)), status.maxMana);
}

void HealthBarCanvasC::ShowDeath() {
  // The fill is set to empty at once, without easing, because Update no longer runs EaseHealth for
  // a dead player.
  if (Image* bar = hpBar.Get()) bar->fillAmount = 0.f;
  if (Text* text = hpText.Get()) text->text = "--";
}

void HealthBarCanvasC::Register(TypeBuilder<HealthBarCanvasC>& t) {
  t.Field("hpBar", &HealthBarCanvasC::hpBar)
      .Field("mpBar", &HealthBarCanvasC::mpBar)
      .Field("expBar", &HealthBarCanvasC::expBar)
      .Field("hpText", &HealthBarCanvasC::hpText)
      .Field("mpText", &HealthBarCanvasC::mpText)
      .Field("expText", &HealthBarCanvasC::expText)
      .Field("player", &HealthBarCanvasC::player);
}

PROWL_REGISTER_COMPONENT(HealthBarCanvasC);

}  // namespace prowl
