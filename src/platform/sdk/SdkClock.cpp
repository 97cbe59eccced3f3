#include "platform/sdk/SdkClock.h"

#include <cmath>

namespace prowl {

double SdkClock::Now() const {
  if (timing_ == SdkTiming::Simulated) return simulated_.load();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - epoch_).count();
}

std::chrono::steady_clock::time_point SdkClock::ToSteady(double seconds) const {
  // A day is far enough for "never"; it keeps the conversion finite.
  const double bounded = std::isfinite(seconds) ? std::fmin(std::fmax(seconds, 0.0), 86400.0) : 86400.0;
  return epoch_ +
         std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(bounded));
}

}  // namespace prowl
