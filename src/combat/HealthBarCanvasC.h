#pragma once
// The player's health, mana and experience bars on interface widgets. The
// health fill eases toward the player's share at one whole bar per second of
// real time (so it also moves while the game is paused); mana and
// experience follow at once; each text shows "value/maximum".

#include "platform/core/Component.h"

namespace prowl {

class Image;
class StatusC;
class Text;

class HealthBarCanvasC : public Component {
  PROWL_COMPONENT(HealthBarCanvasC, Component)
 public:
  static constexpr float kEasePerSecond = 1.f;  // (bars per second of real time)

  Ref<Image> hpBar;
  Ref<Image> mpBar;
  Ref<Image> expBar;        // optional
  Ref<Text> hpText;         // optional
  Ref<Text> mpText;         // optional
  Ref<Text> expText;        // optional
  Ref<SceneObject> player;  // empty: the object tagged "Player"

  void Start() override;
  void Update() override;

  // The player's death: an empty health bar and "--".
  void ShowDeath();

  static void Register(TypeBuilder<HealthBarCanvasC>& t);

 private:
  void EaseHealth(const StatusC& status);
  void ShowShares(const StatusC& status);
  void ShowTexts(const StatusC& status);
};

}  // namespace prowl
