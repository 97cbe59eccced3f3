#pragma once
// The touch-control input layer of a world. Devices (SDL events in a window),
// the on-screen controls and scripted timelines feed it between frames; at the
// start of each frame (FramePhase::PollInput) it turns what arrived into the
// state of every input name for that frame: axes with a raw and a smoothed
// value, buttons and key codes held / went down / went up. Game code reads it
// through Input (Input.h).
//
// Pointer positions are in canvas units: logical pixels from the top left of
// the screen (see Screen.h), the units of widgets and immediate-mode rectangles.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/Math.h"
#include "platform/input/ButtonTracker.h"
#include "platform/input/Gamepad.h"
#include "platform/input/InputBindings.h"
#include "platform/input/KeyCode.h"

namespace prowl {

enum class CursorLockMode { None, Locked, Confined };

struct PointerEvent {
  enum class Kind { Move, Down, Up };
  static constexpr int kMouse = -1;  // pointer id of the mouse; touches count from 0

  Kind kind = Kind::Move;
  int pointerId = kMouse;
  int button = 0;        // 0 primary (left mouse, a touch), 1 right, 2 middle
  Vec2 position{0.f};    // canvas units
  bool claimed = false;  // a widget took this press; game mouse buttons ignore it
};

struct AxisValue {
  float raw = 0.f;
  float smoothed = 0.f;
};

class InputRecorder;
class World;

class InputSystem : public EngineSystem {
 public:
  // Ids of virtual sources that are not components.
  static constexpr uint64_t kTimelineSource = 1;

  explicit InputSystem(World& world);
  void OnPhase(FramePhase phase, World& world) override;
  // Polls before every other system of the phase.
  int Order() const override { return -100; }

  void SetBindings(InputBindings bindings);
  const InputBindings& Bindings() const { return bindings_; }
  // A scene's own bindings (its "inputBindings" setting) in place of the
  // run's while it is active; null gives the run's back.
  void UseSceneBindings(const InputBindings* sceneBindings);

  // ---- feeding: call between frames; takes effect at the next poll ----
  void SetKey(KeyCode key, bool pressed);  // keyboard keys (mouse buttons go through pointer events)
  void PointerMove(int pointerId, Vec2 position);
  void PointerDown(int pointerId, int button, Vec2 position);
  void PointerUp(int pointerId, int button, Vec2 position);
  // Relative motion of a locked pointer (canvas units); ignored unless locked.
  void AddPointerMotion(Vec2 delta);
  void AddWheel(float notches);  // positive away from the user
  void AddText(std::string_view utf8);
  void SetGamepadButton(int button, bool pressed);
  void SetGamepadAxis(int axis, float value);  // sticks -1..1, triggers 0..1
  // Virtual sources (on-screen controls, timelines): each source holds its
  // own state per name; several sources on one name combine like devices.
  void SetVirtualButton(uint64_t source, std::string_view name, bool pressed);
  void SetVirtualKey(uint64_t source, KeyCode key, bool pressed);
  void SetVirtualAxis(uint64_t source, std::string_view name, float value);
  // Lets go of everything a source holds (an on-screen control switched off).
  void ReleaseSource(uint64_t source);
  // A widget click by object path, delivered by the widget layer this frame.
  void QueueWidgetClick(std::string path);
  // Everything fed from now on is also written to `recorder` (null: stop).
  void SetRecorder(InputRecorder* recorder) { recorder_ = recorder; }

  // The window lost focus or was minimised: keys, gamepad buttons and the
  // mouse buttons held then are let go (their releases would go elsewhere),
  // and the next frame reports FocusLost().
  void LoseFocus();
  // The back key, as a press of Escape would give it, in the next frame (the
  // gamepad's B in a menu). Not recorded: a replay presses B again.
  void PressBackKey();

  // What the player set: an axis reads `scale` times its value (the camera's
  // speed; negative inverts it). 1 (the default) or NaN: as bound.
  void SetAxisScale(std::string_view name, float scale);
  float AxisScale(std::string_view name) const;

