/*
 * Draws the bars from the player's StatusC anew on each OnGUI call, so a changed value shows
 * without any notification. The static percent functions turn value and maximum into 0..100, and
 * OnGUI multiplies that by barMultiply to get a width in pixels. The label width is the one value
 * computed ahead, in Awake.
 */
#include "combat/HealthBarC.h"

#include <algorithm>
#include <cstdio>

#include "combat/StatusC.h"
#include "platform/ui/Gui.h"

namespace prowl {

namespace {

// value × 100 / maximum, truncated, within 0..100.
float WholePercent(int value, int maximum) {
  if (maximum <= 0) return 0.f;
  // The product is taken in 64 bits because value * 100 leaves the int range above 21,474,836. 2
  // of 3 gives 200 / 3 = 66.
  const long long percent = static_cast<long long>(value) * 100 / maximum;
  return static_cast<float>(std::clamp(percent, 0LL, 100LL));
}

}  // namespace

// The labels get the width of a full bar, 1.6 * 100 = 160 px by default. This replaces the value
// set in the field, and a later change of barMultiply does not reach it.
void HealthBarC::Awake() { hptext = barMultiply * 100.f; }

float HealthBarC::HealthPercent(const StatusC& status) { return WholePercent(status.health, status.maxHealth); }

float HealthBarC::ExpPercent(const StatusC& status) { return WholePercent(status.exp, status.maxExp); }

float HealthBarC::ManaPercent(const StatusC& status) {
  if (status.maxMana <= 0) return 0.f;
  // Mana is a float, so 50.5 of 200 stays 25.25 percent and the bar can move by parts of a
  // percent.
  return std::clamp(status.mana * 100.f / static_cast<float>(status.maxMana), 0.f, 100.f);
}

std::string HealthBarC::ManaLabel(float mana) {
  char text[32];
  std::snprintf(text, sizeof text, "%.7g", static_cast<double>(mana));
  return text;
}

void HealthBarC::OnGUI() {
  const SceneObject* owner = player.Get();
  const StatusC* status = owner ? owner->GetComponent<StatusC>() : nullptr;
  if (!status) return;
  // Later draws cover earlier ones, so the frame goes first, then the bars, then the texts.
  GUI::DrawTexture({maxHpBarPosition.x, maxHpBarPosition.y, maxHpBarWidth, maxHpBarHeigh}, maxHpBar.Get());
  GUI::DrawTexture({hpBarPosition.x, hpBarPosition.y, barMultiply * HealthPercent(*status), barHeight}, hpBar.Get());
  GUI::DrawTexture({mpBarPosition.x, mpBarPosition.y, barMultiply * ManaPercent(*status), barHeight}, mpBar.Get());
  GUI::DrawTexture({expBarPosition.x, expBarPosition.y, barMultiply * ExpPercent(*status), expBarHeight}, expBar.Get());
  GUI::Label({levelPosition.x, levelPosition.y, 50.f, 50.f}, std::to_string(status->level), textStyle);
  // The label spans the full bar width, not the filled part, so the text keeps its place as the
  // health drops.
  GUI::Label({hpBarPosition.x, hpBarPosition.y, hptext, barHeight},
             std::to_string(status->health) + "/" + std::to_string(status->maxHealth), hpTextStyle);
  GUI::Label({mpBarPosition.x, mpBarPosition.y, hptext, barHeight},
             ManaLabel(status->mana) + "/" + std::to_string(status->maxMana), hpTextStyle);
}

void HealthBarC::Register(TypeBuilder<HealthBarC>& t) {
  using H = HealthBarC;
  t.Field("maxHpBar", &H::maxHpBar)
      .Field("hpBar", &H::hpBar)
      .Field("mpBar", &H::mpBar)
      .Field("expBar", &H::expBar)
      .Field("maxHpBarPosition", &H::maxHpBarPosition)
      .Field("hpBarPosition", &H::hpBarPosition)
      .Field("mpBarPosition", &H::mpBarPosition)
      .Field("expBarPosition", &H::expBarPosition)
      .Field("levelPosition", &H::levelPosition)
      .Field("maxHpBarWidth", &H::maxHpBarWidth)
      .Field("maxHpBarHeigh", &H::maxHpBarHeigh)
      .Field("barHeight", &H::barHeight)
      .Field("expBarHeight", &H::expBarHeight)
      .Field("textStyle", &H::textStyle)
      .Field("hpTextStyle", &H::hpTextStyle)
      .Field("barMultiply", &H::barMultiply)
      .Field("player", &H::player)
      .Field("hptext", &H::hptext);
}

PROWL_REGISTER_COMPONENT(HealthBarC);

}  // namespace prowl
