#pragma once
// Chartboost: recognised in the ad lists and the id record, never set up nor shown.

namespace prowl {

class ChartboostInit {};

}  // namespace prowl
