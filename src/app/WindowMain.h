#pragma once
// The windowed run of `prowl` (no --headless): opens the game window, then
// drives the same Runner as a headless run, one drawn frame per world frame
// (vsync paces it; each frame as long as measured, or --dt seconds when
// given, so a scripted run matches its headless twin), until the window closes or the run has
// had its --frames / --seconds. --screenshot FILE saves the last frame as a
// PNG (one frame unless --frames or --seconds say otherwise).

#include <iosfwd>

#include "app/CommandLine.h"

namespace prowl {

// Exit status when no window can be opened (no display).
inline constexpr int kNoWindow = 4;

int RunWindowed(RunOptions options, std::ostream& out, std::ostream& err);

}  // namespace prowl
