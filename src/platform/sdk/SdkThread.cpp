#include "platform/sdk/SdkThread.h"

#include <algorithm>
#include <exception>
#include <utility>

namespace prowl {

namespace {
// std heaps keep the largest first; this puts the earliest item on top.
constexpr auto kLater = [](const auto& a, const auto& b) { return a.due != b.due ? a.due > b.due : a.order > b.order; };
}  // namespace

SdkThread::SdkThread(std::string name, const SdkClock& clock)
    : name_(std::move(name)), clock_(clock), thread_([this] { Loop(); }) {}

SdkThread::~SdkThread() { Stop(); }

void SdkThread::Stop() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
    items_.clear();
  }
  wake_.notify_all();
  done_.notify_all();
  if (!thread_.joinable()) return;
  // Stopped from one of its own items (the owner went away inside a
  // callback): the loop sees stopping_ and ends by itself.
  if (OnThread()) {
    thread_.detach();
  } else {
    thread_.join();
  }
}

void SdkThread::Post(double dueSeconds, std::function<void()> work) {
  if (!work) return;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (stopping_) return;
    items_.push_back({dueSeconds, nextOrder_++, std::move(work)});
    std::push_heap(items_.begin(), items_.end(), kLater);
  }
  wake_.notify_all();
}

void SdkThread::RunDue() {
  if (clock_.Timing() != SdkTiming::Simulated || OnThread()) return;
  std::unique_lock<std::mutex> lock(mutex_);
  // Most frames nothing is due: no round trip to the thread then.
  if (stopping_ || items_.empty() || items_.front().due > clock_.Now()) return;
  runRequested_ = true;
  wake_.notify_all();
  done_.wait(lock, [this] { return !runRequested_ || stopping_; });
}

std::vector<std::string> SdkThread::TakeErrors() {
  std::lock_guard<std::mutex> lock(mutex_);
  return std::exchange(errors_, {});
}

// Called with the mutex held: pops the earliest item when it is due.
bool SdkThread::NextDue(Item& item) {
  if (items_.empty() || items_.front().due > clock_.Now()) return false;
  std::pop_heap(items_.begin(), items_.end(), kLater);
  item = std::move(items_.back());
  items_.pop_back();
  return true;
}

void SdkThread::RunItem(Item& item) {
  try {
    item.work();
  } catch (const std::exception& error) {
    std::lock_guard<std::mutex> lock(mutex_);
    errors_.push_back(error.what());
  } catch (...) {
    std::lock_guard<std::mutex> lock(mutex_);
    errors_.push_back("unknown exception");
  }
}

void SdkThread::Loop() {
  std::unique_lock<std::mutex> lock(mutex_);
  const bool simulated = clock_.Timing() == SdkTiming::Simulated;
  while (!stopping_) {
    if (simulated) {
      wake_.wait(lock, [this] { return runRequested_ || stopping_; });
    } else if (items_.empty()) {
      wake_.wait(lock);
    } else {
      wake_.wait_until(lock, clock_.ToSteady(items_.front().due));
    }
    Item item;
    while (!stopping_ && NextDue(item)) {
      lock.unlock();
      RunItem(item);
      lock.lock();
    }
    if (simulated && runRequested_) {
      runRequested_ = false;
      done_.notify_all();
    }
  }
}

}  // namespace prowl
