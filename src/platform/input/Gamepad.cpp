/*
 * Translates between the lower-case names of gamepad buttons and axes and their numbers, in both
 * directions. Both directions use the same two tables, in which an entry's index is its number, so
 * a name and its number cannot drift apart.
 */
#include "platform/input/Gamepad.h"

namespace prowl {

namespace {
// The order is the numbering: "a" is 0 and "dpup" is 11. Moving an entry renumbers it, and an
// entry left out at the end would leave an empty name.
constexpr std::string_view kButtons[kGamepadButtonCount] = {"a",
                                                            "b",
                                                            "x",
                                                            "y",
                                                            "back",
                                                            "guide",
                                                            "start",
                                                            "leftstick",
                                                            "rightstick",
                                                            "leftshoulder",
                                                            "rightshoulder",
                                                            "dpup",
                                                            "dpdown",
                                                            "dpleft",
                                                            "dpright"};
constexpr std::string_view kAxes[kGamepadAxisCount] = {"leftx",  "lefty",       "rightx",
                                                       "righty", "lefttrigger", "righttrigger"};
}  // namespace

// The match is exact, including case: "dpup" gives 11, "DPUP" gives nullopt.
std::optional<int> ParseGamepadButton(std::string_view name) {
  for (int i = 0; i < kGamepadButtonCount; ++i) {
    if (kButtons[i] == name) return i;
  }
  return std::nullopt;
}

std::optional<int> ParseGamepadAxis(std::string_view name) {
  for (int i = 0; i < kGamepadAxisCount; ++i) {
    if (kAxes[i] == name) return i;
  }
  return std::nullopt;
}

// Any int may be passed; one outside the table gives "?", which the parser does not accept back.
std::string_view GamepadButtonName(int button) {
  return button >= 0 && button < kGamepadButtonCount ? kButtons[button] : std::string_view("?");
}

std::string_view GamepadAxisName(int axis) {
  return axis >= 0 && axis < kGamepadAxisCount ? kAxes[axis] : std::string_view("?");
}

}  // namespace prowl
