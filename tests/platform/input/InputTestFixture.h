/*
 * Sets up a world whose InputSystem already has bindings parsed from an inline JSON text. A test
 * feeds events to the InputSystem, calls Step, and then reads the result through it or through the
 * static Input calls.
 */
#pragma once
// A headless world with an input layer and small bindings, stepped at 1/64 s.

#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/scene/JsonFile.h"

namespace prowl::test {

// A power of two is exact in binary, so adding it up brings no rounding error: k frames sum to
// exactly k/64 s.
inline constexpr double kFrame = 1.0 / 64.0;

// EXPECT is used because ASSERT cannot return from a function with a value; bad text marks the
// test failed and the bindings are still returned.
inline InputBindings ParseBindings(const std::string& text) {
  Json json;
  std::string error;
  EXPECT_TRUE(ParseContentJson(text, json, error)) << error;
  InputBindings bindings;
  EXPECT_TRUE(InputBindings::Parse(json, bindings, error)) << error;
  return bindings;
}

class InputFixture : public ::testing::Test {
 protected:
  InputFixture() : input(world.System<InputSystem>()) {
    input.SetBindings(ParseBindings(R"({
      "gameKeys": ["A", "E", "Escape"],
      "axes": {
        "Horizontal": {"keys": [["LeftArrow", "RightArrow"]], "gamepadButtons": [["dpleft", "dpright"]],
                       "gamepadAxes": [{"axis": "leftx", "deadZone": 0.2}], "sensitivity": 4, "gravity": 8},
        "Vertical": {"keys": [["DownArrow", "UpArrow"]], "gamepadAxes": [{"axis": "lefty", "scale": -1}]},
        "Mouse X": {"mouse": "deltaX", "mouseScale": 0.1},
        "Mouse Y": {"mouse": "deltaY", "mouseScale": 0.1},
        "Mouse ScrollWheel": {"mouse": "wheel", "mouseScale": 0.1}
      },
      "buttons": {
        "Jump": {"keys": ["Space"], "gamepad": ["a"]},
        "Fire1": {"keys": ["LeftControl", "Mouse0"]}
      },
      "keys": {"A": {"gamepad": ["x"]}}
    })"));
  }

  void Step() { world.Step(kFrame); }

  // Keep world above input: members are initialised in declaration order, and the reference is
  // taken from world.
  World world;
  InputSystem& input;
};

}  // namespace prowl::test
