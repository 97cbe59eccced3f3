#pragma once
// A floating health bar over a character (on a world-space canvas under
// it): the fill closes a fixed share of the gap to the character's health
// share every frame, tied to the physics step rather than the frame time,
// so it also moves while the game is paused.

#include "platform/core/Component.h"

namespace prowl {

class Image;
class StatusC;

class HealthBar1 : public Component {
  PROWL_COMPONENT(HealthBar1, Component)
 public:
  static constexpr float kGapPerFixedStep = 1.5f;  // × the fixed step length: 0.03 of the gap a frame

  Ref<Image> _healthSlider;
  int _currentHealth = 0;
  float _maxHealth = 0.f;

  void Start() override;
  void Update() override;

  static void Register(TypeBuilder<HealthBar1>& t);

 private:
  Ref<StatusC> status_;
};

}  // namespace prowl
