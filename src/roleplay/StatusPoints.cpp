/*
 * Trades one unspent point for a fixed gain, then has the record recompute itself.
 */
#include "roleplay/StatusPoints.h"

#include "combat/StatusC.h"

namespace prowl::status_points {

bool Raise(StatusC& status, int statusId) {
  if (status.statusPoint <= 0) return false;
  switch (statusId) {
    case 0: status.atk += 1; break;
    case 1:
      status.def += 1;
      status.maxHealth += 5;
      break;
    case 2:
      status.matk += 1;
      status.maxMana += 3;
      break;
    case 3: status.mdef += 1; break;
    // Leaves before the deduction, so an unknown id costs nothing.
    default: return false;
  }
  status.statusPoint -= 1;
  status.CalculateStatus();
  return true;
}

}  // namespace prowl::status_points
