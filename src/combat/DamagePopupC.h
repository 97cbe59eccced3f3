#pragma once
// A floating number over a hit, a heal or a reward: it rises from about 50
// pixels above its point and goes after `duration`. The text and its colour
// are written by whoever spawns the copy.

#include <string>

#include "game/DamagePopUp.h"
#include "platform/core/Component.h"
#include "platform/ui/GuiStyle.h"

namespace prowl {

class DamagePopupC : public Component, public DamagePopUp {
  PROWL_COMPONENT(DamagePopupC, Component)
 public:
  static constexpr float kGlideStep = 0.03f;  // (s) of game time per rise of 2 pixels
  static constexpr float kWidth = 200.f, kHeight = 50.f;

  Vec3 targetScreenPosition{0.f};
  std::string damage;
  GUIStyle fontStyle;
  float duration = 0.5f;  // (s)
  int glide = 50;         // (px) above the projected point

  void Start() override;
  void Update() override;
  void OnGUI() override;

  void SetDamage(std::string text) override { damage = std::move(text); }
  void SetTextColor(const Color& color) override { fontStyle.textColor = color; }

  static void Register(TypeBuilder<DamagePopupC>& t);

 private:
  double startTime_ = 0.0;
  int startGlide_ = 50;
};

}  // namespace prowl
