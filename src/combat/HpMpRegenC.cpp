/*
 * Start keeps a reference to the StatusC on the same object, and Update feeds health and mana
 * through Pulse with separate timers, so the two pulses are independent. Without a StatusC, Update
 * does nothing.
 */
#include "combat/HpMpRegenC.h"

#include <algorithm>

#include "combat/StatusC.h"
#include "game/OnceLog.h"

namespace prowl {

void HpMpRegenC::Start() {
  stat = Ref<StatusC>(GetComponent<StatusC>());
  if (!stat) LogOnce(GetWorld(), Object().Path() + ": HpMpRegenC needs a StatusC on its object; nothing regenerates");
}

int HpMpRegenC::PulseAmount(int rate, int maximum) {
  // The product is taken in 64 bits. 3 % of 250 is 750 / 100 = 7, while 3 % of 20 truncates to 0
  // and is raised to 1.
  return std::max(1, static_cast<int>(static_cast<long long>(rate) * maximum / 100));
}

bool HpMpRegenC::Pulse(float& timer, float delay) {
  // The tolerance lets a sum of frame times that ends a hair below the delay count as reached.
  if (timer < delay - static_cast<float>(GameTime::kTolerance)) {
    timer += Time().DeltaTime();
    return false;
  }
  timer = 0.f;
  return true;
}

void HpMpRegenC::Update() {
  StatusC* status = stat.Get();
  if (!status) return;
  // Pulse stands last because it changes the timer: with no regeneration set or health full, the
  // earlier tests stop before it.
  if (hpRegen >= 1 && status->health < status->maxHealth && Pulse(hpTime, hpRegenDelay)) {
    status->health = std::min(AddSaturated(status->health, PulseAmount(hpRegen, status->maxHealth)), status->maxHealth);
  }
  const auto maxMana = static_cast<float>(status->maxMana);
  if (mpRegen >= 1 && status->mana < maxMana && Pulse(mpTime, mpRegenDelay)) {
    status->mana = std::min(status->mana + static_cast<float>(PulseAmount(mpRegen, status->maxMana)), maxMana);
  }
}

void HpMpRegenC::Register(TypeBuilder<HpMpRegenC>& t) {
  using H = HpMpRegenC;
  t.Field("hpRegen", &H::hpRegen)
      .Field("mpRegen", &H::mpRegen)
      .Field("hpRegenDelay", &H::hpRegenDelay)
      .Field("mpRegenDelay", &H::mpRegenDelay)
      .Field("hpTime", &H::hpTime)
      .Field("mpTime", &H::mpTime)
      .Field("stat", &H::stat);
}

PROWL_REGISTER_COMPONENT(HpMpRegenC);

}  // namespace prowl
