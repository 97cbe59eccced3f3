#pragma once
// The rewarded-completed event: parameterless handlers raised once per video
// watched to the end. Main thread only (the ad adapters hand their SDK
// callbacks to the main thread first). A raise calls the handlers of the
// list as it stood when the raise began, in subscription order; a handler
// (un)subscribed meanwhile counts from the next raise.

#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace prowl {

class RewardedCompletedEvent {
 public:
  using Handler = std::function<void()>;
  using Subscription = int;

  // The id removes this handler alone; an empty handler is refused (0).
  Subscription Subscribe(Handler handler);
  // An unknown or already removed id does nothing.
  void Unsubscribe(Subscription id);
  void Raise() const;
  std::size_t SubscriberCount() const { return handlers_.size(); }

 private:
  struct Entry {
    Subscription id;
    std::shared_ptr<const Handler> handler;
  };
  std::vector<Entry> handlers_;
  Subscription lastId_ = 0;
};

}  // namespace prowl
