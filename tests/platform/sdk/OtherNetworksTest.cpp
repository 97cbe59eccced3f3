#include <gtest/gtest.h>

#include "SdkTestWorld.h"
#include "platform/core/Log.h"
#include "platform/sdk/AppLovin.h"
#include "platform/sdk/AudienceInterstitialAd.h"
#include "platform/sdk/AudienceRewardedVideoAd.h"
#include "platform/sdk/EngineAds.h"

namespace prowl::test {

namespace {
using Strings = std::vector<std::string>;

// Receives the AppLovin listener messages.
class AppLovinListener : public Component {
  PROWL_COMPONENT(AppLovinListener, Component)
 public:
  std::vector<std::string> events;
  void onAppLovinEventReceived(std::string event) { events.push_back(std::move(event)); }
  // Publishes the handler under its text name; the AppLovin test gives the SDK only an object
  // name, and no C++ code here calls the method directly.
  static void Register(TypeBuilder<AppLovinListener>& t) {
    t.Method("onAppLovinEventReceived", &AppLovinListener::onAppLovinEventReceived);
  }
};
PROWL_REGISTER_COMPONENT(AppLovinListener);
}  // namespace

using AudienceTest = SdkTestWorld;
using EngineAdsTest = SdkTestWorld;
using AppLovinTest = SdkTestWorld;

TEST_F(AudienceTest, AnInterstitialIsUsedOnceAndImpressionComesAtTheShow) {
  Configure();
  AudienceInterstitialAd ad(sdk, "placement");
  // Ties the ad to a scene object, whose name appears as the receiver in the dump checked at the
  // end.
  ad.Register(world.CreateObject("Ads"));
  ad.InterstitialAdDidLoad.Subscribe(Note("didLoad"));
  ad.InterstitialAdWillLogImpression.Subscribe(Note("impression"));
  ad.InterstitialAdDidClose.Subscribe(Note("didClose"));
  EXPECT_FALSE(ad.Show()) << "nothing loaded yet";
  ad.LoadAd();
  // Sixteen frames cover the 0.25 s load latency, and one more lets the handed-off callback run.
  Step(17);
  ASSERT_TRUE(ad.IsValid());
  EXPECT_TRUE(ad.Show());
  // The ad is spent as soon as Show succeeds, not when it closes, so a second Show fails while the
  // first is still on screen.
  EXPECT_FALSE(ad.IsValid());
  EXPECT_FALSE(ad.Show()) << "the ad was used";
  // A full show lasts 64 frames; the other six leave room for the close callback.
  Step(70);
  EXPECT_EQ(seen, (Strings{"didLoad", "impression", "didClose"}));
  EXPECT_EQ(sdk.Dump()["adLoads"][0]["request"]["receiver"], "Ads");
}

TEST_F(AudienceTest, TestPlacementsServeTestAdsAndFailuresCarryTheError) {
  Network("audience").fillRate = 0.0;
  Network("audience").failureMessages = {"No fill"};
  Configure();
  // With the fill rate at zero this placement still loads, while the plain one below fails with
  // the configured message.
  AudienceInterstitialAd test(sdk, "VID_HD_16_9_46S_APP_INSTALL#YOUR_PLACEMENT_ID");
  AudienceInterstitialAd production(sdk, "123_456");
  production.InterstitialAdDidFailWithError.Subscribe(NoteText("error"));
  test.LoadAd();
  production.LoadAd();
  Step(17);
  EXPECT_TRUE(test.IsValid());
  EXPECT_FALSE(production.IsValid());
  EXPECT_EQ(seen, Strings{"error:No fill"});
  test.Show();
  // Read straight after Show with no frame stepped, so the full-screen view must exist at once.
  EXPECT_EQ(sdk.Overlay().View().fullScreen->badge, "AD · Audience Network · Interstitial · TEST AD");
}

TEST_F(AudienceTest, RewardedVideoCompletesOnlyWhenWatchedToTheEnd) {
  for (AdViewer viewer : {AdViewer::Watch, AdViewer::CloseEarly}) {
    // Each viewer gets its own world, since the setting is passed on by Configure and must not mix
    // with the previous case.
    World caseWorld(2);
    SdkServices& caseSdk = SdkServices::Of(caseWorld);
    Network("audience").viewer = viewer;
    caseSdk.Configure(settings);
    AudienceRewardedVideoAd ad(caseSdk, "VID_HD_16_9_46S_LINK#YOUR_PLACEMENT_ID");
    Strings events;
    // The fixture's Note would post to the fixture's world, which is never stepped here; this one
    // uses the hand-off of the case's world.
    auto note = [&](std::string name) { return caseSdk.HandOff().Wrap<>([&events, name] { events.push_back(name); }); };
    ad.RewardedVideoAdComplete.Subscribe(note("complete"));
    ad.RewardedVideoAdDidClose.Subscribe(note("didClose"));
    ad.LoadAd();
    caseWorld.StepFrames(17, kFrame);
    ASSERT_TRUE(ad.Show());
    caseWorld.StepFrames(80, kFrame);
    // When both events occur, completion comes before closing; closing early yields the close
    // event alone.
    EXPECT_EQ(events, viewer == AdViewer::Watch ? (Strings{"complete", "didClose"}) : Strings{"didClose"});
  }
}

TEST_F(AudienceTest, ADisposedAdIsSilent) {
  Configure();
  AudienceRewardedVideoAd ad(sdk, "placement");
  ad.RewardedVideoAdDidLoad.Subscribe(Note("didLoad"));
  ad.LoadAd();
  // Disposed before any frame has run, so the load is still pending; the 20 frames go past the
  // point where it would have answered.
  ad.Dispose();
  Step(20);
  EXPECT_TRUE(seen.empty());
  EXPECT_FALSE(ad.IsValid());
  EXPECT_FALSE(ad.Show());
}

TEST_F(EngineAdsTest, PlacementsLoadByThemselvesAfterInitialize) {
  Configure();
  EngineAds& ads = sdk.GetEngineAds();
  EXPECT_FALSE(ads.IsReady("rewardedVideo"));
  ads.Initialize("1234567", false);
  ads.Initialize("1234567", false);  // again: nothing more
  // No seventeenth frame is needed: readiness is polled directly and no handed-off callback is
  // awaited.
  Step(16);
  EXPECT_TRUE(ads.IsReady());
  EXPECT_TRUE(ads.IsReady("video"));
  EXPECT_TRUE(ads.IsReady("rewardedVideo"));
  EXPECT_FALSE(ads.IsReady("unknown"));
  // One load for each of the two placements; had the second Initialize taken effect, there would
  // be more.
  EXPECT_EQ(sdk.Dump()["adLoads"].size(), 2u);
}

TEST_F(EngineAdsTest, ShowResultsSayHowTheVideoEnded) {
  struct Case {
    AdViewer viewer;
    const char* result;
  };
  for (const Case& c : {Case{AdViewer::Watch, "Finished"}, Case{AdViewer::CloseEarly, "Skipped"}}) {
    World caseWorld(4);
    SdkServices& caseSdk = SdkServices::Of(caseWorld);
    Network("engineads").viewer = c.viewer;
    caseSdk.Configure(settings);
    EngineAds& ads = caseSdk.GetEngineAds();
    ads.Initialize("1234567", false);
    caseWorld.StepFrames(17, kFrame);
    Strings results;
    EngineAdsShowOptions options;
    options.resultCallback = caseSdk.HandOff().Wrap<EngineAdsShowResult>(
        [&results](EngineAdsShowResult result) { results.push_back(EngineAdsShowResultName(result)); });
    ads.Show("rewardedVideo", options);
    EXPECT_FALSE(ads.IsReady("rewardedVideo"));
    caseWorld.StepFrames(70, kFrame);
    EXPECT_EQ(results, Strings{c.result});
    // Together with the 70 frames above this makes 87, enough for a 64-frame show followed by a
    // 16-frame load.
    caseWorld.StepFrames(17, kFrame);
    EXPECT_TRUE(ads.IsReady("rewardedVideo")) << "the SDK loads the next video by itself";
  }
}

TEST_F(EngineAdsTest, AShowThatCannotHappenFails) {
  Network("engineads").fillRate = 0.0;
  Configure();
  EngineAds& ads = sdk.GetEngineAds();
  Strings results;
  EngineAdsShowOptions options;
  options.resultCallback = sdk.HandOff().Wrap<EngineAdsShowResult>(
      [&results](EngineAdsShowResult result) { results.push_back(EngineAdsShowResultName(result)); });
  ads.Show("rewardedVideo", options);  // not initialised
  ads.Initialize("1234567", false);
  Step(17);
  ads.Show("rewardedVideo", options);  // no fill
  ads.Show("nowhere", options);        // no such placement
  // Gives the handed-off results frames to run in; none of the three failures needs a show to play
  // out.
  Step(2);
  EXPECT_EQ(results, (Strings{"Failed", "Failed", "Failed"}));
  EXPECT_FALSE(sdk.Overlay().Showing());
}

TEST_F(EngineAdsTest, FailedPlacementsRetry) {
  // The first attempts fail, so nothing is ready after 17 frames; the six simulated seconds
  // further down leave time for the retries.
  Network("engineads").failFirstLoads = 2;
  Configure();
  EngineAds& ads = sdk.GetEngineAds();
  ads.Initialize("1234567", false);
  Step(17);
  EXPECT_FALSE(ads.IsReady("video"));
  Step(64 * 6);
  EXPECT_TRUE(ads.IsReady("video"));
  EXPECT_TRUE(ads.IsReady("rewardedVideo"));
}

TEST_F(EngineAdsTest, TestModeAndConsentAreRecorded) {
  Network("engineads").fillRate = 0.0;
  Configure();
  EngineAds& ads = sdk.GetEngineAds();
  ads.Initialize("1234567", true);
  EngineAdsMetaData gdpr("gdpr");
  gdpr.Set("consent", "true");
  // Filling the object above is local; this call passes it to the service, where both the getter
  // and the dump must show it.
  ads.SetMetaData(gdpr);
  Step(17);
  EXPECT_TRUE(ads.IsTestMode());
  EXPECT_TRUE(ads.IsReady()) << "test ads fill";
  EXPECT_EQ(ads.MetaData("gdpr").at("consent"), "true");
  const nlohmann::json dump = sdk.Dump();
  EXPECT_EQ(dump["engineAdsMetaData"]["gdpr"]["consent"], "true");
  EXPECT_EQ(dump["engineAds"]["testMode"], true);
}

TEST_F(EngineAdsTest, AnEmptyGameIdInitialisesNothing) {
  Configure();
  LogCapture log;
  EngineAds& ads = sdk.GetEngineAds();
  ads.Initialize("", false);
  Step(20);
  EXPECT_FALSE(ads.IsInitialized());
  EXPECT_FALSE(ads.IsReady());
  EXPECT_TRUE(log.Contains("EngineAds: initialisation failed"));
}

TEST_F(AppLovinTest, PreloadShowAndListenerMessages) {
  Configure();
  SceneObject& receiver = world.CreateObject("AdsSequence");
  AppLovinListener& listener = receiver.AddComponent<AppLovinListener>();
  AppLovin& sdkObject = sdk.GetAppLovin();
  sdkObject.SetSdkKey("sdk-key");
  sdkObject.InitializeSdk();
  // The listener is given by object name, so this text must match the name used in CreateObject.
  sdkObject.SetUnityAdListener("AdsSequence");
  sdkObject.PreloadInterstitial();
  Step(17);
  ASSERT_TRUE(sdkObject.HasPreloadedInterstitial());
  sdkObject.ShowInterstitial();
  EXPECT_FALSE(sdkObject.HasPreloadedInterstitial()) << "one preload, one show";
  Step(70);
  EXPECT_EQ(listener.events, (Strings{"LOADEDINTER", "DISPLAYEDINTER", "HIDDENINTER"}));
}

TEST_F(AppLovinTest, NothingLoadsWithoutAKey) {
  Configure();
  LogCapture log;
  AppLovin& sdkObject = sdk.GetAppLovin();
  // No key was set, so initialisation fails and the preload that follows has no effect, even after
  // more frames than a load takes.
  sdkObject.InitializeSdk();
  sdkObject.PreloadInterstitial();
  Step(20);
  EXPECT_FALSE(sdkObject.HasPreloadedInterstitial());
  EXPECT_TRUE(log.Contains("AppLovin: initialisation failed"));
}

}  // namespace prowl::test
