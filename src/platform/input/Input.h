#pragma once
// What game code reads: the input names of this frame from the input layer
// (InputSystem) of the world being stepped (World::Current(): the world whose
// Step is running; outside any Step, the newest live world). Without a world
// everything reads as released and zero.

#include <string_view>

#include "platform/core/Math.h"
#include "platform/input/InputSystem.h"
#include "platform/input/KeyCode.h"

namespace prowl {

class Input {
 public:
  // Smoothed axis, -1..1 (mouse axes: motion this frame, unbounded).
  static float GetAxis(std::string_view name);
  static float GetAxisRaw(std::string_view name);
  static bool GetButton(std::string_view name);
  static bool GetButtonDown(std::string_view name);
  static bool GetButtonUp(std::string_view name);
  static bool GetKey(KeyCode key);
  static bool GetKeyDown(KeyCode key);
  static bool GetKeyUp(KeyCode key);
  // Mouse buttons 0 left, 1 right, 2 middle (a touch counts as 0).
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  // Logical pixels with the origin at the bottom left, like camera screen points.
  static Vec3 MousePosition();
  // Canvas units: logical pixels from the top left (widgets, immediate mode).
  static Vec2 PointerInCanvas();

  // The running world's input layer, or null.
  static InputSystem* System();
};

class Cursor {
 public:
  static CursorLockMode LockState();
  static void SetLockState(CursorLockMode mode);
  static bool Visible();
  static void SetVisible(bool visible);
};

}  // namespace prowl
