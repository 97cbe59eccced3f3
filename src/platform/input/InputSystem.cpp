/*
 * Collects raw input between frames and turns it once a frame into the key, button and axis states
 * that the game reads. The feeding methods queue pointer events, text and clicks, add up motion,
 * and set one tracker per key, pad button or virtual source. In the PollInput phase Poll takes the
 * queues, lets the pointer handler see the events, and then works out keys, buttons and axes in
 * that order, since later steps read the results of earlier ones. The reading methods return those
 * stored results, so they do not change until the next poll. While a recorder is set, device input
 * is also passed to it as it is fed.
 */
#include "platform/input/InputSystem.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/input/InputRecorder.h"
#include "platform/scene/SceneDump.h"

namespace prowl {

namespace {
// The player's axis scales (the camera's speed and inversion), in --dump scene.
[[maybe_unused]] const bool kInputSection = SceneDump::RegisterSection("input", [](World& world) {
  // Stays an empty object in a world with no InputSystem. An axis the player has not scaled is
  // shown as 1.
  Json scales = Json::object();
  if (const InputSystem* input = world.FindSystem<InputSystem>()) {
    for (const char* axis : {"Mouse X", "Mouse Y"}) scales[axis] = input->AxisScale(axis);
  }
  return Json{{"axisScales", scales}};
});
}  // namespace

namespace {
int Code(KeyCode key) { return static_cast<int>(key); }
// Rejects code 0 and anything from kKeyCodeCount up, so a key that passes can index the per-key
// arrays.
bool ValidKey(KeyCode key) { return Code(key) > 0 && Code(key) < kKeyCodeCount; }

// Lands exactly on the target when it is within one step, so the value cannot swing around it:
// from 0.9 toward 1 with a step of 0.25 gives 1, not 1.15.
float MoveTowards(float value, float target, float step) {
  if (std::fabs(target - value) <= step) return target;
  return value + (target > value ? step : -step);
}

// The value of larger magnitude (the first on a tie).
float Larger(float a, float b) { return std::fabs(b) > std::fabs(a) ? b : a; }

// Infinity and NaN become 0. A NaN added to the motion or wheel sums would spoil the whole frame's
// total, and std::clamp lets NaN through.
float Finite(float value) { return std::isfinite(value) ? value : 0.f; }
Vec2 Finite(Vec2 value) { return {Finite(value.x), Finite(value.y)}; }
}  // namespace

InputSystem::InputSystem(World& world) : world_(world) {}

void InputSystem::OnPhase(FramePhase phase, World&) {
  if (phase == FramePhase::PollInput) Poll(world_.time.unscaledDeltaTime);
}

void InputSystem::SetBindings(InputBindings bindings) {
  bindings_ = std::move(bindings);
  // The smoothed values are kept by axis name, so without this an axis of the same name in the new
  // bindings would start from the old one's value.
  digitalSmooth_.clear();
}

void InputSystem::UseSceneBindings(const InputBindings* sceneBindings) {
  if (sceneBindings) {
    // Saved only the first time. When one scene with its own bindings follows another, the run's
    // bindings stay the saved ones and are not replaced by the first scene's.
    if (!runBindings_) runBindings_ = bindings_;
    SetBindings(*sceneBindings);
  } else if (runBindings_) {
    SetBindings(std::move(*runBindings_));
    runBindings_.reset();
  }
}

// ---- feeding ---------------------------------------------------------------------

// A physical Escape press is the phone's back key, which the game reads as
// pressed and released within one frame: held, down and up in the frame of the
// press and nothing after, however long the key stays down.
void InputSystem::SetKey(KeyCode key, bool pressed) {
  // Mouse buttons are refused here because ApplyPointerEvents sets their trackers from pointer
  // events.
  if (!ValidKey(key) || IsMouseKey(key)) return;
  // Recorded before the Escape rule below, so the recording holds the physical press and release,
  // and a replay fed through here folds them in the same way.
  if (recorder_) recorder_->Key(RecordTime(), key, pressed);
  ButtonTracker& tracker = keyTrackers_[Code(key)];
  if (key != KeyCode::Escape) {
    tracker.Set(pressed);
  } else if (pressed) {
    tracker.Set(true);
    tracker.Set(false);
  }
}

void InputSystem::PointerMove(int pointerId, Vec2 position) {
  Record(pointerId, "move", 0, position);
  pendingEvents_.push_back({PointerEvent::Kind::Move, pointerId, 0, Finite(position), false});
}

void InputSystem::PointerDown(int pointerId, int button, Vec2 position) {
  Record(pointerId, "down", button, position);
  // The button is clamped to 0..2 because ApplyPointerEvents adds it to Mouse0 to find the key
  // code.
  pendingEvents_.push_back({PointerEvent::Kind::Down, pointerId, std::clamp(button, 0, 2), Finite(position), false});
}

void InputSystem::PointerUp(int pointerId, int button, Vec2 position) {
  Record(pointerId, "up", button, position);
  pendingEvents_.push_back({PointerEvent::Kind::Up, pointerId, std::clamp(button, 0, 2), Finite(position), false});
}

void InputSystem::AddPointerMotion(Vec2 delta) {
  if (recorder_) recorder_->Look(RecordTime(), delta);
  // Motion counts only under a locked cursor, yet it is recorded either way, as a replay fed
  // through here meets the same check. Several calls between two polls add up.
  if (lockState == CursorLockMode::Locked) lockedMotion_ += Finite(delta);
}

void InputSystem::AddWheel(float notches) {
  if (recorder_) recorder_->Scroll(RecordTime(), notches);
  wheel_ += Finite(notches);
}

void InputSystem::AddText(std::string_view utf8) {
  if (recorder_ && !utf8.empty()) recorder_->Text(RecordTime(), utf8);
  pendingText_ += utf8;
}

void InputSystem::SetGamepadButton(int button, bool pressed) {
  if (button < 0 || button >= kGamepadButtonCount) return;
  if (recorder_) recorder_->PadButton(RecordTime(), button, pressed);
  padTrackers_[button].Set(pressed);
}

void InputSystem::SetGamepadAxis(int axis, float value) {
  if (axis < 0 || axis >= kGamepadAxisCount) return;
  if (recorder_) recorder_->PadAxis(RecordTime(), axis, value);
  // Finite has to come before the clamp, which would hand a NaN straight through.
  padAxes_[axis] = std::clamp(Finite(value), -1.f, 1.f);
}

void InputSystem::SetVirtualButton(uint64_t source, std::string_view name, bool pressed) {
  // On-screen controls follow the recorded pointer; only a timeline's own buttons are recorded.
  if (recorder_ && source == kTimelineSource) recorder_->Button(RecordTime(), name, pressed);
  auto it = virtualButtons_.find(name);
  if (it == virtualButtons_.end())
    it = virtualButtons_.emplace(std::string(name), std::map<uint64_t, ButtonTracker>{}).first;
  // Each source has its own tracker under the name, so one on-screen control letting go does not
  // overwrite the state of another that still holds the same button.
  it->second[source].Set(pressed);
}

void InputSystem::SetVirtualKey(uint64_t source, KeyCode key, bool pressed) {
  if (ValidKey(key)) virtualKeys_[Code(key)][source].Set(pressed);
}

void InputSystem::SetVirtualAxis(uint64_t source, std::string_view name, float value) {
  if (recorder_ && source == kTimelineSource) recorder_->Axis(RecordTime(), name, value);
  auto it = virtualAxes_.find(name);
  if (it == virtualAxes_.end()) it = virtualAxes_.emplace(std::string(name), std::map<uint64_t, float>{}).first;
  it->second[source] = std::clamp(Finite(value), -1.f, 1.f);
}

// Buttons and keys are set to released and keep their trackers, so the next poll still sees the
// change. Axis values have no tracker and are simply erased. The axis name itself stays in the map
// even with no sources left, and so PollAxes writes 0 for an axis that is not in the bindings;
// without the name its last value would remain.
void InputSystem::ReleaseSource(uint64_t source) {
  for (auto& [name, sources] : virtualButtons_) {
    if (auto it = sources.find(source); it != sources.end()) it->second.Set(false);
  }
  for (auto& [key, sources] : virtualKeys_) {
    if (auto it = sources.find(source); it != sources.end()) it->second.Set(false);
  }
  for (auto& [name, sources] : virtualAxes_) sources.erase(source);
}

void InputSystem::QueueWidgetClick(std::string path) { pendingClicks_.push_back(std::move(path)); }

void InputSystem::LoseFocus() {
  // A replayed "focus lost" lets go of the same keys and buttons itself.
  InputRecorder* recorder = std::exchange(recorder_, nullptr);
  // The recorder is detached during the releases because PointerUp would otherwise record each of
  // them as well.
  if (recorder) recorder->FocusLost(RecordTime());
  pendingFocusLost_ = true;
  // This range includes the mouse buttons, whose trackers sit in the same array, so right and
  // middle are let go here too.
  for (int code = 1; code < kKeyCodeCount; ++code) {
    if (keyTrackers_[code].Level()) keyTrackers_[code].Set(false);
  }
  for (int button = 0; button < kGamepadButtonCount; ++button) {
    if (padTrackers_[button].Level()) padTrackers_[button].Set(false);
  }
  for (const auto& [id, pointer] : pointers_) {
    // PointerUp only queues an event, so pointers_ is not changed while it is being walked. The
    // entries are updated or erased at the next poll.
    if (pointer.held) PointerUp(id, 0, pointer.position);
  }
  recorder_ = recorder;
}

// The same press and release within one frame that SetKey makes for Escape, but without a line in
// the recording.
void InputSystem::PressBackKey() {
  ButtonTracker& tracker = keyTrackers_[Code(KeyCode::Escape)];
  tracker.Set(true);
  tracker.Set(false);
}

void InputSystem::SetAxisScale(std::string_view name, float scale) {
  const float finite = std::isfinite(scale) ? scale : 1.f;
  // A scale of 1 is stored as no entry at all, so Axis can return the value untouched. A scale
  // that is not finite is treated as 1.
  if (finite == 1.f) {
    if (auto it = axisScales_.find(name); it != axisScales_.end()) axisScales_.erase(it);
    return;
  }
  axisScales_[std::string(name)] = finite;
}

float InputSystem::AxisScale(std::string_view name) const {
  const auto it = axisScales_.find(name);
  return it == axisScales_.end() ? 1.f : it->second;
}

double InputSystem::RecordTime() const { return world_.time.realtimeSinceStartup; }

void InputSystem::Record(int pointerId, std::string_view action, int button, Vec2 position) {
  if (!recorder_) return;
  // A touch line carries the pointer's id and leaves out the button.
  if (pointerId == PointerEvent::kMouse) recorder_->MousePointer(RecordTime(), action, button, position);
  else recorder_->Touch(RecordTime(), pointerId, action, position);
}

// ---- the poll ----------------------------------------------------------------------

void InputSystem::Poll(double frameSeconds) {
  // The queues are moved out first, so anything fed from here on belongs to the next frame. The
  // clear calls are needed because a moved-from container may hold anything.
  frameEvents_ = std::move(pendingEvents_);
  pendingEvents_.clear();
  frameText_ = std::move(pendingText_);
  pendingText_.clear();
  frameClicks_ = std::move(pendingClicks_);
  pendingClicks_.clear();
  focusLost_ = std::exchange(pendingFocusLost_, false);
  // Runs before the events are applied, so an event the handler marks as claimed is already kept
  // from the game this frame. Virtual buttons and axes set by the handler are also picked up by
  // the polls below.
  if (pointerHandler_) pointerHandler_(frameEvents_);
  // Must come before PollKeys, since it sets the mouse button trackers that PollKeys reads.
  ApplyPointerEvents();
  PollKeys();
  PollButtons();
  PollAxes(frameSeconds);
  // These are sums for one frame. They are cleared only after PollAxes has used them; left
  // standing, a single movement would keep turning the camera.
  lockedMotion_ = Vec2(0.f);
  dragMotion_ = Vec2(0.f);
  wheel_ = 0.f;
}

void InputSystem::ApplyPointerEvents() {
  for (const PointerEvent& event : frameEvents_) {
    const bool isMouse = event.pointerId == PointerEvent::kMouse;
    // The first finger to go down while there is no primary touch acts as the mouse. Later fingers
    // do not, and one that is still down when the primary lifts does not take over: it needs a new
    // Down.
    if (!isMouse && event.kind == PointerEvent::Kind::Down && primaryTouch_ < PointerEvent::kMouse) {
      primaryTouch_ = event.pointerId;
    }
    const bool drivesMouse = isMouse || event.pointerId == primaryTouch_;
    Pointer& pointer = pointers_[event.pointerId];
    const KeyCode mouseKey = static_cast<KeyCode>(Code(KeyCode::Mouse0) + event.button);
    // Has to run before the position is overwritten. A press at x 100, a move to 110 and a release
    // at 115 add 10 and then 5. The press itself adds nothing because the pointer was not yet
    // held, so a jump to a new spot is not taken for a drag.
    if (pointer.held && pointer.free) dragMotion_ += event.position - pointer.position;
    pointer.position = event.position;
    switch (event.kind) {
      case PointerEvent::Kind::Move: break;
      case PointerEvent::Kind::Down:
        // Whether a drag is free is settled by the press that starts it, and a further Down while
        // the pointer is held does not change it.
        if (!pointer.held) pointer.free = !event.claimed;
        pointer.held = true;
        if (drivesMouse && !event.claimed) keyTrackers_[Code(mouseKey)].Set(true);
        break;
      case PointerEvent::Kind::Up:
        pointer.held = false;
        // Passed on even when the event is claimed, so a button pressed in the game and released
        // over a claimed spot does not stay held.
        if (drivesMouse) keyTrackers_[Code(mouseKey)].Set(false);
        if (!isMouse) {
          // -2 stands for no primary touch and has to lie below kMouse for the test above to
          // accept the next finger. drivesMouse was worked out earlier, so the lifting finger
          // still sets the final pointer position.
          if (event.pointerId == primaryTouch_) primaryTouch_ = -2;
          // The pointer reference is dead after this erase; the code below uses only the event.
          pointers_.erase(event.pointerId);
        }
        break;
    }
    if (drivesMouse) pointerPosition_ = event.position;
  }
}

bool InputSystem::KeyboardOpen(KeyCode key) const { return !keyboardCaptured_ || IsMouseKey(key); }

void InputSystem::PollKeys() {
  for (int code = 1; code < kKeyCodeCount; ++code) {
    // Each physical tracker is polled once a frame, here, and the result is stored. Buttons and
    // axes read the stored state instead of polling again.
    rawKeys_[code] = keyTrackers_[code].Poll();
    rawKeyLevels_[code] = keyTrackers_[code].Level();
  }
  bool padLevels[kGamepadButtonCount];
  for (int button = 0; button < kGamepadButtonCount; ++button) {
    pads_[button] = padTrackers_[button].Poll();
    padLevels[button] = padTrackers_[button].Level();
  }
  // Filled completely before the key loop, because the entry that replaces a key can stand
  // anywhere in the list. If key A is given the keys {Mouse0}, the keyboard's own A no longer
  // counts as A and Mouse0 does. rawKeys_ still holds the physical A, so another binding can use
  // it.
  bool replaced[kKeyCodeCount] = {};
  for (const KeyEmulation& emulation : bindings_.keys) {
    if (ValidKey(emulation.key) && emulation.ReplacesOwnKey()) replaced[Code(emulation.key)] = true;
  }
  for (int code = 1; code < kKeyCodeCount; ++code) {
    ButtonAggregate& aggregate = keyAggregates_[code];
    if (!replaced[code] && KeyboardOpen(static_cast<KeyCode>(code))) {
      aggregate.Add(rawKeys_[code], rawKeyLevels_[code]);
    }
    // Virtual presses are added even when the key's own physical key is replaced or the keyboard
    // is captured.
    if (auto it = virtualKeys_.find(code); it != virtualKeys_.end()) {
      for (auto& [source, tracker] : it->second) aggregate.Add(tracker.Poll(), tracker.Level());
    }
    keys_[code] = {};
  }
  for (const KeyEmulation& emulation : bindings_.keys) {
    if (!ValidKey(emulation.key)) continue;
    for (int button : emulation.gamepadButtons) {
      keyAggregates_[Code(emulation.key)].Add(pads_[button], padLevels[button]);
    }
    for (KeyCode key : emulation.keys) {
      if (ValidKey(key) && KeyboardOpen(key)) {
        keyAggregates_[Code(emulation.key)].Add(rawKeys_[Code(key)], rawKeyLevels_[Code(key)]);
      }
    }
  }
  // Finished only after every source has been added, so PollButtons finds complete states for the
  // keys that hold buttons.
  for (int code = 1; code < kKeyCodeCount; ++code) keys_[code] = keyAggregates_[code].Finish();
}

void InputSystem::PollButtons() {
  for (const ButtonBinding& binding : bindings_.buttons) {
    ButtonAggregate& aggregate = buttonAggregates_[binding.name];
    for (KeyCode key : binding.keys) {
      // Reads the physical key and not keys_, so a key whose own meaning was replaced can still
      // drive a button.
      if (ValidKey(key) && KeyboardOpen(key)) aggregate.Add(rawKeys_[Code(key)], rawKeyLevels_[Code(key)]);
    }
    for (int button : binding.gamepadButtons) {
      aggregate.Add(pads_[button], padTrackers_[button].Level());
    }
  }
  for (auto& [name, sources] : virtualButtons_) {
    // A name that only a virtual source uses gets an aggregate here, which lets Button find it
    // although no binding mentions it.
    auto it = buttonAggregates_.find(name);
    if (it == buttonAggregates_.end()) it = buttonAggregates_.emplace(name, ButtonAggregate{}).first;
    for (auto& [source, tracker] : sources) it->second.Add(tracker.Poll(), tracker.Level());
  }
  // A game key that holds buttons (the attack key holds "Fire1").
  for (const KeyEmulation& emulation : bindings_.keys) {
    if (!ValidKey(emulation.key)) continue;
    const int code = Code(emulation.key);
    for (const std::string& name : emulation.holds) {
      auto it = buttonAggregates_.find(name);
      if (it == buttonAggregates_.end()) it = buttonAggregates_.emplace(name, ButtonAggregate{}).first;
      // Uses the finished logical key, so the button follows every source of that key: keyboard,
      // mouse, gamepad and virtual.
      it->second.Add(keys_[code], keyAggregates_[code].Level());
    }
  }
  for (auto& [name, aggregate] : buttonAggregates_) buttons_[name] = aggregate.Finish();
}

float InputSystem::PadAxisValue(const GamepadAxisBinding& binding) const {
  const float value = padAxes_[binding.axis];
  const float magnitude = std::fabs(value);
  if (magnitude < binding.deadZone) return 0.f;
  // Stretches what lies beyond the dead zone so that the value starts from 0 at its edge instead
  // of jumping. With a dead zone of 0.2, a stick at 0.6 gives (0.6 - 0.2) / 0.8 = 0.5, and a scale
  // of -1 turns that into -0.5.
  const float rescaled = (magnitude - binding.deadZone) / (1.f - binding.deadZone);
  return std::clamp(std::copysign(rescaled, value) * binding.scale, -1.f, 1.f);
}

float InputSystem::DigitalTarget(const AxisBinding& binding) const {
  float target = 0.f;
  for (const auto& [negative, positive] : binding.keys) {
    auto held = [this](KeyCode key) { return ValidKey(key) && KeyboardOpen(key) && rawKeys_[Code(key)].held; };
    // Opposite directions held together cancel to 0. A key and a d-pad button for the same
    // direction add up to 2, which the clamp below brings back to 1.
    target += (held(positive) ? 1.f : 0.f) - (held(negative) ? 1.f : 0.f);
  }
  for (const auto& [negative, positive] : binding.gamepadButtons) {
    target += (pads_[positive].held ? 1.f : 0.f) - (pads_[negative].held ? 1.f : 0.f);
  }
  return std::clamp(target, -1.f, 1.f);
}

float InputSystem::AnalogueValue(const AxisBinding& binding) const {
  float value = 0.f;
  // Sources compete by magnitude and are not added, so a stick at 0.5 and another at -0.7 give
  // -0.7.
  for (const GamepadAxisBinding& pad : binding.gamepadAxes) value = Larger(value, PadAxisValue(pad));
  const Vec2 motion = lockedMotion_ + dragMotion_;
  switch (binding.mouse) {
    case MouseAxis::None: break;
    // Mouse motion is not limited to 1: 30 pixels at a scale of 0.1 read as 3.
    case MouseAxis::DeltaX: value = Larger(value, motion.x * binding.mouseScale); break;
    // The sign is turned, so motion toward smaller y reads as positive.
    case MouseAxis::DeltaY: value = Larger(value, -motion.y * binding.mouseScale); break;
    case MouseAxis::Wheel: value = Larger(value, wheel_ * binding.mouseScale); break;
  }
  if (auto it = virtualAxes_.find(binding.name); it != virtualAxes_.end()) {
    for (const auto& [source, sourceValue] : it->second) value = Larger(value, sourceValue);
  }
  return value;
}

void InputSystem::PollAxes(double frameSeconds) {
  const float dt = static_cast<float>(std::max(0.0, frameSeconds));
  for (const AxisBinding& binding : bindings_.axes) {
    const float target = DigitalTarget(binding);
    const float analogue = AnalogueValue(binding);
    float& smooth = digitalSmooth_[binding.name];
    if (target != 0.f) {
      // With a smoothed value of 0.5, a target of -1, a sensitivity of 3 and a frame of 0.02 s,
      // snapping restarts at 0 and gives -0.06. Without it the value would only fall to 0.44.
      if (binding.snap && smooth * target < 0.f) smooth = 0.f;
      smooth = binding.sensitivity <= 0.f ? target : MoveTowards(smooth, target, binding.sensitivity * dt);
    } else {
      smooth = binding.gravity <= 0.f ? 0.f : MoveTowards(smooth, 0.f, binding.gravity * dt);
    }
    // The analogue value enters after the smoothing and is never stored in digitalSmooth_, so a
    // stick or the mouse leaves no trailing value behind.
    axes_[binding.name] = {Larger(target, analogue), Larger(smooth, analogue)};
  }
  for (const auto& [name, sources] : virtualAxes_) {
    // AnalogueValue has already merged virtual values into the bound axes. Writing them again here
    // would wipe out the keyboard and stick part.
    if (bindings_.FindAxis(name)) continue;
    float value = 0.f;
    for (const auto& [source, sourceValue] : sources) value = Larger(value, sourceValue);
    axes_[name] = {value, value};
  }
}

// ---- reading ---------------------------------------------------------------------

void InputSystem::WarnUnknown(std::string_view kind, std::string_view name) const {
  // The key is built in storage kept for it: an unknown name asked for every
  // frame costs no allocation after its first warning.
  warnKey_.assign(kind).append(":").append(name);
  if (warned_.count(warnKey_) == 0) {
    warned_.insert(warnKey_);
    Log("Input ", kind, " \"", name, "\" is not set up in the bindings");
  }
}

AxisValue InputSystem::Axis(std::string_view name) const {
  if (auto it = axes_.find(name); it != axes_.end()) {
    const auto scale = axisScales_.find(name);
    if (scale == axisScales_.end()) return it->second;
    // The scale is applied on reading, so a change takes effect at once and the smoothing state
    // stays unscaled.
    return {it->second.raw * scale->second, it->second.smoothed * scale->second};
  }
  // An axis that is set up but has not been polled yet reads 0 without a warning.
  if (!HasAxis(name)) WarnUnknown("axis", name);
  return {};
}

ButtonState InputSystem::Button(std::string_view name) const {
  if (auto it = buttons_.find(name); it != buttons_.end()) return it->second;
  if (!HasButton(name)) WarnUnknown("button", name);
  return {};
}

bool InputSystem::HasAxis(std::string_view name) const {
  return bindings_.FindAxis(name) || virtualAxes_.count(name) > 0;
}

bool InputSystem::HasButton(std::string_view name) const {
  return bindings_.FindButton(name) || virtualButtons_.count(name) > 0;
}

ButtonState InputSystem::Key(KeyCode key) const {
  if (!ValidKey(key)) return {};
  // While the keyboard is captured this hides the key whatever gave it, gamepad and virtual
  // sources included. Buttons held through such a key are not affected.
  if (keyboardCaptured_ && !IsMouseKey(key)) return {};
  return keys_[Code(key)];
}

// The physical key alone, with no regard to capture, replaced keys or virtual sources.
ButtonState InputSystem::RawKey(KeyCode key) const { return ValidKey(key) ? rawKeys_[Code(key)] : ButtonState{}; }

// Hands the clicks over once: a second call in the same frame gets an empty list, and clicks
// nobody took are dropped when the next poll replaces them.
std::vector<std::string> InputSystem::TakeWidgetClicks() {
  std::vector<std::string> clicks = std::move(frameClicks_);
  frameClicks_.clear();
  return clicks;
}

}  // namespace prowl
