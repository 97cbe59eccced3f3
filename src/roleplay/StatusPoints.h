#pragma once
// Spending one status point on a base statistic, as both status windows do:
// 0 STR (atk + 1), 1 DEF (def + 1, maxHealth + 5), 2 MATK (matk + 1,
// maxMana + 3), 3 MDEF (mdef + 1); the record is then recalculated.

namespace prowl {

class StatusC;

namespace status_points {

constexpr int kStatistics = 4;

// Answers whether a point was spent: not without points, not for other ids.
bool Raise(StatusC& status, int statusId);

}  // namespace status_points
}  // namespace prowl
