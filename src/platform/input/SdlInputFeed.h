#pragma once
// Hands SDL events of a window to the input layer: keyboard, text, mouse,
// touch and game controllers (opened as they are plugged in; SDL must be
// initialised with SDL_INIT_GAMECONTROLLER for those). The window owner calls
// Feed for every event it polls before each frame, and ApplyCursor once a
// frame so the pointer lock and visibility the game asked for take effect.

#include <map>

union SDL_Event;
struct _SDL_GameController;

namespace prowl {

class InputSystem;

class SdlInputFeed {
 public:
  SdlInputFeed() = default;
  ~SdlInputFeed();
  SdlInputFeed(const SdlInputFeed&) = delete;
  SdlInputFeed& operator=(const SdlInputFeed&) = delete;

  void Feed(const SDL_Event& event, InputSystem& input);
  void ApplyCursor(const InputSystem& input);

 private:
  std::map<int, _SDL_GameController*> controllers_;  // by joystick instance id
  int appliedLock_ = -1;
  int appliedVisible_ = -1;
};

}  // namespace prowl
