/*
 * Collects frame times and a short-lived note, and draws both over the game's own GUI at the end
 * of the GUI phase. AddFrame and ShowNote supply the data; OnPhase reads it and changes nothing.
 */
#include "app/DesktopOverlay.h"

#include <algorithm>
#include <cstdio>

#include "platform/core/Screen.h"
#include "platform/core/World.h"
#include "platform/ui/Gui.h"

namespace prowl {

namespace {
GUIStyle OverlayStyle(TextAnchor alignment) {
  GUIStyle style;
  style.fontSize = 18.f;
  style.alignment = alignment;
  style.textColor = {0.95f, 0.95f, 0.85f, 1.f};
  style.backgroundColor = {0.f, 0.f, 0.f, 0.6f};
  style.padding = {8.f, 4.f, 8.f, 4.f};
  return style;
}
}  // namespace

void DesktopOverlay::AddFrame(double frameSeconds, double workSeconds) {
  frames_.push_back({frameSeconds, workSeconds});
  framesSeconds_ += frameSeconds;
  // Drops the oldest frame only while the rest still cover kAveragedSeconds. The newest always
  // stays, however long it was.
  while (frames_.size() > 1 && framesSeconds_ - frames_.front().length >= kAveragedSeconds) {
    framesSeconds_ -= frames_.front().length;
    frames_.pop_front();
  }
}

std::string DesktopOverlay::FrameTimesText() const {
  // Also guards the division by the total below.
  if (frames_.empty() || framesSeconds_ <= 0.0) return "-- ms";
  double work = 0.0, longest = 0.0;
  for (const Frame& frame : frames_) {
    work += frame.work;
    longest = std::max(longest, frame.length);
  }
  const double count = static_cast<double>(frames_.size());
  char text[96];
  // The rate is frames over total time, not a mean of rates: frames of 10 and 30 ms show 20.0 ms
  // and 50 fps.
  std::snprintf(text, sizeof text, "%.1f ms  %.0f fps  work %.1f ms  max %.1f ms", 1000.0 * framesSeconds_ / count,
                count / framesSeconds_, 1000.0 * work / count, 1000.0 * longest);
  return text;
}

// A new note replaces the current one. `now` must be on the clock of realtimeSinceStartup, which
// OnPhase compares with.
void DesktopOverlay::ShowNote(std::string text, double now) {
  note_ = std::move(text);
  noteUntil_ = now + kNoteSeconds;
}

void DesktopOverlay::OnPhase(FramePhase phase, World& world) {
  if (phase != FramePhase::GuiEnd) return;
  const float width = Screen::Width();
  if (frameTimesShown_) {
    // 430 is the label's width of 422 plus a margin of 8 at the right edge.
    GUI::Label({width - 430.f, 8.f, 422.f, 30.f}, FrameTimesText(), OverlayStyle(TextAnchor::MiddleRight));
  }
  if (!note_.empty() && world.time.realtimeSinceStartup < noteUntil_) {
    GUI::Label({width / 2.f - 320.f, Screen::Height() - 60.f, 640.f, 36.f}, note_,
               OverlayStyle(TextAnchor::MiddleCenter));
  }
}

}  // namespace prowl