  // ---- reading: this frame's state ----
  AxisValue Axis(std::string_view name) const;
  ButtonState Button(std::string_view name) const;
  // The game's view of a key: nothing while a text field has keyboard focus.
  ButtonState Key(KeyCode key) const;
  // The keyboard itself, for text fields.
  ButtonState RawKey(KeyCode key) const;
  // A gamepad button itself (menus walk with the d-pad whatever it is bound to).
  ButtonState GamepadButton(int button) const {
    return button >= 0 && button < kGamepadButtonCount ? pads_[button] : ButtonState{};
  }
  bool HasAxis(std::string_view name) const;
  bool HasButton(std::string_view name) const;
  // Last position of the mouse or the first touch (canvas units).
  Vec2 PointerPosition() const { return pointerPosition_; }
  // Pointer events of this frame, in arrival order.
  const std::vector<PointerEvent>& PointerEvents() const { return frameEvents_; }
  // Text typed since the last frame (UTF-8).
  const std::string& TypedText() const { return frameText_; }
  std::vector<std::string> TakeWidgetClicks();

  // The window lost focus since the previous frame (the game pauses).
  bool FocusLost() const { return focusLost_; }
  // A text field with keyboard focus hides the keyboard from the game.
  void SetKeyboardCaptured(bool captured) { keyboardCaptured_ = captured; }
  bool KeyboardCaptured() const { return keyboardCaptured_; }

  CursorLockMode lockState = CursorLockMode::None;
  bool cursorVisible = true;

  // The widget layer sees each frame's pointer events first and marks the
  // presses its widgets take (PointerEvent::claimed).
  using PointerHandler = std::function<void(std::vector<PointerEvent>&)>;
  void SetPointerHandler(PointerHandler handler) { pointerHandler_ = std::move(handler); }

 private:
  struct Pointer {
    bool held = false;
    bool free = false;  // pressed on no widget: its drags steer "Mouse X/Y"
    Vec2 position{0.f};
  };

  void Poll(double frameSeconds);
  void ApplyPointerEvents();
  void PollKeys();
  void PollButtons();
  void PollAxes(double frameSeconds);
  float AnalogueValue(const AxisBinding& binding) const;
  float DigitalTarget(const AxisBinding& binding) const;
  float PadAxisValue(const GamepadAxisBinding& binding) const;
  bool KeyboardOpen(KeyCode key) const;
  void WarnUnknown(std::string_view kind, std::string_view name) const;
  // (s) run time at the start of the frame the feed goes into.
  double RecordTime() const;
  void Record(int pointerId, std::string_view action, int button, Vec2 position);

  World& world_;
  InputBindings bindings_;
  std::optional<InputBindings> runBindings_;  // set while a scene's own bindings are in use
  PointerHandler pointerHandler_;
  InputRecorder* recorder_ = nullptr;

  // device state fed between frames
  ButtonTracker keyTrackers_[kKeyCodeCount];
  ButtonTracker padTrackers_[kGamepadButtonCount];
  float padAxes_[kGamepadAxisCount] = {};
  std::map<std::string, std::map<uint64_t, ButtonTracker>, std::less<>> virtualButtons_;
  std::map<int, std::map<uint64_t, ButtonTracker>> virtualKeys_;
  std::map<std::string, std::map<uint64_t, float>, std::less<>> virtualAxes_;
  std::vector<PointerEvent> pendingEvents_;
  std::string pendingText_;
  std::vector<std::string> pendingClicks_;
  bool pendingFocusLost_ = false;
  Vec2 lockedMotion_{0.f};
  float wheel_ = 0.f;

  // this frame
  std::map<int, Pointer> pointers_;
  int primaryTouch_ = -2;  // the touch that stands in for the mouse; none when < -1
  Vec2 pointerPosition_{0.f};
  Vec2 dragMotion_{0.f};
  std::vector<PointerEvent> frameEvents_;
  std::string frameText_;
  std::vector<std::string> frameClicks_;
  ButtonState rawKeys_[kKeyCodeCount];
  bool rawKeyLevels_[kKeyCodeCount] = {};
  ButtonState keys_[kKeyCodeCount];
  ButtonAggregate keyAggregates_[kKeyCodeCount];
  ButtonState pads_[kGamepadButtonCount];
  std::map<std::string, ButtonState, std::less<>> buttons_;
  std::map<std::string, ButtonAggregate, std::less<>> buttonAggregates_;
  std::map<std::string, AxisValue, std::less<>> axes_;
  std::map<std::string, float, std::less<>> digitalSmooth_;
  std::map<std::string, float, std::less<>> axisScales_;
  bool keyboardCaptured_ = false;
  bool focusLost_ = false;
  mutable std::set<std::string, std::less<>> warned_;
  mutable std::string warnKey_;
};

}  // namespace prowl
