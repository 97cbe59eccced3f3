#include "roleplay/WindowPause.h"

#include "platform/core/World.h"
#include "platform/input/Input.h"

namespace prowl::window_pause {

bool GamePaused(const World& world) { return world.time.timeScale == 0.0; }

void Hold(World& world) {
  world.time.timeScale = 0.0;
  Cursor::SetLockState(CursorLockMode::None);
  Cursor::SetVisible(true);
}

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

}  // namespace prowl::window_pause
