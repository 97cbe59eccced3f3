/*
 * Answers the static input calls of game code by passing each to the InputSystem of the current
 * world. The layer is looked up again on every call and no pointer to it is kept, so the answers
 * follow World::Current() when another world is stepped. Each call has its own neutral answer for
 * when there is no world.
 */
#include "platform/input/Input.h"

#include "platform/core/Screen.h"
#include "platform/core/World.h"

namespace prowl {

namespace {
ButtonState KeyState(KeyCode key) {
  InputSystem* input = Input::System();
  return input ? input->Key(key) : ButtonState{};
}
ButtonState ButtonNamed(std::string_view name) {
  InputSystem* input = Input::System();
  return input ? input->Button(name) : ButtonState{};
}
// Relies on the codes for buttons 0 to 2 following Mouse0 one by one, so button 2 is Mouse0 + 2.
// Other numbers, such as -1 or 3, become KeyCode::None.
KeyCode MouseKey(int button) {
  return button >= 0 && button <= 2 ? static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + button) : KeyCode::None;
}
}  // namespace

// World::System creates the layer on first use, so null here means that there is no world.
InputSystem* Input::System() {
  World* world = World::Current();
  return world ? &world->System<InputSystem>() : nullptr;
}

float Input::GetAxis(std::string_view name) {
  InputSystem* input = System();
  return input ? input->Axis(name).smoothed : 0.f;
}

float Input::GetAxisRaw(std::string_view name) {
  InputSystem* input = System();
  return input ? input->Axis(name).raw : 0.f;
}

bool Input::GetButton(std::string_view name) { return ButtonNamed(name).held; }
bool Input::GetButtonDown(std::string_view name) { return ButtonNamed(name).down; }
bool Input::GetButtonUp(std::string_view name) { return ButtonNamed(name).up; }
bool Input::GetKey(KeyCode key) { return KeyState(key).held; }
bool Input::GetKeyDown(KeyCode key) { return KeyState(key).down; }
bool Input::GetKeyUp(KeyCode key) { return KeyState(key).up; }
bool Input::FocusLost() {
  InputSystem* input = System();
  return input && input->FocusLost();
}
bool Input::GetMouseButton(int button) { return KeyState(MouseKey(button)).held; }
bool Input::GetMouseButtonDown(int button) { return KeyState(MouseKey(button)).down; }
bool Input::GetMouseButtonUp(int button) { return KeyState(MouseKey(button)).up; }

Vec2 Input::PointerInCanvas() {
  InputSystem* input = System();
  return input ? input->PointerPosition() : Vec2(0.f);
}

Vec3 Input::MousePosition() {
  const Vec2 canvas = PointerInCanvas();
  // The canvas counts y down from the top and the result counts it up: with a logical height of
  // 720, canvas y 100 becomes 620.
  return {canvas.x, Screen::LogicalHeight() - canvas.y, 0.f};
}

CursorLockMode Cursor::LockState() {
  InputSystem* input = Input::System();
  return input ? input->lockState : CursorLockMode::None;
}

// Without a world the mode is dropped, not kept for a later one.
void Cursor::SetLockState(CursorLockMode mode) {
  if (InputSystem* input = Input::System()) input->lockState = mode;
}

bool Cursor::Visible() {
  InputSystem* input = Input::System();
  return input ? input->cursorVisible : true;
}

void Cursor::SetVisible(bool visible) {
  if (InputSystem* input = Input::System()) input->cursorVisible = visible;
}

}  // namespace prowl
