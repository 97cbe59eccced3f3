#pragma once
// The clock of a world. The main loop (or a headless test) advances it one
// frame at a time.

#include <cstdint>

namespace prowl {

struct GameTime {
  static constexpr double kMaxDeltaTime = 1.0 / 3.0;  // (s) a longer frame counts as this
  static constexpr double kTolerance = 1e-6;          // (s) thresholds compare with this slack
  static constexpr int kMaxFixedStepsPerFrame = 5;

  double time = 0.0;                  // (s) game time: sum of scaled frame deltas
  double deltaTime = 0.0;             // (s) this frame, scaled, clamped; fixedDeltaTime inside a fixed step
  double unscaledDeltaTime = 0.0;     // (s) this frame as measured
  double realtimeSinceStartup = 0.0;  // (s) unscaled, never paused
  double timeScale = 1.0;             // 0 pauses game time, waits and fixed steps
  double fixedDeltaTime = 0.02;       // (s) length of a physics step
  double fixedTime = 0.0;             // (s) game time of the last fixed step
  int64_t frameCount = 0;
  int64_t fixedStepCount = 0;
  bool inFixedStep = false;

  float DeltaTime() const { return static_cast<float>(deltaTime); }
  float Time() const { return static_cast<float>(time); }
};

}  // namespace prowl
