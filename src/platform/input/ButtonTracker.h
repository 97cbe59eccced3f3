#pragma once
// One source of a held/pressed/released input (a keyboard key, a gamepad
// button, an on-screen button). Level changes arrive between frames; Poll()
// turns them into this frame's state. A press and release that both arrive
// before one poll still read as held, went down and went up in that frame
// (a phone's back key does that).

namespace prowl {

struct ButtonState {
  bool held = false;  // down at some point of this frame
  bool down = false;  // went down this frame
  bool up = false;    // went up this frame
  bool operator==(const ButtonState&) const = default;
};

class ButtonTracker {
 public:
  void Set(bool pressed);
  ButtonState Poll();
  // Down now (after every change so far).
  bool Level() const { return level_; }

 private:
  bool level_ = false;
  bool pressedSincePoll_ = false;
  bool releasedSincePoll_ = false;
};

// Several sources behind one name: held when any is, went down when one went
// down while none was held at the end of the last frame, went up when one went
// up and none is held now.
class ButtonAggregate {
 public:
  void Add(const ButtonState& state, bool levelNow);
  // Finishes the frame: returns the state and remembers the level.
  ButtonState Finish();
  // Down at the end of the last finished frame.
  bool Level() const { return levelLastFrame_; }

 private:
  ButtonState sum_;
  bool levelNow_ = false;
  bool levelLastFrame_ = false;
};

}  // namespace prowl
