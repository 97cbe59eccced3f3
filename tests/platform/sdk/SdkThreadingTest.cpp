#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/core/World.h"
#include "platform/sdk/AdMobInterstitialAd.h"
#include "platform/sdk/SdkEvent.h"
#include "platform/sdk/SdkThread.h"

namespace prowl {

TEST(SdkEvent, UnsubscribeWaitsForARunningHandler) {
  SdkEvent<> event;
  std::atomic<bool> inside{false};
  std::atomic<bool> release{false};
  std::atomic<bool> finished{false};
  // Holds the handler open until release is set, so that Unsubscribe is sure to be called in the
  // middle of it.
  const SubscriptionId id = event.Subscribe([&] {
    inside = true;
    while (!release) std::this_thread::yield();
    finished = true;
  });
  std::thread raiser([&] { event.Raise(); });
  while (!inside) std::this_thread::yield();
  // Needs a thread of its own because this one is about to block in Unsubscribe. The 20 ms give an
  // Unsubscribe that does not wait time to return early, with finished still false.
  std::thread releaser([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    release = true;
  });
  event.Unsubscribe(id);
  EXPECT_TRUE(finished) << "Unsubscribe returned while its handler was still running";
  raiser.join();
  releaser.join();
}

TEST(SdkEvent, AHandlerMayUnsubscribeItselfAndOthers) {
  SdkEvent<int> event;
  int calls = 0;
  SubscriptionId second = 0;
  SubscriptionId first = 0;
  // Removing itself must not wait for its own end, which would hang. The second handler is removed
  // before its turn in the same Raise, so calls stays at 1.
  first = event.Subscribe([&](int) {
    ++calls;
    event.Unsubscribe(first);
    event.Unsubscribe(second);
  });
  second = event.Subscribe([&](int) { ++calls; });
  event.Raise(1);
  event.Raise(2);
  EXPECT_EQ(calls, 1);
  // An empty handler is not added, and the id 0 says so.
  EXPECT_EQ(event.Subscribe(nullptr), 0u);
}

TEST(SdkThread, SimulatedItemsRunInDueOrderOnlyInsideRunDue) {
  SdkClock clock(SdkTiming::Simulated);
  SdkThread thread("test", clock);
  std::vector<int> order;  // written on the thread, read after RunDue returns
  std::thread::id ranOn;
  // Posted before the 0.1 item but due after it, so running in posting order would fail.
  thread.Post(0.2, [&] { order.push_back(2); });
  thread.Post(0.1, [&] {
    order.push_back(1);
    ranOn = std::this_thread::get_id();
    thread.PostNow([&] { order.push_back(3); });  // due now: runs in the same pass
  });
  thread.Post(0.2, [&] { order.push_back(4); });
  // The clock still stands at 0, so nothing is due.
  thread.RunDue();
  EXPECT_TRUE(order.empty());
  clock.SetSimulatedNow(0.1);
  thread.RunDue();
  EXPECT_EQ(order, (std::vector<int>{1, 3}));
  EXPECT_NE(ranOn, std::this_thread::get_id());
  clock.SetSimulatedNow(1.0);
  thread.RunDue();
  // Items 2 and 4 are both due at 0.2 and keep the order in which they were posted.
  EXPECT_EQ(order, (std::vector<int>{1, 3, 2, 4}));
}

TEST(SdkThread, AnItemThatThrowsIsReportedAndTheThreadGoesOn) {
  SdkClock clock(SdkTiming::Simulated);
  SdkThread thread("test", clock);
  bool after = false;
  thread.PostNow([] { throw std::runtime_error("handler broke"); });
  thread.PostNow([&] { after = true; });
  thread.RunDue();
  EXPECT_TRUE(after);
  // The exception's text is kept for the caller, and the item behind it has still run in the same
  // pass.
  EXPECT_EQ(thread.TakeErrors(), std::vector<std::string>{"handler broke"});
}

TEST(SdkServicesRealtime, AnswersArriveFromTheNetworkThreadWithoutRunDue) {
  World world;
  SdkServices& sdk = SdkServices::Of(world);
  SdkSettings settings;
  settings.timing = SdkTiming::Realtime;
  settings.ads.networks.at("admob").fillRate = 1.0;
  // With no latency and a sure fill, the wait below is for the threads alone.
  settings.ads.networks.at("admob").loadLatency = 0.0;
  sdk.Configure(settings);
  AdMobInterstitialAd ad(sdk, "unit");
  bool loaded = false;
  // The wrapped handler runs inside world.Step on this thread, so a plain bool will do.
  ad.OnAdLoaded.Subscribe(sdk.HandOff().Wrap<>([&] { loaded = true; }));
  ad.LoadAd({});
  // Not a timing check: the deadline only keeps a broken thread from hanging the test.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!loaded && std::chrono::steady_clock::now() < deadline) {
    // Each step lets the hand-off deliver what has arrived; the short sleep leaves the network
    // thread time to answer.
    world.Step(1.0 / 60.0);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_TRUE(loaded);
  EXPECT_TRUE(ad.IsLoaded());
}

}  // namespace prowl
