/*
 * Checks that a forced mode decides the answer whatever the network, and that modes parse from
 * exact lowercase text.
 */
#include "platform/net/Reachability.h"

#include <gtest/gtest.h>

namespace prowl {
namespace {

TEST(ReachabilityTest, ConfiguredModesForceTheAnswer) {
  Reachability reachability(ReachabilityMode::Unreachable);
  EXPECT_FALSE(reachability.IsReachable());
  reachability.SetMode(ReachabilityMode::Reachable);
  EXPECT_TRUE(reachability.IsReachable());
  reachability.SetMode(ReachabilityMode::Auto);
  // Auto depends on the machine running the test, so it is compared with the interface check
  // rather than a fixed value.
  EXPECT_EQ(reachability.IsReachable(), Reachability::HasNonLoopbackInterface());
}

TEST(ReachabilityTest, ModesParseFromConfigurationText) {
  EXPECT_EQ(ParseReachabilityMode("auto"), ReachabilityMode::Auto);
  EXPECT_EQ(ParseReachabilityMode("reachable"), ReachabilityMode::Reachable);
  EXPECT_EQ(ParseReachabilityMode("unreachable"), ReachabilityMode::Unreachable);
  EXPECT_EQ(ParseReachabilityMode("Reachable"), std::nullopt);
  EXPECT_EQ(ParseReachabilityMode(""), std::nullopt);
}

}  // namespace
}  // namespace prowl
