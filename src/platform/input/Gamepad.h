#pragma once
// Gamepad buttons and axes by name, numbered as SDL's game-controller layout
// numbers them ("a" is the bottom face button, "lefty" grows downward).

#include <optional>
#include <string_view>

namespace prowl {

inline constexpr int kGamepadButtonCount = 15;  // a .. dpright
inline constexpr int kGamepadAxisCount = 6;     // leftx .. righttrigger

std::optional<int> ParseGamepadButton(std::string_view name);
std::optional<int> ParseGamepadAxis(std::string_view name);
std::string_view GamepadButtonName(int button);
std::string_view GamepadAxisName(int axis);

}  // namespace prowl
