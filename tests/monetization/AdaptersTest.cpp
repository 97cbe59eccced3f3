// The ad network adapters over the SDK stand-ins: test mode, requests, the
// rewarded markers, loads never issued twice, completions once per video,
// banners, and adapters that were never set up.

#include <gtest/gtest.h>

#include "AdsWorld.h"
#include "platform/core/Log.h"

namespace prowl::test {
namespace {

// Drives the ad adapters through the sequencer and reads the outcome from the SDK's JSON dump, the
// shared availability markers and the log. A typical test starts the sequencer, names the networks
// for a slot, hands over the unit ids, waits for the loads and then shows an ad. Loads and shows
// finish only as frames are stepped, so the number of steps between calls decides what an adapter
// can answer. The markers are shared state: loading and showing change them, and a later request
// for a rewarded ad depends on them.
class Adapters : public AdsWorld {
 protected:
  // Counts completions until the test ends.
  void CountCompletions() {
    ads->SubscribeRewardedCompleted([this] { ++completions; });
  }
  // Slot 3 is the one that all rewarded shows in these tests ask for, so the list must go there.
  void RewardedList(const Strings& names) { ads->InspectorRewardAdsInit(names, 3); }

  int completions = 0;
};

TEST_F(Adapters, TestModeAsksForTestAdsAndKeepsTheConfiguredRewardedAndSmartBannerUnits) {
  StartSequencer(true);
  LogCapture log;
  ads->AdsIdsInit(AllIds());
  // The configured banner unit is read from the store, not from the id list, so it has to be there
  // before a banner is shown.
  store.SetString("ID_2", "admob-banner");
  ads->ShowBannerAds(0);
  ads->DestroyBannerAds();
  ads->ShowBannerAds(1);
  WaitForLoads();
  RewardedList({"ADMOBREWARDEDVIDEO"});
  // LoadRewarded asks only when the marker says Failed, so it is set by hand to force a second
  // request. The first one, made at the hand-over, uses the configured unit; this one uses the
  // test unit.
  Shared().AdmobRewardLoaded = AdAvailability::Failed;
  ads->LoadRewarded();

  // Collects units in the order of the requests, which the two-entry rewarded check depends on.
  const auto units = [this](const std::string& network, const std::string& format) {
    Strings found;
    for (const Json& load : Loads(network, format)) found.push_back(load["unit"]);
    return found;
  };
  EXPECT_EQ(units("admob", "interstitial"), Strings{"ca-app-pub-3940256099942544/1033173712"});
  EXPECT_EQ(units("admob", "rewardedVideo"), (Strings{"admob-rew", "ca-app-pub-3940256099942544/5224354917"}));
  EXPECT_EQ(units("audience", "interstitial"), Strings{"VID_HD_16_9_46S_APP_INSTALL#YOUR_PLACEMENT_ID"});
  EXPECT_EQ(units("audience", "rewardedVideo"), Strings{"VID_HD_16_9_46S_LINK#YOUR_PLACEMENT_ID"});
  const Json sdkDump = Sdk();
  EXPECT_EQ(sdkDump["engineAds"]["testMode"], true);
  EXPECT_EQ(sdkDump["engineAdsMetaData"]["gdpr"], (Json{{"consent", "true"}}));
  // The dump keeps destroyed banners, so the first one still counts although it was taken down
  // before the second was shown.
  ASSERT_EQ(sdkDump["banners"].size(), 2u);
  EXPECT_EQ(sdkDump["banners"][0]["unit"], "ca-app-pub-3940256099942544/6300978111");
  EXPECT_EQ(sdkDump["banners"][1]["unit"], "admob-banner");
  for (const char* line :
       {"Admob interstial Test_Ads", "Engine Test_Ads", "Admob banner Test_Ads", "Admob Rewarded Test_Ads"}) {
    EXPECT_TRUE(log.Contains(line)) << line;
  }
}

TEST_F(Adapters, AdmobAsksWithTheStandardRequestAndBannersWithAPlainOne) {
  StartSequencer();
  store.SetString("ID_2", "admob-banner");
  // Positions in the id list choose the adapter: 0 is the admob interstitial and 1 its rewarded
  // video. Further down, 7 and 8 are the same pair for audience.
  ads->AdsIdsInit(Ids({{0, "admob-inter"}, {1, "admob-rew"}}));
  ads->ShowBannerAds(0);
  const Json standard = {{"tagForChildDirectedTreatment", false}, {"extras", {{"color_bg", "9B30FF"}}}};
  // No frame is stepped before this, so a request is on record as soon as it is made, long before
  // its load ends.
  EXPECT_EQ(Loads("admob", "interstitial")[0]["request"], standard);
  EXPECT_EQ(Loads("admob", "rewardedVideo")[0]["request"], standard);
  EXPECT_FALSE(Loads("admob", "banner")[0].contains("request"));
}

TEST_F(Adapters, TheAdmobRewardedMarkerFollowsLoadsAndTheLoopAsksOnlyWhenFailed) {
  // Only the first load fails. The marker then goes from Failed to called with the second request
  // and to Loaded when that one succeeds.
  Network("admob").failFirstLoads = 1;
  StartSequencer();
  RewardedList({"ADMOBREWARDEDVIDEO"});
  LogCapture log;
  ads->AdsIdsInit(Ids({{1, "admob-rew"}}));
  WaitForLoads();
  EXPECT_EQ(Shared().AdmobRewardLoaded, AdAvailability::Failed);
  EXPECT_TRUE(log.Contains("HandlerewardedFailedToLoad event received with message: "));

  ads->LoadRewarded();
  EXPECT_EQ(Shared().AdmobRewardLoaded, AdAvailability::called);
  ads->LoadRewarded();
  ads->LoadRewarded();
  EXPECT_EQ(Loads("admob", "rewardedVideo").size(), 2u) << "while called, the loop asks nothing";
  WaitForLoads();
  EXPECT_EQ(Shared().AdmobRewardLoaded, AdAvailability::Loaded);
  EXPECT_TRUE(log.Contains("HandlerewardedLoaded event received"));
}

TEST_F(Adapters, ShowsWithoutAReadyAdStartOneLoadAndAnOpeningVideoLoadsTheNext) {
  StartSequencer();
  RewardedList({"ADMOBREWARDEDVIDEO"});
  // Both slots name the same network and share its one interstitial, so presses that alternate
  // between them must still leave a single load.
  for (int slot : {0, 1}) ads->InspectorInterstitialAdsInit({"ADMOBINTERSTITIAL"}, slot);
  ads->AdsIdsInit(Ids({{0, "admob-inter"}, {1, "admob-rew"}}));
  for (int press = 0; press < 5; ++press) {
    ads->ShowRewardedAds(3);
    ads->ShowInterstitialAds(press % 2);
    Step();
  }
  EXPECT_EQ(Loads("admob", "rewardedVideo").size(), 1u) << "presses do not restart the load under way";
  EXPECT_EQ(Loads("admob", "interstitial").size(), 1u);
  WaitForLoads();
  LogCapture log;
  ads->ShowRewardedAds(3);
  // Two frames are enough for the video to open, and opening already requests the next one. An
  // interstitial differs: it asks for its successor only on closing.
  Step(2);
  EXPECT_TRUE(log.Contains("HandlerewardedOpened event received"));
  EXPECT_EQ(Loads("admob", "rewardedVideo").size(), 2u) << "the next video loads while this one plays";
  AdRuns();
  EXPECT_TRUE(log.Contains("HandlerewardedClosed event received"));
  ads->ShowInterstitialAds(0);
  AdRuns();
  EXPECT_TRUE(log.Contains("HandleInterstitialClosed event received"));
  EXPECT_EQ(Loads("admob", "interstitial").size(), 2u) << "a closed interstitial loads the next";
}

// One row of the table: the key in the SDK settings, the name used in the rewarded list, what the
// viewer does, and how many completions must follow.
struct EndCase {
  const char* network;
  const char* entry;
  AdViewer viewer;
  int completions;
};

TEST_F(Adapters, OnlyAVideoWatchedToItsEndCompletesAndOnlyOnce) {
  const EndCase cases[] = {
      {"admob", "ADMOBREWARDEDVIDEO", AdViewer::Watch, 1},
      {"admob", "ADMOBREWARDEDVIDEO", AdViewer::CloseEarly, 0},
      {"audience", "FACEBOOKREWARDED", AdViewer::Watch, 1},
      {"audience", "FACEBOOKREWARDED", AdViewer::CloseEarly, 0},
      {"engineads", "ENGINEADSREWARDEDVIDEO", AdViewer::Watch, 1},
      {"engineads", "ENGINEADSREWARDEDVIDEO", AdViewer::CloseEarly, 0},
  };
  for (const EndCase& c : cases) {
    // Every case gets its own world, so loads, markers and subscriptions of one case cannot reach
    // the next.
    World caseWorld{7};
    SdkSettings caseSettings = settings;
    caseSettings.ads.networks.at(c.network).viewer = c.viewer;
    caseSettings.ads.networks.at(c.network).closeAfter = 0.5;
    SdkServices::Of(caseWorld).Configure(caseSettings);
    AdsSequence& sequencer = caseWorld.CreateObject("Monetization").AddComponent<AdsSequence>();
    caseWorld.Step(kFrame);
    int caseCompletions = 0;
    const auto id = sequencer.SubscribeRewardedCompleted([&] { ++caseCompletions; });
    // Two hand-overs: still one completion per video.
    sequencer.AdsIdsInit(AllIds());
    // A second hand-over that hooked the adapter's events again would count each watched video
    // twice.
    sequencer.AdsIdsInit(AllIds());
    caseWorld.StepFrames(100, kFrame);
    sequencer.InspectorRewardAdsInit({c.entry}, 3);
    sequencer.ShowRewardedAds(3);
    EXPECT_TRUE(sequencer.runRewarded) << c.network << " " << static_cast<int>(c.viewer);
    caseWorld.StepFrames(100, kFrame);
    EXPECT_EQ(caseCompletions, c.completions) << c.network << " " << static_cast<int>(c.viewer);
    // The handler holds a reference to the local counter, which is destroyed before the world is,
    // so it is taken out first.
    sequencer.UnsubscribeRewardedCompleted(id);
  }
}

TEST_F(Adapters, AnAudienceInterstitialIsReplacedAtItsImpressionAndAnEarlyShowAnswersFalse) {
  StartSequencer();
  ads->InspectorInterstitialAdsInit({"FACEBOOKINTERSTITIAL"}, 0);
  ads->AdsIdsInit(Ids({{7, "fb-inter"}}));
  // The load began just above and no frame has passed, so the show must fail. It also must not ask
  // again, or the count of two loads below would be three.
  ads->ShowInterstitialAds(0);
  EXPECT_FALSE(ads->run) << "not loaded yet";
  WaitForLoads();
  LogCapture log;
  ads->ShowInterstitialAds(0);
  EXPECT_TRUE(ads->run);
  EXPECT_EQ(log.Lines().front().text, "2");
  Step(2);
  EXPECT_TRUE(log.Contains("show"));
  EXPECT_EQ(Loads("audience", "interstitial").size(), 2u) << "the impression made and loaded the next";
  AdRuns();
  // Plays the ad loaded at the first one's impression, with no new hand-over of ids between the
  // two shows.
  ads->ShowInterstitialAds(0);
  EXPECT_TRUE(ads->run);
  EXPECT_EQ(Shown(), (Strings{"audience", "audience"}));
}

TEST_F(Adapters, AnAudienceVideoReplacedWhilePlayingStillGrantsOnceAndAnIdleOneIsDisposed) {
  StartSequencer();
  CountCompletions();
  RewardedList({"FACEBOOKREWARDED"});
  ads->AdsIdsInit(Ids({{8, "fb-rew"}}));
  Step(4);
  ads->AdsIdsInit(Ids({{8, "fb-rew"}}));  // replaces the idle object under way
  // The first load is now 18 frames old and the second 14. Only the first has had time to finish,
  // and its result belongs to the replaced object. Six more frames bring the second to 20, and it
  // is ready.
  Step(14);
  ads->ShowRewardedAds(3);
  EXPECT_FALSE(ads->runRewarded) << "the replaced object's load does not count for the new one";
  EXPECT_EQ(Shared().FbRewardLoaded, AdAvailability::Failed);
  Step(6);
  EXPECT_EQ(Shared().FbRewardLoaded, AdAvailability::Loaded);
  ads->ShowRewardedAds(3);
  EXPECT_TRUE(ads->runRewarded);
  AdRuns();
  // The impression replaces the object while its video is still playing, yet the reward of the
  // playing one has to arrive, exactly once.
  EXPECT_EQ(completions, 1);
  // Two hand-overs and one impression make three; the early show added none.
  EXPECT_EQ(Loads("audience", "rewardedVideo").size(), 3u) << "the impression loaded the next video";
  EXPECT_EQ(Shared().FbRewardLoaded, AdAvailability::Loaded) << "never leaves Loaded";
}

TEST_F(Adapters, BannersReplaceTheirKindAndDestroyingClearsBothOnce) {
  StartSequencer();
  store.SetString("ID_2", "admob-banner");
  LogCapture log;
  // With no banner up the call still logs its line, and it creates nothing.
  ads->DestroyBannerAds();
  EXPECT_EQ(log.Count("destroyed"), 1);
  EXPECT_TRUE(Sdk()["banners"].empty());

  ads->ShowBannerAds(0);
  ads->ShowBannerAds(0);
  ads->ShowBannerAds(1);
  // No banner kind has this number, so four calls leave only three entries: two of kind 0 and the
  // smart one.
  ads->ShowBannerAds(7);
  Json banners = Sdk()["banners"];
  ASSERT_EQ(banners.size(), 3u);
  EXPECT_EQ(banners[0]["rect"], Json::parse("[30, 250, 250, 50]"));
  EXPECT_TRUE(banners[0]["destroyed"]) << "a new banner of a kind takes the old one down";
  EXPECT_FALSE(banners[1]["destroyed"]);
  EXPECT_EQ(banners[2]["rect"][1], 0) << "the smart banner sits at the top";
  EXPECT_TRUE(log.Contains("admob-banner"));

  ads->DestroyBannerAds();
  ads->NativeDestroy();
  // The earlier dump is a snapshot, so it has to be fetched again to see the banners taken down.
  banners = Sdk()["banners"];
  EXPECT_TRUE(banners[1]["destroyed"]);
  EXPECT_TRUE(banners[2]["destroyed"]);
  EXPECT_FALSE(banners[1]["visible"]);
  EXPECT_EQ(log.Count("destroyed"), 3);
}

TEST_F(Adapters, NetworksNeverSetUpAnswerFalseAndMakeNoLoad) {
  StartSequencer();
  // Every slot gets all five names, so each show has the whole list to try and must come back with
  // nothing.
  for (int slot = 0; slot < 5; ++slot) {
    ads->InspectorInterstitialAdsInit(
        {"FACEBOOKINTERSTITIAL", "ENGINEADS", "ADMOBINTERSTITIAL", "APPLOVININTERSTITIAL", "EMPTY"}, slot);
  }
  RewardedList({"ENGINEADSREWARDEDVIDEO", "ADMOBREWARDEDVIDEO", "FACEBOOKREWARDED"});
  ads->AdsIdsInit(Strings(20));  // a document without ids
  for (int slot = 0; slot < 5; ++slot) ads->ShowInterstitialAds(slot);
  ads->ShowRewardedAds(3);
  ads->LoadRewarded();
  // Gives a load that was wrongly requested time to appear before the dump is checked.
  Step(60);
  EXPECT_FALSE(ads->run);
  EXPECT_FALSE(ads->runRewarded);
  EXPECT_TRUE(Sdk()["adLoads"].empty());
  EXPECT_EQ(Shared().EngineRewardLoaded, AdAvailability::Failed);
  EXPECT_EQ(Shared().AdmobRewardLoaded, AdAvailability::called);
}

}  // namespace
}  // namespace prowl::test
