#pragma once
// How every role-playing window holds the game while it is open: the
// game-time scale at 0 and the pointer free and shown; closing gives the game
// back (scale 1, pointer locked and hidden). A window that finds the game
// already paused by another does not open.

namespace prowl {

class World;
struct Rect;

namespace window_pause {

bool GamePaused(const World& world);
void Hold(World& world);
void Release(World& world);
// A window dragged (nearly) off the screen: its corner within 30 px of the
// right or bottom edge, or 70 px past the left or top one.
bool DraggedOffScreen(const Rect& window);
// Locks and hides the pointer again, unless a window still holds the game
// (a talk or a quest giver ending under it leaves the pointer free).
void ReturnPointer(const World& world);

}  // namespace window_pause
}  // namespace prowl
