#pragma once
// An event of an SDK object (an ad loaded, a reward earned). SDKs raise their
// events on their own threads, so subscribing, unsubscribing and raising may
// happen on any thread.
//
// A handler runs on the raising thread; game code wraps its handlers with
// MainThreadHandOff::Wrap so that they run on the main thread instead.
// Unsubscribe returns only once no call of that handler is still running
// (unless called from inside a handler), so a handler's captures may be freed
// right after it.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace prowl {

using SubscriptionId = std::uint64_t;  // 0 is never a subscription

template <class... Args>
class SdkEvent {
 public:
  using Handler = std::function<void(Args...)>;

  SdkEvent() = default;
  SdkEvent(const SdkEvent&) = delete;
  SdkEvent& operator=(const SdkEvent&) = delete;

  // Adds a handler; each call adds one more (a handler subscribed twice runs
  // twice), so subscribe once and keep the id. An empty handler is refused (0).
  SubscriptionId Subscribe(Handler handler) {
    if (!handler) return 0;
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    const SubscriptionId id = nextId_++;
    handlers_.push_back({id, std::make_shared<Handler>(std::move(handler))});
    return id;
  }

  // Removes one handler; an unknown or already removed id does nothing.
  void Unsubscribe(SubscriptionId id) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    handlers_.erase(
        std::remove_if(handlers_.begin(), handlers_.end(), [id](const Entry& entry) { return entry.id == id; }),
        handlers_.end());
  }

  void Clear() {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    handlers_.clear();
  }

  bool IsSubscribed(SubscriptionId id) const {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    return std::any_of(handlers_.begin(), handlers_.end(), [id](const Entry& entry) { return entry.id == id; });
  }

  int SubscriberCount() const {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    return static_cast<int>(handlers_.size());
  }

  // Calls every handler, in subscription order. A handler removed by an
  // earlier one during the same raise is not called.
  void Raise(const Args&... args) const {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    const std::vector<Entry> current = handlers_;
    for (const Entry& entry : current) {
      if (IsSubscribed(entry.id)) (*entry.handler)(args...);
    }
  }

 private:
  struct Entry {
    SubscriptionId id;
    std::shared_ptr<Handler> handler;
  };

  // Held while raising, so Unsubscribe from another thread waits for a
  // running handler; recursive so a handler may (un)subscribe itself.
  mutable std::recursive_mutex mutex_;
  std::vector<Entry> handlers_;
  SubscriptionId nextId_ = 1;
};

}  // namespace prowl
