#pragma once
// What the window shows over the game for the person at the desk: the
// frame-time overlay (F3: frame length, frames a second and the time the
// frame's own work took, averaged over the last half second, with the
// longest frame of it) and a short note after a screenshot was saved.
// Drawn in the immediate-mode pass after every component's OnGUI, so it lies
// over the game's own windows.

#include <deque>
#include <string>

#include "platform/core/EngineSystem.h"

namespace prowl {

class DesktopOverlay final : public EngineSystem {
 public:
  static constexpr double kAveragedSeconds = 0.5;  // (s) of real time the figures cover
  static constexpr double kNoteSeconds = 2.5;      // (s) a note stays on screen

  void OnPhase(FramePhase phase, World& world) override;
  // Before the widget layer ends the pass.
  int Order() const override { return -10; }

  void ToggleFrameTimes() { frameTimesShown_ = !frameTimesShown_; }
  bool FrameTimesShown() const { return frameTimesShown_; }
  // A frame of `frameSeconds` whose update and drawing took `workSeconds`.
  void AddFrame(double frameSeconds, double workSeconds);
  // "16.7 ms  60 fps  work 4.1 ms  max 18.0 ms" over the frames added.
  std::string FrameTimesText() const;
  void ShowNote(std::string text, double now);

 private:
  struct Frame {
    double length;
    double work;
  };
  std::deque<Frame> frames_;
  double framesSeconds_ = 0.0;
  bool frameTimesShown_ = false;
  std::string note_;
  double noteUntil_ = 0.0;
};

}  // namespace prowl
