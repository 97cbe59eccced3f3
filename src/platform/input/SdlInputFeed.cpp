/*
 * Translates SDL events into calls on the input system and carries the cursor state the game wants
 * back to SDL. Feed switches on the event type, and the helpers above it convert key codes, mouse
 * buttons and positions into the engine's own numbering and canvas units. The two directions meet
 * in SDL's relative mouse mode: ApplyCursor sets it, and Feed reads it to decide whether mouse
 * movement is reported as motion or as a position. Opened controllers are owned by the feed until
 * they are unplugged or the feed is destroyed.
 */
#include "platform/input/SdlInputFeed.h"

#include <SDL.h>

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/input/InputSystem.h"

namespace prowl {

namespace {

// Maps ranges by arithmetic and the rest by the switch; a key without a counterpart becomes
// KeyCode::None.
KeyCode ToKeyCode(SDL_Keycode key) {
  // Letters, digits, space and a few controls share their character codes.
  if (key >= SDLK_a && key <= SDLK_z) return static_cast<KeyCode>(key);
  if (key >= SDLK_0 && key <= SDLK_9) return static_cast<KeyCode>(key);
  // SDL numbers its function keys far above the engine's, but both sets are consecutive, so the
  // distance from F1 carries over: F5 is 282 + 4 = 286.
  if (key >= SDLK_F1 && key <= SDLK_F12) {
    return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
  }
  // SDL places keypad 0 after keypad 9, so only 1 to 9 can be mapped as a range; 0 has its own
  // case below.
  if (key >= SDLK_KP_1 && key <= SDLK_KP_9) {
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Keypad1) + (key - SDLK_KP_1));
  }
  switch (key) {
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_RETURN: return KeyCode::Return;
    case SDLK_ESCAPE: return KeyCode::Escape;
    case SDLK_AC_BACK: return KeyCode::Escape;  // a phone's back key
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_COMMA: return KeyCode::Comma;
    case SDLK_MINUS: return KeyCode::Minus;
    case SDLK_PERIOD: return KeyCode::Period;
    case SDLK_SLASH: return KeyCode::Slash;
    case SDLK_SEMICOLON: return KeyCode::Semicolon;
    case SDLK_EQUALS: return KeyCode::Equals;
    case SDLK_LEFTBRACKET: return KeyCode::LeftBracket;
    case SDLK_BACKSLASH: return KeyCode::Backslash;
    case SDLK_RIGHTBRACKET: return KeyCode::RightBracket;
    case SDLK_BACKQUOTE: return KeyCode::BackQuote;
    case SDLK_DELETE: return KeyCode::Delete;
    case SDLK_KP_0: return KeyCode::Keypad0;
    case SDLK_KP_PERIOD: return KeyCode::KeypadPeriod;
    case SDLK_KP_DIVIDE: return KeyCode::KeypadDivide;
    case SDLK_KP_MULTIPLY: return KeyCode::KeypadMultiply;
    case SDLK_KP_MINUS: return KeyCode::KeypadMinus;
    case SDLK_KP_PLUS: return KeyCode::KeypadPlus;
    case SDLK_KP_ENTER: return KeyCode::KeypadEnter;
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    case SDLK_LEFT: return KeyCode::LeftArrow;
    case SDLK_INSERT: return KeyCode::Insert;
    case SDLK_HOME: return KeyCode::Home;
    case SDLK_END: return KeyCode::End;
    case SDLK_PAGEUP: return KeyCode::PageUp;
    case SDLK_PAGEDOWN: return KeyCode::PageDown;
    case SDLK_CAPSLOCK: return KeyCode::CapsLock;
    case SDLK_RSHIFT: return KeyCode::RightShift;
    case SDLK_LSHIFT: return KeyCode::LeftShift;
    case SDLK_RCTRL: return KeyCode::RightControl;
    case SDLK_LCTRL: return KeyCode::LeftControl;
    case SDLK_RALT: return KeyCode::RightAlt;
    case SDLK_LALT: return KeyCode::LeftAlt;
    default: return KeyCode::None;
  }
}

// SDL counts left, middle, right, while the engine's order is left, right, middle. Other buttons
// give -1, which Feed drops.
int ToButton(Uint8 sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
  }
}

// Mouse positions are window points. A high-density screen's drawable has
// more pixels than that (Screen::Scale() counts pixels), so points become
// canvas units by the window's own size in points.
Vec2 ToCanvas(Uint32 windowId, float x, float y) {
  int width = 0, height = 0;
  // With an unknown window the width stays 0 and the screen scale is used instead, which also
  // avoids a division by zero.
  if (SDL_Window* window = SDL_GetWindowFromID(windowId)) SDL_GetWindowSize(window, &width, &height);
  // One ratio, taken from the width, serves both axes. A window 800 points wide showing 400 canvas
  // units has 2 points per unit, so x = 100 becomes 50.
  const float pointsPerUnit = width > 0 ? static_cast<float>(width) / Screen::LogicalWidth() : Screen::Scale();
  return Vec2(x, y) / pointsPerUnit;
}

// Touch positions come normalised to the window.
Vec2 TouchToCanvas(float x, float y) { return {x * Screen::LogicalWidth(), y * Screen::LogicalHeight()}; }

int TouchId(SDL_FingerID finger) { return static_cast<int>(finger & 0x3f); }

}  // namespace

// Closes whatever is still plugged in, so the feed has to be destroyed before SDL is shut down.
SdlInputFeed::~SdlInputFeed() {
  for (auto& [id, controller] : controllers_) SDL_GameControllerClose(controller);
}

