#pragma once
// Slow regeneration of its character's health and mana: while a value is
// below its maximum, a timer runs; each time it reaches its delay the value
// gains a share of its maximum (at least 1) and the timer restarts. At the
// maximum the timer holds where it stands.

#include "platform/core/Component.h"

namespace prowl {

class StatusC;

class HpMpRegenC : public Component {
  PROWL_COMPONENT(HpMpRegenC, Component)
 public:
  int hpRegen = 0;           // (% of maximum health per pulse)
  int mpRegen = 3;           // (% of maximum mana per pulse)
  float hpRegenDelay = 3.f;  // (s)
  float mpRegenDelay = 3.f;  // (s)
  float hpTime = 0.f;
  float mpTime = 0.f;
  Ref<StatusC> stat;

  void Start() override;
  void Update() override;

  // A pulse's gain: rate % of the maximum, truncated, at least 1.
  static int PulseAmount(int rate, int maximum);

  static void Register(TypeBuilder<HpMpRegenC>& t);

 private:
  // Advances `timer`; true when it had reached `delay` (and is restarted).
  bool Pulse(float& timer, float delay);
};

}  // namespace prowl
