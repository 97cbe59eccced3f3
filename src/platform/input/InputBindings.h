#pragma once
// Which devices produce which input names: content/input/bindings.json (the
// format is in docs/controls.md). Keyboard keys always read as their own key
// codes as well; bindings add the named axes and buttons, gamepad buttons that
// stand for key codes, and the on-screen controls of the touch layout.

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/TypeRegistry.h"
#include "platform/input/KeyCode.h"
#include "platform/scene/AssetRegistry.h"

namespace prowl {

enum class MouseAxis { None, DeltaX, DeltaY, Wheel };

struct GamepadAxisBinding {
  int axis = 0;
  float scale = 1.f;      // -1 turns "lefty" (down) into an up-positive axis
  float deadZone = 0.2f;  // |value| below this reads 0; the rest is rescaled to 0..1
};

struct AxisBinding {
  std::string name;
  std::vector<std::pair<KeyCode, KeyCode>> keys;    // (negative, positive)
  std::vector<std::pair<int, int>> gamepadButtons;  // (negative, positive), e.g. the d-pad
  std::vector<GamepadAxisBinding> gamepadAxes;
  MouseAxis mouse = MouseAxis::None;
  float mouseScale = 0.1f;  // per logical pixel of motion, or per wheel notch
  // Smoothing of the digital sources (keys, d-pad); analogue sources read the
  // same raw and smoothed. 0 means no smoothing.
  float sensitivity = 3.f;  // (units/s) toward a pressed direction
  float gravity = 3.f;      // (units/s) back to 0 when released
  bool snap = true;         // pressing the opposite direction starts from 0
};

struct ButtonBinding {
  std::string name;
  std::vector<KeyCode> keys;  // keyboard keys and mouse buttons (Mouse0..2)
  std::vector<int> gamepadButtons;
};

// A game key: gamepad buttons that stand for a key code (the attack key A,
// Escape...). With `keys` it becomes a logical key: those physical keys and
// mouse buttons give it instead of its own key, which is free for other
// bindings; `holds` names buttons held with it.
struct KeyEmulation {
  KeyCode key = KeyCode::None;
  std::vector<int> gamepadButtons;
  std::vector<KeyCode> keys;       // replace the key's own physical key when not empty
  std::vector<std::string> holds;  // buttons held while the key is
  bool ReplacesOwnKey() const { return !keys.empty(); }
};

// One control of the on-screen touch layout, placed on an overlay canvas in
// reference pixels.
struct OnScreenControl {
  enum class Kind { Stick, Button };
  Kind kind = Kind::Button;
  std::string name;                           // object name on the overlay canvas
  std::string label;                          // text on a button
  Vec2 anchor{0.f, 1.f};                      // (0,0) top-left .. (1,1) bottom-right of the canvas
  Vec2 position{0.f};                         // centre relative to the anchor (reference px, +y down)
  Vec2 size{120.f};                           // (reference px)
  std::string horizontalAxis = "Horizontal";  // stick
  std::string verticalAxis = "Vertical";      // stick
  std::string button;                         // button: a button name it holds...
  KeyCode key = KeyCode::None;                // ...or a key code
  bool hidden = false;  // built switched off: game code shows it while it applies (the Ride button)
};

struct InputBindings {
  std::vector<AxisBinding> axes;
  std::vector<ButtonBinding> buttons;
  std::vector<KeyEmulation> keys;
  std::vector<OnScreenControl> onScreen;
  // Key codes the game reads directly; no axis or button may take them.
  std::vector<KeyCode> gameKeys;

  const AxisBinding* FindAxis(std::string_view name) const;
  const ButtonBinding* FindButton(std::string_view name) const;

  // Reads a bindings document; on failure `error` gives the JSON pointer and
  // the reason, and `out` is left as it was.
  static bool Parse(const Json& json, InputBindings& out, std::string& error);
  static bool Load(const std::filesystem::path& file, InputBindings& out, std::string& error);
  // input/bindings.json under a content root (the run's; the source tree's by default).
  static std::filesystem::path DefaultFile(
      const std::filesystem::path& contentRoot = AssetRegistry::SourceContentRoot());
};

}  // namespace prowl
