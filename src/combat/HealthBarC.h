#pragma once
// The player's bars drawn in immediate mode: a frame, then health, mana and
// experience bars `barMultiply` pixels wide per percent, the level number and
// "value/maximum" labels over the health and mana bars.

#include <string>

#include "platform/core/Component.h"
#include "platform/render/Texture.h"
#include "platform/ui/GuiStyle.h"

namespace prowl {

class StatusC;

class HealthBarC : public Component {
  PROWL_COMPONENT(HealthBarC, Component)
 public:
  AssetRef<Texture> maxHpBar;
  AssetRef<Texture> hpBar;
  AssetRef<Texture> mpBar;
  AssetRef<Texture> expBar;
  Vec2 maxHpBarPosition{20.f, 20.f};  // (px from the top left)
  Vec2 hpBarPosition{152.f, 48.f};
  Vec2 mpBarPosition{152.f, 71.f};
  Vec2 expBarPosition{152.f, 94.f};
  Vec2 levelPosition{24.f, 86.f};
  float maxHpBarWidth = 310.f;
  float maxHpBarHeigh = 115.f;
  float barHeight = 19.f;
  float expBarHeight = 8.f;
  GUIStyle textStyle;
  GUIStyle hpTextStyle;
  float barMultiply = 1.6f;  // (px per percent)
  Ref<SceneObject> player;
  float hptext = 100.f;  // (px) width of the number labels

  void Awake() override;
  void OnGUI() override;

  // Percentages of the bars (0..100): health and experience truncate, mana
  // keeps its fraction; a maximum of 0 or less gives 0.
  static float HealthPercent(const StatusC& status);
  static float ManaPercent(const StatusC& status);
  static float ExpPercent(const StatusC& status);
  // Mana as its label shows it: up to 7 significant digits, no trailing zeros.
  static std::string ManaLabel(float mana);

  static void Register(TypeBuilder<HealthBarC>& t);
};

}  // namespace prowl
