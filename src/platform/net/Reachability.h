#pragma once
// Whether the network is worth trying: a cheap answer that comes at once
// when the device is offline. Configuration can force the answer, which is
// how tests and headless runs stay deterministic.

#include <optional>
#include <string_view>

namespace prowl {

enum class ReachabilityMode {
  Auto,         // a non-loopback interface is up and has an address
  Reachable,    // always reachable
  Unreachable,  // always offline
};

// "auto", "reachable" or "unreachable"; nothing for any other text.
std::optional<ReachabilityMode> ParseReachabilityMode(std::string_view text);

class Reachability {
 public:
  explicit Reachability(ReachabilityMode mode = ReachabilityMode::Auto) : mode_(mode) {}

  void SetMode(ReachabilityMode mode) { mode_ = mode; }
  ReachabilityMode Mode() const { return mode_; }
  bool IsReachable() const;

  // The Auto answer: reads the interface list (no traffic, no waiting).
  static bool HasNonLoopbackInterface();

 private:
  ReachabilityMode mode_;
};

}  // namespace prowl
