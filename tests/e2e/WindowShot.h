#pragma once
// Runs an executable of the game in a 1280x720 window under Xvfb (Mesa
// llvmpipe) with --screenshot and reads the picture back, for tests that
// check what a person would see.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "RunProcess.h"
#include "platform/net/Picture.h"

namespace prowl::e2e {

struct Rgb {
  int r, g, b;
};

struct WindowShot {
  ProcessResult process;
  Picture picture;    // empty when the run or the decode failed
  std::string error;  // why there is no picture

  Rgb At(int x, int y) const;
  // Pixels of the box [x0, x1) × [y0, y1) (top-left origin) that pass `test`.
  int Count(int x0, int y0, int x1, int y1, const std::function<bool(Rgb)>& test) const;
  // Distinct colours (5 bits a channel) on a grid of `step` pixels.
  int DistinctColours(int step) const;
};

// `program args...` on an Xvfb server of its own (a 1280x720 screen).
ProcessResult RunUnderXvfb(const std::string& program, std::vector<std::string> args);

// `args` without --screenshot; the picture goes to `shotFile`.
WindowShot RunInWindow(const std::string& program, std::vector<std::string> args,
                       const std::filesystem::path& shotFile);

}  // namespace prowl::e2e
