/*
 * Latches level changes as press and release edges per source, then merges the sources of one name
 * into one state. Poll() and Finish() clear what they report, so a second call in the same frame
 * loses the edges.
 */
#include "platform/input/ButtonTracker.h"

namespace prowl {

void ButtonTracker::Set(bool pressed) {
  // Repeats of the same level must not count as new edges.
  if (pressed == level_) return;
  level_ = pressed;
  if (pressed) pressedSincePoll_ = true;
  else releasedSincePoll_ = true;
}

ButtonState ButtonTracker::Poll() {
  ButtonState state;
  state.held = level_ || pressedSincePoll_;
  state.down = pressedSincePoll_;
  state.up = releasedSincePoll_;
  pressedSincePoll_ = false;
  releasedSincePoll_ = false;
  return state;
}

void ButtonAggregate::Add(const ButtonState& state, bool levelNow) {
  sum_.held = sum_.held || state.held;
  sum_.down = sum_.down || state.down;
  sum_.up = sum_.up || state.up;
  levelNow_ = levelNow_ || levelNow;
}

ButtonState ButtonAggregate::Finish() {
  ButtonState state;
  state.held = sum_.held;
  state.down = sum_.down && !levelLastFrame_;
  state.up = sum_.up && !levelNow_;
  levelLastFrame_ = levelNow_;
  sum_ = {};
  levelNow_ = false;
  return state;
}

}  // namespace prowl
