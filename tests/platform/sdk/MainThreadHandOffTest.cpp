// SDK callbacks arrive on threads of their own; game state is touched only
// on the main thread, through the hand-off. The counters here are plain
// ints on purpose: the race-detector build (make test-tsan) reports any
// work that ran off the main thread.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "platform/core/World.h"
#include "platform/sdk/MainThreadHandOff.h"

namespace prowl::test {
namespace {

constexpr int kThreads = 6;
constexpr int kPostsEach = 500;

TEST(MainThreadHandOff, PostsFromManyThreadsWhileFramesRunAllRunOnTheMainThreadInOrderPerThread) {
  World world;
  MainThreadHandOff handOff(world);
  const std::thread::id mainThread = std::this_thread::get_id();
  int ran = 0;
  int offMainThread = 0;
  std::vector<int> lastSeen(kThreads, -1);
  int outOfOrder = 0;
  std::atomic<int> posted{0};

  std::vector<std::thread> callers;
  for (int t = 0; t < kThreads; ++t) {
    callers.emplace_back([&, t] {
      for (int i = 0; i < kPostsEach; ++i) {
        handOff.Wrap<int>([&, t](int index) {
          ++ran;
          if (std::this_thread::get_id() != mainThread) ++offMainThread;
          if (index != lastSeen[t] + 1) ++outOfOrder;
          lastSeen[t] = index;
        })(i);
        posted.fetch_add(1, std::memory_order_relaxed);
      }
    });
  }
  // Frames run while the callers post; the deadline only keeps a broken
  // hand-off from hanging the test.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while ((posted.load() < kThreads * kPostsEach || ran < kThreads * kPostsEach) &&
         std::chrono::steady_clock::now() < deadline) {
    world.Step(1.0 / 60.0);
  }
  for (std::thread& caller : callers) caller.join();
  world.Step(1.0 / 60.0);

  EXPECT_EQ(ran, kThreads * kPostsEach);
  EXPECT_EQ(offMainThread, 0);
  EXPECT_EQ(outOfOrder, 0) << "one thread's callbacks run in the order it made them";
}

TEST(MainThreadHandOff, WorkPostedWhileTheHandOffDetachesIsDroppedWithoutHarm) {
  std::atomic<bool> stop{false};
  int ran = 0;
  {
    World world;
    MainThreadHandOff handOff(world);
    std::vector<std::thread> callers;
    for (int t = 0; t < kThreads; ++t) {
      callers.emplace_back([&] {
        while (!stop.load()) {
          handOff.Post([&] { ++ran; });
          std::this_thread::yield();
        }
      });
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (ran < 100 && std::chrono::steady_clock::now() < deadline) world.Step(1.0 / 60.0);
    handOff.Detach();
    world.Step(1.0 / 60.0);  // what was queued before Detach
    const int ranAfterDetach = ran;
    for (int frame = 0; frame < 5; ++frame) world.Step(1.0 / 60.0);
    EXPECT_EQ(ran, ranAfterDetach) << "nothing posted after Detach reaches the world";
    stop = true;
    for (std::thread& caller : callers) caller.join();
    EXPECT_GE(ran, 100);
  }
}

}  // namespace
}  // namespace prowl::test
