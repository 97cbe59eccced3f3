#pragma once
// A meal in progress as the camera sees it: where the carcass lies, so the
// view swings to keep it beside the creature instead of behind it.
// Implemented by the player's mission actions, on the creature.

#include <optional>

#include "platform/core/Math.h"

namespace prowl {

class MealView {
 public:
  // The carcass being eaten while the creature is at it; empty otherwise.
  virtual std::optional<Vec3> MealPosition() const = 0;

 protected:
  ~MealView() = default;
};

}  // namespace prowl
