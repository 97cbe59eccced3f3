#pragma once
// The floating text of a pop-up copy (DamagePopupC), written by whoever
// spawns it: damage answers, life drain, experience and healing.

#include <string>

#include "platform/core/Math.h"

namespace prowl {

class DamagePopUp {
 public:
  static constexpr const char* kPartnerName = "damage pop-up";

  virtual void SetDamage(std::string text) = 0;
  virtual void SetTextColor(const Color& color) = 0;

 protected:
  ~DamagePopUp() = default;
};

}  // namespace prowl
