/*
 * Answers whether the network is worth trying: a forced mode returns before any system call, while
 * Auto scans the interface list until one entry qualifies.
 */
#include "platform/net/Reachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

namespace prowl {

std::optional<ReachabilityMode> ParseReachabilityMode(std::string_view text) {
  if (text == "auto") return ReachabilityMode::Auto;
  if (text == "reachable") return ReachabilityMode::Reachable;
  if (text == "unreachable") return ReachabilityMode::Unreachable;
  return std::nullopt;
}

bool Reachability::IsReachable() const {
  switch (mode_) {
    case ReachabilityMode::Reachable: return true;
    case ReachabilityMode::Unreachable: return false;
    case ReachabilityMode::Auto: break;
  }
  return HasNonLoopbackInterface();
}

bool Reachability::HasNonLoopbackInterface() {
  ifaddrs* list = nullptr;
  // A failed query counts as offline.
  if (getifaddrs(&list) != 0) return false;
  bool found = false;
  for (const ifaddrs* entry = list; entry && !found; entry = entry->ifa_next) {
    // An interface may be listed without an address, so this comes before sa_family is read.
    if (!entry->ifa_addr) continue;
    const int family = entry->ifa_addr->sa_family;
    const unsigned flags = entry->ifa_flags;
    found = (family == AF_INET || family == AF_INET6) && (flags & IFF_UP) && (flags & IFF_RUNNING) &&
            !(flags & IFF_LOOPBACK);
  }
  freeifaddrs(list);
  return found;
}

}  // namespace prowl
