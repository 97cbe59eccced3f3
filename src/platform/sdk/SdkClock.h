#pragma once
// The clock the SDK stand-ins count load latencies and show lengths on.
//
// Simulated: the world's unscaled clock (realtimeSinceStartup), set by the
// main thread each frame; headless runs and --dt runs use it, so every
// answer arrives at a frame fixed by the seed and the frame length.
// Realtime: the steady clock since the stand-ins started; window runs.

#include <atomic>
#include <chrono>

namespace prowl {

enum class SdkTiming { Simulated, Realtime };

class SdkClock {
 public:
  explicit SdkClock(SdkTiming timing) : timing_(timing), epoch_(std::chrono::steady_clock::now()) {}

  SdkTiming Timing() const { return timing_; }
  // (s) thread-safe.
  double Now() const;
  // Main thread, once a frame; ignored in realtime.
  void SetSimulatedNow(double seconds) { simulated_.store(seconds); }
  std::chrono::steady_clock::time_point ToSteady(double seconds) const;

 private:
  SdkTiming timing_;
  std::chrono::steady_clock::time_point epoch_;
  std::atomic<double> simulated_{0.0};
};

}  // namespace prowl
