// An analytics parameter whose text is not UTF-8 (a typed name with stray
// bytes) made queueing the event throw out of the game.

#include <gtest/gtest.h>

#include "platform/sdk/AnalyticsQueue.h"

namespace prowl {
namespace {

TEST(AnalyticsText, AParameterThatIsNotUtf8IsQueuedWithReplacementCharacters) {
  AnalyticsQueue queue;
  AnalyticsEvent event;
  event.name = "name_chosen";
  event.parameters.push_back({"name", std::string("Zo\xff")});
  ASSERT_TRUE(queue.Append(event));
  const std::vector<AnalyticsEvent> events = queue.Events();
  ASSERT_EQ(events.size(), 1u);
  ASSERT_EQ(events[0].parameters.size(), 1u);
  EXPECT_EQ(std::get<std::string>(events[0].parameters[0].value), "Zo\xef\xbf\xbd");
}

}  // namespace
}  // namespace prowl