void SdlInputFeed::Feed(const SDL_Event& event, InputSystem& input) {
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // Auto-repeat events are skipped, so a held key reports a single press.
      if (!event.key.repeat) input.SetKey(ToKeyCode(event.key.keysym.sym), event.type == SDL_KEYDOWN);
      break;
    case SDL_TEXTINPUT: input.AddText(event.text.text); break;
    case SDL_MOUSEMOTION:
      // SDL also synthesises mouse events from touches. They are dropped here and for buttons
      // below, because the finger events already deliver the same touch.
      if (event.motion.which == SDL_TOUCH_MOUSEID) break;
      // In relative mode the cursor does not travel, so only the deltas carry meaning; they are
      // scaled to canvas units just like positions.
      if (SDL_GetRelativeMouseMode()) {
        input.AddPointerMotion(ToCanvas(event.motion.windowID, static_cast<float>(event.motion.xrel),
                                        static_cast<float>(event.motion.yrel)));
      } else {
        input.PointerMove(PointerEvent::kMouse, ToCanvas(event.motion.windowID, static_cast<float>(event.motion.x),
                                                         static_cast<float>(event.motion.y)));
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const int button = ToButton(event.button.button);
      if (event.button.which == SDL_TOUCH_MOUSEID || button < 0) break;
      const Vec2 at =
          ToCanvas(event.button.windowID, static_cast<float>(event.button.x), static_cast<float>(event.button.y));
      if (event.type == SDL_MOUSEBUTTONDOWN) input.PointerDown(PointerEvent::kMouse, button, at);
      else input.PointerUp(PointerEvent::kMouse, button, at);
      break;
    }
    case SDL_MOUSEWHEEL:
      // A flipped wheel, as with natural scrolling, reports inverted values; negating them gives
      // the same sign for either setting. The precise value keeps fractions of a notch.
      input.AddWheel(event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.preciseY : event.wheel.preciseY);
      break;
    case SDL_FINGERDOWN:
      // A finger acts as a pointer with its own id that presses button 0.
      input.PointerDown(TouchId(event.tfinger.fingerId), 0, TouchToCanvas(event.tfinger.x, event.tfinger.y));
      break;
    case SDL_FINGERMOTION:
      input.PointerMove(TouchId(event.tfinger.fingerId), TouchToCanvas(event.tfinger.x, event.tfinger.y));
      break;
    case SDL_FINGERUP:
      input.PointerUp(TouchId(event.tfinger.fingerId), 0, TouchToCanvas(event.tfinger.x, event.tfinger.y));
      break;
    case SDL_CONTROLLERDEVICEADDED:
      // In this event "which" is a device index, while the removal event carries the instance id.
      // The map is therefore keyed by the instance id asked from the opened controller.
      if (SDL_GameController* controller = SDL_GameControllerOpen(event.cdevice.which)) {
        const int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
        // SDL counts how often a controller is opened, so if the same one is announced twice, this
        // gives back the earlier reference and the map holds exactly one.
        if (controllers_.count(id)) SDL_GameControllerClose(controllers_[id]);
        controllers_[id] = controller;
        Log("Gamepad connected: ", SDL_GameControllerName(controller) ? SDL_GameControllerName(controller) : "?");
      }
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      // Removal of a controller that was never opened here is ignored and leaves the gamepad state
      // alone.
      if (auto it = controllers_.find(event.cdevice.which); it != controllers_.end()) {
        SDL_GameControllerClose(it->second);
        controllers_.erase(it);
        // Releases all buttons and centres all axes, so input held at the moment of unplugging
        // does not stay on.
        for (int button = 0; button < kGamepadButtonCount; ++button) input.SetGamepadButton(button, false);
        for (int axis = 0; axis < kGamepadAxisCount; ++axis) input.SetGamepadAxis(axis, 0.f);
      }
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      // The button number is passed on unchanged, so the input system's gamepad buttons follow
      // SDL's numbering; the axes below do the same.
      input.SetGamepadButton(event.cbutton.button, event.type == SDL_CONTROLLERBUTTONDOWN);
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST || event.window.event == SDL_WINDOWEVENT_MINIMIZED) {
        input.LoseFocus();
      }
      break;
    case SDL_CONTROLLERAXISMOTION:
      // SDL axes run from -32768 to 32767. Dividing by 32767 makes the upper end exactly 1, and
      // the clamp turns the slightly too low -32768 / 32767 into -1.
      input.SetGamepadAxis(event.caxis.axis, std::max(-1.f, static_cast<float>(event.caxis.value) / 32767.f));
      break;
    default: break;
  }
}

// Calls SDL only when a wanted state differs from the one last applied. Both remembered values
// start at -1, which matches neither 0 nor 1, so the first call applies both.
void SdlInputFeed::ApplyCursor(const InputSystem& input) {
  const int lock = input.lockState == CursorLockMode::Locked ? 1 : 0;
  if (lock != appliedLock_) {
    SDL_SetRelativeMouseMode(lock ? SDL_TRUE : SDL_FALSE);
    appliedLock_ = lock;
  }
  // A locked pointer is hidden even if cursorVisible is set; once the lock ends, the game's own
  // choice applies again.
  const int visible = input.cursorVisible && !lock ? 1 : 0;
  if (visible != appliedVisible_) {
    SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
    appliedVisible_ = visible;
  }
}

}  // namespace prowl
