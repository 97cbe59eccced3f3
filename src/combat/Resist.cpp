/*
 * Adds two sets of resistances member by member and registers the four values by name.
 */
#include "combat/Resist.h"

#include "platform/core/Math.h"

namespace prowl {

Resist Resist::operator+(const Resist& other) const {
  Resist sum;
  // Saturating addition pins an extreme sum at the integer limit instead of wrapping to the
  // opposite sign.
  sum.poisonResist = AddSaturated(poisonResist, other.poisonResist);
  sum.silenceResist = AddSaturated(silenceResist, other.silenceResist);
  sum.webResist = AddSaturated(webResist, other.webResist);
  sum.stunResist = AddSaturated(stunResist, other.stunResist);
  return sum;
}

void Resist::Register(TypeBuilder<Resist>& t) {
  t.Field("poisonResist", &Resist::poisonResist)
      .Field("silenceResist", &Resist::silenceResist)
      .Field("webResist", &Resist::webResist)
      .Field("stunResist", &Resist::stunResist);
}

}  // namespace prowl
