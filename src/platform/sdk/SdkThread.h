#pragma once
// The thread of one SDK stand-in: it runs the SDK's work (load answers,
// callbacks) when the SDK clock reaches the time each item is due.
//
// Realtime clock: the thread sleeps until the next item is due.
// Simulated clock: the thread runs only inside RunDue(), which the main
// thread calls once a frame and which returns when every item due by then has
// run, so the order of callbacks and hand-offs never depends on thread timing.

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/sdk/SdkClock.h"

namespace prowl {

class SdkThread {
 public:
  SdkThread(std::string name, const SdkClock& clock);
  ~SdkThread();
  SdkThread(const SdkThread&) = delete;
  SdkThread& operator=(const SdkThread&) = delete;

  // Any thread. Items due at the same time run in posting order.
  void Post(double dueSeconds, std::function<void()> work);
  void PostNow(std::function<void()> work) { Post(clock_.Now(), std::move(work)); }

  // Simulated clock, main thread: runs the items due now (and those they post
  // for now) on the thread; returns when they are done. Does nothing in realtime.
  void RunDue();

  bool OnThread() const { return std::this_thread::get_id() == thread_.get_id(); }
  const std::string& Name() const { return name_; }
  // Texts of exceptions that escaped an item since the last call (main thread logs them).
  std::vector<std::string> TakeErrors();
  // Ends the thread; items not run yet are dropped. Idempotent.
  void Stop();

 private:
  struct Item {
    double due;
    std::uint64_t order;
    std::function<void()> work;
  };

  void Loop();
  bool NextDue(Item& item);
  void RunItem(Item& item);

  std::string name_;
  const SdkClock& clock_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable done_;
  std::vector<Item> items_;  // a min-heap on (due, order)
  std::vector<std::string> errors_;
  std::uint64_t nextOrder_ = 0;
  bool runRequested_ = false;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace prowl
