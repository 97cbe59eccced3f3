/*
 * Runs the simulated AdMob services frame by frame and checks loading, showing, rewards, banners
 * and the records in the dump. A test edits the settings, calls Configure to apply them, creates
 * an ad, subscribes handlers and then steps the world. A load is answered after 16 frames and game
 * code hears of it on the 17th, which is why so many tests step 17 after LoadAd. SDK callbacks
 * come on another thread, and the hand-off brings them to the main thread, where handlers append
 * to `seen`. The overlay holds what is on screen, and the dump keeps a history of loads, shows and
 * banners.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "SdkTestWorld.h"
#include "platform/core/Screen.h"
#include "platform/input/InputSystem.h"
#include "platform/sdk/AdMobBannerView.h"
#include "platform/sdk/AdMobInterstitialAd.h"
#include "platform/sdk/AdMobRewardBasedVideoAd.h"
#include "platform/ui/UiSystem.h"

namespace prowl::test {

namespace {
using Strings = std::vector<std::string>;

// The extra is something to look for further on: its colour should appear in the house ad's
// background and its text in the dump.
AdMobRequest StandardRequest() {
  return AdMobRequest::Builder().TagForChildDirectedTreatment(false).AddExtra("color_bg", "9B30FF").Build();
}
}  // namespace

using AdMobTest = SdkTestWorld;

TEST_F(AdMobTest, InterstitialLoadsShowsAndClosesAtKnownFrames) {
  Configure();
  AdMobInterstitialAd ad(sdk, "ca-app-pub-1111111111111111/2222222222");
  ad.OnAdLoaded.Subscribe(Note("loaded"));
  ad.OnAdOpening.Subscribe(Note("opening"));
  ad.OnAdClosed.Subscribe(Note("closed"));
  ad.LoadAd(StandardRequest());

  Step(15);
  EXPECT_FALSE(ad.IsLoaded());
  Step();  // 0.25 s: the network answers at the end of this frame...
  EXPECT_TRUE(ad.IsLoaded());
  EXPECT_TRUE(seen.empty());
  Step();  // ...and game code hears of it at the start of the next
  EXPECT_EQ(seen, Strings{"loaded"});

  ad.Show();
  EXPECT_FALSE(ad.IsLoaded()) << "a shown ad is used up";
  ASSERT_TRUE(sdk.Overlay().View().fullScreen);
  // A copy, because the overlay's full-screen view is gone once the ad closes.
  const AdOverlayView::FullScreen screen = *sdk.Overlay().View().fullScreen;
  EXPECT_EQ(screen.badge, "AD · AdMob · Interstitial");
  EXPECT_EQ(screen.countdown, "Ad ends in 1 s");
  // The request's colour extra paints the house ad.
  EXPECT_NEAR(screen.background.r, 0x9B / 255.f, 1e-6f);
  EXPECT_NEAR(screen.background.b, 0xFF / 255.f, 1e-6f);

  Step(2);
  EXPECT_EQ(seen, (Strings{"loaded", "opening"}));
  Step(62);  // one second after the show the viewer closes it
  EXPECT_FALSE(sdk.Overlay().Showing());
  // The close happened during the previous steps, but its callback still has to pass through the
  // hand-off, which takes one more frame.
  Step();
  EXPECT_EQ(seen, (Strings{"loaded", "opening", "closed"}));

  const nlohmann::json dump = sdk.Dump();
  ASSERT_EQ(dump["adLoads"].size(), 1u);
  EXPECT_EQ(dump["adLoads"][0]["result"], "loaded");
  EXPECT_EQ(dump["adLoads"][0]["request"]["extras"]["color_bg"], "9B30FF");
  EXPECT_EQ(dump["adLoads"][0]["request"]["tagForChildDirectedTreatment"], false);
  ASSERT_EQ(dump["adShows"].size(), 1u);
  EXPECT_EQ(dump["adShows"][0]["outcome"], "watched");
}

TEST_F(AdMobTest, FailedLoadsReportTheConfiguredMessages) {
  // Two loads fail and the third succeeds, which is why the loop below makes exactly three
  // attempts.
  Network("admob").failFirstLoads = 2;
  Network("admob").failureMessages = {"No fill"};
  Configure();
  AdMobInterstitialAd ad(sdk, "unit");
  ad.OnAdLoaded.Subscribe(Note("loaded"));
  ad.OnAdFailedToLoad.Subscribe(NoteText("failed"));
  for (int attempt = 0; attempt < 3; ++attempt) {
    ad.LoadAd(StandardRequest());
    // 17 frames cover the answer and its delivery, so each attempt is finished before the next one
    // starts and none replaces another.
    Step(17);
  }
  EXPECT_EQ(seen, (Strings{"failed:No fill", "failed:No fill", "loaded"}));
  ad.Show();
  EXPECT_TRUE(sdk.Overlay().Showing());
}

TEST_F(AdMobTest, NoFillAtAllKeepsTheAdUnloaded) {
  Network("admob").fillRate = 0.0;
  Network("admob").failureMessages = {"Network error", "No fill"};
  Configure();
  AdMobInterstitialAd ad(sdk, "unit");
  ad.OnAdFailedToLoad.Subscribe(NoteText("failed"));
  for (int attempt = 0; attempt < 6; ++attempt) {
    ad.LoadAd({});
    Step(17);
  }
  ASSERT_EQ(seen.size(), 6u);
  // Either configured message may come with a given failure, so the test fixes the number of
  // events but not which text each has.
  for (const std::string& event : seen) EXPECT_TRUE(event == "failed:Network error" || event == "failed:No fill");
  // Show without a loaded ad puts nothing on the overlay.
  ad.Show();
  EXPECT_FALSE(sdk.Overlay().Showing());
}

TEST_F(AdMobTest, TestUnitsAndTestModeServeLabelledTestAds) {
  Network("admob").fillRate = 0.0;  // test ads fill regardless
  Configure();
  // The unit id is read from the applied settings, so the test does not depend on its actual text.
  const std::string testUnit = sdk.Network("admob").Settings().testUnits.at("interstitial");
  AdMobInterstitialAd ad(sdk, testUnit);
  ad.LoadAd({});
  Step(17);
  ASSERT_TRUE(ad.IsLoaded());
  ad.Show();
  EXPECT_EQ(sdk.Overlay().View().fullScreen->badge, "AD · AdMob · Interstitial · TEST AD");
  EXPECT_EQ(sdk.Dump()["adShows"][0]["test"], true);

  // In test mode every unit is a test unit.
  Network("admob").testMode = true;
  // The changed setting counts only once it is applied again. The history carries on across this
  // call, so the production load below is entry 1, after the test unit's entry 0.
  Configure();
  AdMobInterstitialAd production(sdk, "ca-app-pub-1111111111111111/2222222222");
  production.LoadAd({});
  Step(17);
  EXPECT_TRUE(production.IsLoaded());
  EXPECT_EQ(sdk.Dump()["adLoads"][1]["test"], true);
}

TEST_F(AdMobTest, HostileUnitIdsFailTheirLoadAndStayPrintable) {
  Configure();
  // The ids are an empty one, one with control characters, one with bytes that cannot occur in
  // UTF-8, and one of 5000 characters.
  const std::string ids[] = {"", "unit\nwith\x1B[31mcolour", "\xFF\xFE", std::string(5000, 'u')};
  for (const std::string& id : ids) {
    AdMobInterstitialAd ad(sdk, id);
    ad.OnAdFailedToLoad.Subscribe(NoteText("failed"));
    ad.LoadAd({});
    // The ad lives for one pass of the loop, so its failure has to arrive before the pass ends.
    Step(17);
    EXPECT_FALSE(ad.IsLoaded());
  }
  ASSERT_EQ(seen.size(), 4u);
  for (const std::string& event : seen) EXPECT_TRUE(event.starts_with("failed:Invalid ad unit id")) << event;
  const nlohmann::json dump = sdk.Dump();
  // The JSON library throws when it writes a string that is not valid UTF-8, so the third id would
  // fail here if it were stored as given.
  EXPECT_NO_THROW((void)dump.dump());  // unprintable bytes never reach the dump
  // Control bytes are written out as text: the newline, byte 10, becomes the four characters \x0A.
  EXPECT_EQ(dump["adLoads"][1]["unit"], "unit\\x0Awith\\x1B[31mcolour");
  // The 5000 character id is cut down for the record, so one long id cannot swell the dump.
  EXPECT_LE(dump["adLoads"][3]["unit"].get<std::string>().size(), 300u);
}

TEST_F(AdMobTest, RewardedVideoRewardsOnlyWhenWatchedToTheEnd) {
  struct Case {
    AdViewer viewer;
    Strings expected;
  };
  const Case cases[] = {
      {AdViewer::Watch, {"opening", "rewarded:coins", "closed"}},
      {AdViewer::CloseEarly, {"opening", "closed"}},
  };
  for (const Case& c : cases) {
    // A world for each case keeps the ads and events of one viewer away from the other. These
    // handlers therefore go through this world's own hand-off and a local list, not through the
    // fixture's helpers.
    World caseWorld(3);
    SdkServices& caseSdk = SdkServices::Of(caseWorld);
    // The viewer has to be set before Configure, which is what passes the settings on to this
    // case's services.
    Network("admob").viewer = c.viewer;
    caseSdk.Configure(settings);
    AdMobRewardBasedVideoAd& video = caseSdk.AdMobRewardedVideo();
    Strings events;
    // `events` is taken by reference because it outlives the handler's use, while `name` is
    // copied, as the parameter ends when this helper returns.
    auto note = [&](std::string name) { return caseSdk.HandOff().Wrap<>([&events, name] { events.push_back(name); }); };
    video.OnAdOpening.Subscribe(note("opening"));
    video.OnAdClosed.Subscribe(note("closed"));
    video.OnAdRewarded.Subscribe(caseSdk.HandOff().Wrap<AdMobReward>(
        [&events](AdMobReward reward) { events.push_back("rewarded:" + reward.type); }));
    video.LoadAd(StandardRequest(), "rewarded-unit");
    caseWorld.StepFrames(17, kFrame);
    ASSERT_TRUE(video.IsLoaded());
    video.Show();
    // Enough frames for the video to run through, so a missing reward in the second case comes
    // from closing early and not from stopping the test too soon.
    caseWorld.StepFrames(80, kFrame);
    EXPECT_EQ(events, c.expected) << AdViewerName(c.viewer);
  }
}

TEST_F(AdMobTest, APersonClosingTheRewardedVideoEarlyGetsNothing) {
  // With this viewer nothing closes the ad by itself; the test has to do it.
  Network("admob").viewer = AdViewer::Manual;
  Configure();
  AdMobRewardBasedVideoAd& video = sdk.AdMobRewardedVideo();
  video.OnAdRewarded.Subscribe(sdk.HandOff().Wrap<AdMobReward>([this](AdMobReward) { Saw("rewarded"); }));
  video.OnAdClosed.Subscribe(Note("closed"));

  // Closed half way: no reward.
  video.LoadAd({}, "unit");
  Step(17);
  video.Show();
  // 32 frames is well short of the 70 that earn the reward further down, so the button still warns
  // that closing gives nothing.
  Step(32);
  const AdOverlayView::FullScreen screen = *sdk.Overlay().View().fullScreen;
  EXPECT_EQ(screen.closeLabel, "Skip (no reward)");
  // One unit in from the button's corner is inside it, and the true result says that the click was
  // taken.
  EXPECT_TRUE(sdk.Overlay().Click({screen.closeButton.x + 1.f, screen.closeButton.y + 1.f}));
  Step(2);
  EXPECT_EQ(seen, Strings{"closed"});

  // Watched through: the reward, and the ad waits for the person to close it.
  video.LoadAd({}, "unit");
  Step(17);
  video.Show();
  Step(70);
  EXPECT_TRUE(sdk.Overlay().Showing());
  EXPECT_EQ(sdk.Overlay().View().fullScreen->countdown, "Reward earned");
  EXPECT_EQ(sdk.Overlay().View().fullScreen->closeLabel, "Close");
  sdk.Overlay().Close();
  Step(2);
  // The first "closed" is from the skipped showing; the second showing adds the reward ahead of
  // its own close.
  EXPECT_EQ(seen, (Strings{"closed", "rewarded", "closed"}));
}

TEST_F(AdMobTest, APressOnTheCloseButtonClosesTheAd) {
  Network("admob").viewer = AdViewer::Manual;
  Configure();
  InputSystem& input = world.System<InputSystem>();
  AdMobInterstitialAd ad(sdk, "unit");
  ad.OnAdLeavingApplication.Subscribe(Note("leaving"));
  ad.OnAdClosed.Subscribe(Note("closed"));
  ad.LoadAd({});
  Step(17);
  ad.Show();
  const AdOverlayView::FullScreen screen = *sdk.Overlay().View().fullScreen;
  // A press on the click-through area reports that the user is leaving the application but leaves
  // the ad open.
  input.PointerDown(PointerEvent::kMouse, 0, {screen.clickThrough.x + 5.f, screen.clickThrough.y + 5.f});
  Step(3);
  EXPECT_TRUE(sdk.Overlay().Showing());
  input.PointerDown(PointerEvent::kMouse, 0, {screen.closeButton.x + 5.f, screen.closeButton.y + 5.f});
  // The steps give the press time to reach the overlay and the callback time to reach game code.
  Step(3);
  EXPECT_FALSE(sdk.Overlay().Showing());
  EXPECT_EQ(seen, (Strings{"leaving", "closed"}));
  // Two presses but one click: the press on the close button is not counted as a click on the ad.
  EXPECT_EQ(sdk.Dump()["adShows"][0]["clicks"], 1);
  EXPECT_EQ(sdk.Dump()["adShows"][0]["outcome"], "closedEarly");
}

TEST_F(AdMobTest, TheAdAndTheBannersAreDrawnOverTheInterface) {
  Configure();
  UiSystem& ui = world.System<UiSystem>();
  AdMobInterstitialAd ad(sdk, "unit");
  AdMobBannerView banner(sdk, "banner-unit", AdMobAdSize::Banner(), AdMobAdPosition::Bottom);
  ad.LoadAd({});
  banner.LoadAd({});
  Step(17);
  EXPECT_FALSE(ui.DrawList().FindText("AD · AdMob banner").empty());
  // Loading is enough for a banner to be drawn, whereas the interstitial stays off the screen
  // until Show.
  EXPECT_TRUE(ui.DrawList().FindText("AD · AdMob · Interstitial").empty());
  ad.Show();
  // The interface needs a frame to draw what Show has put on the overlay.
  Step();
  EXPECT_FALSE(ui.DrawList().FindText("AD · AdMob · Interstitial").empty());
  EXPECT_FALSE(ui.DrawList().FindText("Ad ends in 1 s").empty());
  EXPECT_FALSE(ui.DrawList().FindText("Close").empty());
  Step(64);
  EXPECT_TRUE(ui.DrawList().FindText("AD · AdMob · Interstitial").empty()) << "gone once closed";
  // The object that draws ads stays in the world after the ad has closed; only its content goes.
  EXPECT_NE(world.Find("AdOverlay"), nullptr);
}

TEST_F(AdMobTest, CallbacksArriveOnTheNetworkThreadAndReachGameCodeOnlyThroughTheHandOff) {
  Configure();
  AdMobInterstitialAd ad(sdk, "unit");
  // It starts as true so that the check for false passes only if the handler ran and found itself
  // on another thread. Both values are atomic because that thread writes them while the test reads
  // them here.
  std::atomic<bool> rawOnMain{true};
  std::atomic<int> rawCalls{0};
  ad.OnAdLoaded.Subscribe([&] {
    rawOnMain = std::this_thread::get_id() == mainThread;
    ++rawCalls;
  });
  ad.OnAdLoaded.Subscribe(Note("loaded"));  // checks the main thread itself
  ad.LoadAd({});
  Step(17);
  EXPECT_EQ(rawCalls, 1);
  EXPECT_FALSE(rawOnMain) << "an SDK calls back on its own thread";
  EXPECT_EQ(seen, Strings{"loaded"});
}

TEST_F(AdMobTest, AnUnsubscribedHandlerHearsNothing) {
  Configure();
  AdMobInterstitialAd ad(sdk, "unit");
  // The ids returned by Subscribe are what Unsubscribe needs; a handler cannot be removed without
  // keeping its id.
  const SubscriptionId kept = ad.OnAdLoaded.Subscribe(Note("kept"));
  const SubscriptionId dropped = ad.OnAdLoaded.Subscribe(Note("dropped"));
  ad.OnAdLoaded.Unsubscribe(dropped);
  ad.OnAdLoaded.Unsubscribe(dropped);  // twice is harmless
  EXPECT_TRUE(ad.OnAdLoaded.IsSubscribed(kept));
  // The count would be 0 if the repeated Unsubscribe had taken a second handler away.
  EXPECT_EQ(ad.OnAdLoaded.SubscriberCount(), 1);
  ad.LoadAd({});
  Step(17);
  EXPECT_EQ(seen, Strings{"kept"});
}

TEST_F(AdMobTest, AGoneAdObjectIsNeverCalledBack) {
  Configure();
  {
    // The inner scope destroys the ad while its load is still on the way, so the answer finds
    // nobody to call.
    AdMobInterstitialAd ad(sdk, "unit");
    ad.OnAdLoaded.Subscribe(Note("loaded"));
    ad.LoadAd({});
  }
  // More than the 17 frames a load takes, so silence means that the callback was dropped and not
  // merely late.
  Step(20);
  EXPECT_TRUE(seen.empty());
  EXPECT_EQ(sdk.Dump()["adLoads"][0]["result"], "loaded") << "the network still answered";
}

TEST_F(AdMobTest, ANewerLoadSupersedesAnOlderOne) {
  // The first load is set to fail and the second to succeed, so an answer to the replaced load
  // would show up as a "failed" event.
  Network("admob").failFirstLoads = 1;
  Configure();
  AdMobInterstitialAd ad(sdk, "unit");
  ad.OnAdLoaded.Subscribe(Note("loaded"));
  ad.OnAdFailedToLoad.Subscribe(NoteText("failed"));
  ad.LoadAd({});
  // 4 frames is fewer than the 16 an answer takes, so the first load is still open when the second
  // begins.
  Step(4);
  ad.LoadAd({});
  Step(30);
  EXPECT_EQ(seen, Strings{"loaded"}) << "the first answer (a failure) came for a load that was replaced";
}

TEST_F(AdMobTest, OneAdOnScreenAtATime) {
  Configure();
  AdMobInterstitialAd first(sdk, "a");
  AdMobInterstitialAd second(sdk, "b");
  first.LoadAd({});
  second.LoadAd({});
  Step(17);
  first.Show();
  second.Show();
  // The second ad was not used up, so the game can show it once the first has closed.
  EXPECT_TRUE(second.IsLoaded()) << "a refused show keeps its ad";
  const nlohmann::json shows = sdk.Dump()["adShows"];
  ASSERT_EQ(shows.size(), 2u);
  // The refused attempt is recorded too, after the entry for the ad that is on screen.
  EXPECT_EQ(shows[1]["outcome"], "refused");
}

TEST_F(AdMobTest, AdsLoadAndCloseWhileTheGameIsPaused) {
  Configure();
  // Game time stands still from here, so anything the ad does has to run on time that ignores the
  // scale. The last check confirms that the game clock did not move.
  world.time.timeScale = 0.0;
  AdMobInterstitialAd ad(sdk, "unit");
  ad.OnAdClosed.Subscribe(Note("closed"));
  ad.LoadAd({});
  Step(17);
  ASSERT_TRUE(ad.IsLoaded());
  ad.Show();
  Step(66);
  EXPECT_EQ(seen, Strings{"closed"});
  EXPECT_EQ(world.time.time, 0.0);
}

TEST_F(AdMobTest, BannersShowOnceLoadedUntilHiddenOrDestroyed) {
  Configure();
  AdMobBannerView banner(sdk, "banner-unit", {250, 50, false}, 30, 250);
  AdMobBannerView top(sdk, "banner-unit", AdMobAdSize::SmartBanner(), AdMobAdPosition::Top);
  banner.OnAdLoaded.Subscribe(Note("loaded"));
  banner.LoadAd({});
  top.LoadAd({});
  // The banner is not on the overlay after 16 frames; it appears with the 17th, in the same step
  // in which game code hears of the load.
  Step(16);
  EXPECT_TRUE(sdk.Overlay().View().banners.empty());
  Step();
  EXPECT_EQ(seen, Strings{"loaded"});
  ASSERT_EQ(sdk.Overlay().View().banners.size(), 2u);
  // The rectangle follows the constructor: 250 wide, placed at 30, 250. The smart banner below
  // spans the whole logical screen width instead.
  const AdRect rect = sdk.Overlay().View().banners[0].rect;
  EXPECT_EQ(rect.x, 30.f);
  EXPECT_EQ(rect.y, 250.f);
  EXPECT_EQ(rect.width, 250.f);
  EXPECT_EQ(sdk.Overlay().View().banners[1].rect.width, Screen::LogicalWidth());

  banner.Hide();
  EXPECT_EQ(sdk.Overlay().View().banners.size(), 1u);
  banner.Show();
  banner.Destroy();
  // A second Destroy changes nothing, so owners need not track whether the banner has already
  // gone.
  banner.Destroy();
  top.Destroy();
  EXPECT_TRUE(sdk.Overlay().View().banners.empty());
  const nlohmann::json banners = sdk.Dump()["banners"];
  ASSERT_EQ(banners.size(), 2u);
  // Destroyed banners stay in the dump with the state they had reached, in the order they were
  // created.
  EXPECT_EQ(banners[0]["state"], "loaded");
  EXPECT_EQ(banners[0]["destroyed"], true);
}

TEST_F(AdMobTest, TheSameSeedGivesTheSameRun) {
  auto run = [](uint64_t seed) {
    World seeded(seed);
    SdkServices& seededSdk = SdkServices::Of(seeded);
    SdkSettings seededSettings;
    // With half of the loads filled, every attempt depends on the seeded random numbers, so the
    // runs really test them.
    seededSettings.ads.networks.at("admob").fillRate = 0.5;
    seededSdk.Configure(seededSettings);
    AdMobInterstitialAd ad(seededSdk, "unit");
    std::string answers;
    for (int i = 0; i < 24; ++i) {
      ad.LoadAd({});
      seeded.StepFrames(70, kFrame);
      // One letter for each attempt makes a run a string of 24 characters that can be compared as
      // a whole.
      answers += ad.IsLoaded() ? 'L' : '-';
    }
    return answers;
  };
  const std::string first = run(5);
  EXPECT_EQ(first, run(5));
  // Both letters have to occur; if all loads ended alike, equal strings would say nothing about
  // the seed.
  EXPECT_NE(first.find('L'), std::string::npos);
  EXPECT_NE(first.find('-'), std::string::npos);
  // A different seed must give a different string, or the seed would have no influence on the
  // answers.
  EXPECT_NE(first, run(6));
}

}  // namespace prowl::test
