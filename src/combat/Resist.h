#pragma once
// Resistances to the abnormal states, in percent (tested by the abnormal-state
// routines against a draw of 0..99).

#include "platform/core/TypeRegistry.h"

namespace prowl {

struct Resist {
  PROWL_RECORD(Resist)
  int poisonResist = 0;
  int silenceResist = 0;
  int webResist = 0;
  int stunResist = 0;

  Resist operator+(const Resist& other) const;

  static void Register(TypeBuilder<Resist>& t);
};

}  // namespace prowl
