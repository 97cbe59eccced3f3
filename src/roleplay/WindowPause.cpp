/*
 * Switches the world's time scale and the pointer together, so that windows and game agree on who
 * has control.
 */
#include "roleplay/WindowPause.h"

#include "platform/core/Screen.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/ui/Rect.h"

namespace prowl::window_pause {

// The exact comparison works because Hold writes exactly 0.0; slow motion at 0.5 is not a pause.
bool GamePaused(const World& world) { return world.time.timeScale == 0.0; }

void Hold(World& world) {
  world.time.timeScale = 0.0;
  Cursor::SetLockState(CursorLockMode::None);
  Cursor::SetVisible(true);
}

// Sets 1.0 whatever the scale was before Hold.
void Release(World& world) {
  world.time.timeScale = 1.0;
  Cursor::SetLockState(CursorLockMode::Locked);
  Cursor::SetVisible(false);
}

void ReturnPointer(const World& world) {
  if (GamePaused(world)) return;
  Cursor::SetLockState(CursorLockMode::Locked);
  Cursor::SetVisible(false);
}

bool DraggedOffScreen(const Rect& window) {
  const float width = static_cast<float>(Screen::Width());
  const float height = static_cast<float>(Screen::Height());
  return window.x >= width - 30.f || window.y >= height - 30.f || window.x <= -70.f || window.y <= -70.f;
}

}  // namespace prowl::window_pause
