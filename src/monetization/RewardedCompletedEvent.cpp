/*
 * Keeps the handlers in a vector and raises over a copy of it, so a handler may subscribe or
 * unsubscribe during the raise.
 */
#include "monetization/RewardedCompletedEvent.h"

#include <algorithm>

namespace prowl {

RewardedCompletedEvent::Subscription RewardedCompletedEvent::Subscribe(Handler handler) {
  if (!handler) return 0;
  // Ids start at 1, which leaves 0 to mean refused.
  handlers_.push_back({++lastId_, std::make_shared<const Handler>(std::move(handler))});
  return lastId_;
}

void RewardedCompletedEvent::Unsubscribe(Subscription id) {
  std::erase_if(handlers_, [id](const Entry& entry) { return entry.id == id; });
}

void RewardedCompletedEvent::Raise() const {
  const std::vector<Entry> asItStood = handlers_;
  for (const Entry& entry : asItStood) (*entry.handler)();
}

}  // namespace prowl
