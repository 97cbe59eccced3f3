// The ad sequencer: lists from names, the interstitial waterfall with its
// rotation, the rewarded waterfall, the id hand-over, the rewarded-completed
// event, the reload loop and the kept singleton.

#include <gtest/gtest.h>

#include <algorithm>

#include "AdsWorld.h"
#include "monetization/LoadRewarded.h"
#include "platform/core/Log.h"

namespace prowl::test {
namespace {

using Inter = MyInterstitialAdsMediation;
using Rew = MyRewardedVideoAdsMediation;

class Sequencer : public AdsWorld {
 protected:
  // Takes the slot first and the names second, the reverse of the call it wraps.
  void InterstitialList(int slot, const Strings& names) { ads->InspectorInterstitialAdsInit(names, slot); }
  // Reads the slot's list without checking that it is there, so a test has to give the slot a list
  // first.
  const std::vector<Inter>& InterstitialsOf(int slot) {
    return *ads->scenesArray[static_cast<size_t>(slot)].interstialScene.interstitialAndVideoDetails;
  }
};

TEST_F(Sequencer, NamesBecomeEntriesByExactTextAndUnknownNamesBecomeZero) {
  StartSequencer();
  // The last five names match no entry: a leading space, lower case, "EMPTY", an empty name and a
  // digit. They still take up a position, so eight names give eight entries. An unknown name is
  // not skipped later either, because zero is an entry that asks a network of its own, as the
  // dispatch test below shows.
  ads->InspectorInterstitialAdsInit({"ADMOBINTERSTITIAL", "ENGINEADS", "VUNGLEINTERSTITIAL", " ADMOBINTERSTITIAL",
                                     "admobinterstitial", "EMPTY", "", "2"},
                                    1);
  EXPECT_EQ(InterstitialsOf(1),
            (std::vector<Inter>{Inter::ADMOBINTERSTITIAL, Inter::ENGINEADS, Inter::VUNGLEINTERSTITIAL, Inter(0),
                                Inter(0), Inter(0), Inter(0), Inter(0)}));
  // Rewarded names differ from interstitial ones in that the digits "4" and "5" are matched as
  // names, while "6" falls to zero.
  ads->InspectorRewardAdsInit({"4", "5", "6", "VUNGLEREWARDED", "EMPTY"}, 3);
  EXPECT_EQ(*ads->scenesArray[3].rewardedScene.RewardedVideoDetails,
            (std::vector<Rew>{Rew(4), Rew(5), Rew(0), Rew::VUNGLEREWARDED, Rew(0)}));
  // The second name differs from the first in case alone, which is enough to make it unknown and
  // give the entry with value zero.
  ads->InspectorNativeAdsInit({"AdmobNative", "ADMOBNATIVE"}, 3);
  EXPECT_EQ(
      *ads->scenesArray[3].nativeAdScene.NativeDetails,
      (std::vector<MyNativeAdsMediation>{MyNativeAdsMediation::AdmobNative, MyNativeAdsMediation::FacebookNative}));
  EXPECT_FALSE(ads->scenesArray[0].interstialScene.interstitialAndVideoDetails) << "other slots stay absent";
  EXPECT_FALSE(ads->scenesArray[3].bannerScene);
}

struct DispatchCase {
  // A plain number instead of the enum, so that values outside it, -1 and 6, can be tried as well.
  int entry;
  const char* network;  // shown; "" for none
  const char* logged;   // a line the request logs; "" for none
};

TEST_F(Sequencer, EachInterstitialEntryAsksItsNetworkAndTheFirstShowEndsTheRequest) {
  // Entries 4 and 5 show nothing, so the AdMob entry behind them is reached. The values -1 and 6
  // show AdMob themselves. These have to be put into the list directly, because a name cannot
  // produce them: unknown names become zero.
  const DispatchCase cases[] = {{0, "audience", ""}, {1, "engineads", ""}, {2, "admob", "3"}, {3, "applovin", ""},
                                {4, "", ""},         {5, "", "5"},         {-1, "admob", ""}, {6, "admob", ""}};
  for (const DispatchCase& c : cases) {
    // A new world for each case keeps the recorded shows and the rotation of one case out of the
    // next. With a shared world the second request would start at the second entry.
    World caseWorld{7};
    SdkServices& caseSdk = SdkServices::Of(caseWorld);
    caseSdk.Configure(settings);
    AdsSequence& sequencer = caseWorld.CreateObject("Monetization").AddComponent<AdsSequence>();
    // One frame lets the sequencer start before it receives the ids.
    caseWorld.Step(kFrame);
    sequencer.AdsIdsInit(AllIds());
    caseWorld.StepFrames(100, kFrame);  // EngineAds loads its placements itself
    // The entry, then AdMob: the second entry is asked only when the first showed nothing.
    sequencer.scenesArray[0].interstialScene.interstitialAndVideoDetails = std::vector<Inter>{Inter(c.entry), Inter(2)};
    // Captured from here on, after set-up, so that the first line in the log is one the request
    // itself wrote.
    LogCapture log;
    sequencer.ShowInterstitialAds(0);
    const Json shows = caseSdk.Dump()["adShows"];
    // Exactly one show means that the request ended at the first network that had an ad. A request
    // that went on would have added the AdMob entry's show.
    ASSERT_EQ(shows.size(), 1u) << "entry " << c.entry;
    EXPECT_EQ(shows[0]["network"], *c.network ? c.network : "admob") << "entry " << c.entry;
    EXPECT_TRUE(sequencer.run);
    // The network name alone cannot tell entry 2, -1 or 6 from the AdMob entry that follows, as
    // the same network shows either way. The stopping place can: 0 means the tested entry showed,
    // 1 means it was passed over.
    EXPECT_EQ(sequencer.Sub_scene[0], *c.network ? 0 : 1) << "entry " << c.entry;
    if (*c.logged) {
      EXPECT_EQ(log.Lines().front().text, c.logged) << "entry " << c.entry;
    }
  }
}

// Request by request: where it starts, and which network shows.
struct RotationStep {
  const char* shown;  // "" when nothing showed
  int stoppedAt;      // Sub_scene afterwards
};

// The next start is one past the last stop, and it goes back to 0 when that lies beyond the list.
// With three entries a stop at 2 would give 3, so the fourth request starts at 0. The wrap belongs
// to the choice of the start: a request that has begun runs to the end of the list and does not go
// round to the entries before its start.
TEST_F(Sequencer, EveryLaterRequestStartsAfterWhereThePreviousStoppedAndWrapsOnce) {
  StartSequencer();
  ads->AdsIdsInit(AllIds());
  Step(100);
  // A, B, C = AdMob, EngineAds, AppLovin. AppLovin preloads only once, so
  // its second turn shows nothing: that request tries C alone and stops there.
  InterstitialList(0, {"ADMOBINTERSTITIAL", "ENGINEADS", "APPLOVININTERSTITIAL"});
  // The sixth step is the one that shows nothing. It starts at 2, finds no AppLovin ad and stays
  // at 2, so the seventh starts again at AdMob just as if an ad had been shown.
  const RotationStep steps[] = {{"admob", 0},     {"engineads", 1}, {"applovin", 2}, {"admob", 0},
                                {"engineads", 1}, {"", 2},          {"admob", 0}};
  Strings expected;
  for (const RotationStep& step : steps) {
    ads->ShowInterstitialAds(0);
    // An empty step adds nothing to the expected list, so the comparison below also proves that
    // this request showed nothing.
    if (*step.shown) expected.push_back(step.shown);
    EXPECT_EQ(Shown(), expected) << "request " << expected.size();
    EXPECT_EQ(ads->Sub_scene[0], step.stoppedAt);
    // The shown ad lasts 64 frames and a load 16, so 70 and then 18 frames let the ad end and a
    // following load fill. The test asks for no load itself, yet AdMob has to have a new ad by the
    // fourth request.
    AdRuns();
    WaitForLoads();
  }
  // After a request the entry of sceneNumb for a slot holds that slot's own number, and -1 before
  // the first one. It is not a count: seven requests were made here and it is still 0.
  EXPECT_EQ(ads->sceneNumb[0], 0);
  EXPECT_EQ(ads->sceneNumb[1], -1) << "each slot keeps its own memory";
  EXPECT_EQ(ads->Sub_scene[1], -1);
}

TEST_F(Sequencer, AOneEntryListAlwaysTriesItsEntryAndAShorterNewListWrapsToItsStart) {
  StartSequencer();
  ads->AdsIdsInit(AllIds());
  Step(100);
  InterstitialList(2, {"ADMOBINTERSTITIAL"});
  // With one entry each stop is at 0, the next start would be 1, and that is past the end, so the
  // request starts at 0 again.
  for (int request = 0; request < 3; ++request) {
    ads->ShowInterstitialAds(2);
    EXPECT_EQ(ads->Sub_scene[2], 0);
    AdRuns();
    WaitForLoads();
  }
  EXPECT_EQ(Shown(), (Strings{"admob", "admob", "admob"}));

  // Four entries that show nothing carry the stop to 3, further than the next list is long.
  InterstitialList(1, {"CHARTBOOST", "CHARTBOOST", "CHARTBOOST", "CHARTBOOST"});
  ads->ShowInterstitialAds(1);
  EXPECT_EQ(ads->Sub_scene[1], 3) << "nothing showed: stopped at the last entry";
  // The flag tells whether the latest request showed something, so it is false after a list that
  // ran out.
  EXPECT_FALSE(ads->run);
  // The new list does not reset the slot's memory. The next start would be 4, beyond two entries,
  // and so becomes 0, where EngineAds shows.
  InterstitialList(1, {"ENGINEADS", "ADMOBINTERSTITIAL"});
  ads->ShowInterstitialAds(1);
  EXPECT_EQ(ads->Sub_scene[1], 0);
  EXPECT_EQ(Shown().back(), "engineads");
}

TEST_F(Sequencer, SlotsOutsideTheFiveOrWithoutAListAskNothing) {
  StartSequencer();
  ads->AdsIdsInit(AllIds());
  Step(100);
  // Slot 3 is left out on purpose: it gets a rewarded list below, and an interstitial request must
  // not take that for its own.
  for (int slot : {0, 1, 2, 4}) InterstitialList(slot, {"ADMOBINTERSTITIAL"});
  ads->InspectorRewardAdsInit({"ADMOBREWARDEDVIDEO"}, 3);
  // A copy taken before the requests, to show that a request which finds no list leaves the
  // rotation of the other slots alone as well.
  const auto rotation = ads->Sub_scene;
  for (int slot : {-1, 3, 5, 9, 10, 1000}) ads->ShowInterstitialAds(slot);
  EXPECT_TRUE(Shown().empty()) << "slot 3 has only rewarded and native lists after a download";
  EXPECT_EQ(ads->Sub_scene, rotation);
  // Slot 0 is a valid slot with an interstitial list but no rewarded one, and the other two lie
  // outside the range.
  for (int slot : {-1, 0, 5}) ads->ShowRewardedAds(slot);
  EXPECT_TRUE(Shown().empty());
}

TEST_F(Sequencer, BuiltInListsDrawFourNetworksPerSlotAndLogThemByName) {
  StartSequencer();
  // Started after the sequencer, because its start writes a line of its own and the log is
  // compared as a whole further down.
  LogCapture log;
  ads->InspectorInterstitialAdsInit_Withoutnet();
  ads->InspectorRewardAdsInit_Withoutnet();
  ads->InspectorNativeAdsInit_Withoutnet();
  Strings drawn;
  // The built-in lists fill slot 3 with interstitials too, unlike the download case above, where
  // it has none.
  for (int slot = 0; slot < AdsSequence::kSlots; ++slot) {
    ASSERT_EQ(InterstitialsOf(slot).size(), 4u);
    for (Inter entry : InterstitialsOf(slot)) {
      EXPECT_GE(static_cast<int>(entry), 0);
      EXPECT_LE(static_cast<int>(entry), 4) << "VUNGLEINTERSTITIAL is never drawn";
      // The codec gives the entry's name as text, which is the form in which the draw is logged.
      drawn.push_back(ValueCodec<Inter>::Write(entry).get<std::string>());
    }
  }
  Strings lines;
  for (const LogLine& line : log.Lines()) lines.push_back(line.text);
  // Equality of the whole log shows that the names come in slot order, and that making the
  // rewarded and native lists writes nothing.
  EXPECT_EQ(lines, drawn);
  // The rewarded list is fixed, 0 to 3 in order, and not drawn like the interstitial ones.
  EXPECT_EQ(*ads->scenesArray[3].rewardedScene.RewardedVideoDetails,
            (std::vector<Rew>{Rew(0), Rew(1), Rew(2), Rew(3)}));
  EXPECT_EQ(ads->scenesArray[3].nativeAdScene.NativeDetails->size(), 2u);
}

// The three leading entries of the list never show, the fourth is the one under test, and AdMob
// stands last as a network that would show if the request went too far.
TEST_F(Sequencer, RewardedEntriesTwoOneAndZeroAreAskedInOrderAndTheRestPassedOver) {
  const std::pair<const char*, const char*> cases[] = {
      {"FACEBOOKREWARDED", "audience"}, {"ADMOBREWARDEDVIDEO", "admob"}, {"ENGINEADSREWARDEDVIDEO", "engineads"}};
  for (const auto& [entry, network] : cases) {
    World caseWorld{7};
    SdkServices& caseSdk = SdkServices::Of(caseWorld);
    caseSdk.Configure(settings);
    AdsSequence& sequencer = caseWorld.CreateObject("Monetization").AddComponent<AdsSequence>();
    caseWorld.Step(kFrame);
    sequencer.AdsIdsInit(AllIds());
    caseWorld.StepFrames(100, kFrame);
    sequencer.InspectorRewardAdsInit({"VUNGLEREWARDED", "4", "5", entry, "ADMOBREWARDEDVIDEO"}, 3);
    sequencer.ShowRewardedAds(3);
    const Json shows = caseSdk.Dump()["adShows"];
    // In the AdMob case the list holds AdMob twice, so a single show also proves that the request
    // stops after its first success.
    ASSERT_EQ(shows.size(), 1u) << entry;
    EXPECT_EQ(shows[0]["network"], std::string(network));
    EXPECT_EQ(shows[0]["format"], "rewardedVideo");
    EXPECT_TRUE(sequencer.runRewarded);
  }
  StartSequencer();
  ads->InspectorRewardAdsInit({"VUNGLEREWARDED", "4", "5"}, 3);
  // Set by hand so that the false below can only come from the request, which clears the flag when
  // nothing in the list shows.
  ads->runRewarded = true;
  ads->ShowRewardedAds(3);
  EXPECT_FALSE(ads->runRewarded);
  EXPECT_FALSE(ads->IsRewardedVideoAvailable(3));
}

// A raise works on the list of listeners as it was when the raise began. Removing one during the
// raise therefore takes effect from the next raise on.
TEST_F(Sequencer, TheCompletedEventCallsTheListAsItStoodWhenRaised) {
  StartSequencer();
  ads->onRewardedVideoAdCompleted();  // nobody listens: nothing happens

  Strings calls;
  // Declared before the first listener, which captures it by reference. It gets its real value
  // when the second one subscribes, before anything is raised to the two.
  RewardedVideoLink::Subscription second = 0;
  const auto first = ads->SubscribeRewardedCompleted([&] {
    calls.push_back("first");
    ads->UnsubscribeRewardedCompleted(second);
  });
  second = ads->SubscribeRewardedCompleted([&] { calls.push_back("second"); });
  ads->onRewardedVideoAdCompleted();
  EXPECT_EQ(calls, (Strings{"first", "second"})) << "removed mid-raise, still called by that raise";
  // The first listener removes the second once more here, although it is already gone, and this
  // has no effect.
  ads->onRewardedVideoAdCompleted();
  EXPECT_EQ(calls, (Strings{"first", "second", "first"}));
  ads->UnsubscribeRewardedCompleted(first);
  // Removing the same subscription twice is allowed, and the raise after it finds nobody left, so
  // the count stays at three.
  ads->UnsubscribeRewardedCompleted(first);
  ads->onRewardedVideoAdCompleted();
  EXPECT_EQ(calls.size(), 3u);
}

TEST_F(Sequencer, TheIdHandOverCopiesRemembersAndSetsUpTheNetworksWithIds) {
  StartSequencer();
  Strings ids;
  // Seventeen ids, fewer than the twenty that are remembered, to cover the positions the document
  // does not fill.
  for (int i = 0; i < 17; ++i) ids.push_back("id" + std::to_string(i));
  ads->AdsIdsInit(ids);
  const AdNetworkIDs& list = ads->AdIdList;
  // Each id carries its position in its text, so a wrong mapping would show at once. Position 8,
  // for example, has to arrive as the Facebook rewarded unit.
  EXPECT_EQ(list.AdmobInterstitialAdUnitID, "id0");
  EXPECT_EQ(list.AdmobBannerAdUnitID, "id2");
  EXPECT_EQ(list.ApplovinID, "id4");
  EXPECT_EQ(list.EngineadsAppID, "id5");
  EXPECT_EQ(list.StartappApplicationId, "id6");
  EXPECT_EQ(list.FacebookRewardedUnitId, "id8");
  EXPECT_EQ(list.ChartboostAppID, "id11");
  EXPECT_EQ(list.AdmobAppID, "id15");
  EXPECT_EQ(list.VungleRewardedId, "id16");
  EXPECT_EQ(list.FacebookNativeId, "") << "9 and 10 are only remembered";
  EXPECT_EQ(list.FacebookBannerId, "");
  for (int i = 0; i < 20; ++i) {
    // Positions 17 to 19 are written as empty text. HasKey proves that the key was written, which
    // matters because a download is meant to replace the full set.
    EXPECT_TRUE(store.HasKey("ID_" + std::to_string(i))) << i;
    EXPECT_EQ(store.GetString("ID_" + std::to_string(i)), i < 17 ? ids[static_cast<size_t>(i)] : "") << i;
  }
  // No frame is stepped after the hand-over, so these loads are requested within the call itself
  // and their order is the order of set-up. AdMob asks for its two units, EngineAds for two
  // placements, and the banner, Chartboost and Vungle ids lead to no load.
  Strings order;
  const Json dump = Sdk();
  for (const Json& load : dump["adLoads"])
    order.push_back(std::string(load["network"]) + "/" + std::string(load["unit"]));
  EXPECT_EQ(order, (Strings{"admob/id0", "admob/id1", "engineads/video", "engineads/rewardedVideo", "applovin/default",
                            "audience/id7", "audience/id8"}));
}

TEST_F(Sequencer, WithoutTheNetworkTheRememberedIdsSetUpOnlyTheNetworksThatHaveOne) {
  // Of the three remembered ids just ID_1 leads to a set-up. ID_9 and ID_17 are there to show that
  // a remembered value without a place in the id list changes nothing.
  store.SetString("ID_1", "remembered-rew");
  store.SetString("ID_9", "fb-native");
  store.SetString("ID_17", "later");
  StartSequencer();
  LogCapture log;
  ads->AdsIdsInit_withoutNet();
  EXPECT_TRUE(log.Contains("AdmobInit"));
  EXPECT_EQ(ads->AdIdList.AdmobRewardedVideoAdUnitID, "remembered-rew");
  EXPECT_EQ(ads->AdIdList.FacebookNativeId, "");
  const Json loads = Sdk()["adLoads"];
  // One load in total: the networks whose id is missing are not set up at all, and AdMob does not
  // ask for the interstitial unit it has no id for.
  ASSERT_EQ(loads.size(), 1u);
  EXPECT_EQ(loads[0]["unit"], "remembered-rew");
  EXPECT_FALSE(store.HasKey("ID_0")) << "only a download rewrites the remembered ids";
}

// The built-in lists name networks even though no id was ever stored. The requests walk those
// lists, find no network set up and end with both flags false.
TEST_F(Sequencer, AFreshDeviceWithoutTheNetworkSetsNothingUpAndShowsNothing) {
  StartSequencer();
  ads->InspectorInterstitialAdsInit_Withoutnet();
  ads->InspectorRewardAdsInit_Withoutnet();
  ads->AdsIdsInit_withoutNet();
  Step(100);
  for (int slot = 0; slot < 5; ++slot) ads->ShowInterstitialAds(slot);
  ads->ShowRewardedAds(3);
  Step(100);
  EXPECT_TRUE(Sdk()["adLoads"].empty());
  EXPECT_TRUE(Sdk()["adShows"].empty());
  EXPECT_FALSE(ads->run);
  EXPECT_FALSE(ads->runRewarded);
}

TEST_F(Sequencer, TheReloadLoopChecksTenSecondsAfterItStartsThenEveryFiveOnlyWhileOnline) {
  StartSequencer();
  // AdMob gets its rewarded id and Facebook gets none, so the loop meets one network that is set
  // up and one that is not.
  ads->AdsIdsInit(Ids({{1, "admob-rew"}}));
  ads->InspectorRewardAdsInit({"ADMOBREWARDEDVIDEO", "FACEBOOKREWARDED"}, 3);
  Shared().Internet_Available = true;
  LoadRewarded& loop = world.CreateObject("Loop").AddComponent<LoadRewarded>();
  std::vector<int> checks;  // frames of the loop, from the one its Start runs in
  for (int frame = 1; frame <= 1300; ++frame) {
    // Read before the step, because the frame that checks also sets the interval back. A check is
    // a frame that began at zero or below and ended at exactly the full interval.
    const float before = loop.interval;
    Step();
    if (before <= 0.f && loop.interval == LoadRewarded::kNextCheck) checks.push_back(frame);
  }
  // Ten seconds are 640 frames, so the check falls in frame 641. The checking frame sets the
  // interval without counting it down, so the next check comes 320 + 1 frames later: 641 + 321 =
  // 962, and 962 + 321 = 1283. A frame of 1/64 s is exact in binary, so no rounding moves these
  // numbers.
  EXPECT_EQ(checks, (std::vector<int>{641, 962, 1283}));
  EXPECT_EQ(Shared().AdmobRewardLoaded, AdAvailability::Loaded);
  EXPECT_EQ(Loads("admob", "rewardedVideo").size(), 1u) << "a network whose marker is not Failed is not asked";
  EXPECT_EQ(Shared().FbRewardLoaded, AdAvailability::called) << "asked, though it was never set up";

  Shared().AdmobRewardLoaded = AdAvailability::Failed;
  Shared().Internet_Available = false;
  // Longer than the 321 frames from one check to the next, so a loop that ignored the network flag
  // would have asked by now.
  Step(330);
  EXPECT_EQ(Shared().AdmobRewardLoaded, AdAvailability::Failed) << "offline: nothing is asked";
  Shared().Internet_Available = true;
  Step(330);
  EXPECT_EQ(Shared().AdmobRewardLoaded, AdAvailability::called);
  EXPECT_EQ(Loads("admob", "rewardedVideo").size(), 1u) << "the video loaded at set-up is still there";
}

TEST_F(Sequencer, ALaterSequencerRemovesItselfAndTheFirstKeepsItsListsAndRotation) {
  LogCapture log;
  // The log capture is already running, so the one "Start" line of the first sequencer is counted
  // and a second one would be noticed.
  StartSequencer();
  EXPECT_EQ(log.Count("Start"), 1);
  const Json state = ads->DebugState();
  Strings adapters;
  // Each adapter is written as an object whose first key is its name. The comparison fixes the
  // order of the adapters as well as the set.
  for (const Json& adapter : state["adapters"]) adapters.push_back(adapter.begin().key());
  EXPECT_EQ(adapters,
            (Strings{"AdmobBanner", "AdmobInit", "EngineAdsInit", "ApplovinInit", "FacebookInit", "FacebookReward",
                     "AdmobrewardedInit", "ChartboostInit", "Vungle_Ads", "VungleRewarded_Ads"}));
  // Two entries that show nothing leave the slot stopped at 1, a value that a sequencer starting
  // afresh would not have.
  InterstitialList(1, {"CHARTBOOST", "CHARTBOOST"});
  ads->ShowInterstitialAds(1);

  SceneObject& copy = world.CreateObject("Monetization");
  copy.AddComponent<AdsSequence>();
  Step(2);
  // Just the address of the copy is compared, since the object itself may be gone by now.
  EXPECT_EQ(std::count(world.Objects().begin(), world.Objects().end(), &copy), 0);
  EXPECT_EQ(log.Count("Start"), 1) << "the copy gets no Start";
  // The shared reference still points to the first sequencer, and the list and rotation checks
  // below show that the copy did not reset its state.
  EXPECT_EQ(Shared().instance.Get(), ads);
  EXPECT_TRUE(ads->Object().KeptAcrossLoads());
  EXPECT_EQ(InterstitialsOf(1).size(), 2u);
  EXPECT_EQ(ads->Sub_scene[1], 1);
  EXPECT_EQ(ads->sceneNumb[1], 1);
}

// The ad side's run state is its world's: a sequencer in a second world is
// that world's live one, and markers, the network flag and rewarded
// completions stay in the world that set or raised them.
TEST_F(Sequencer, TwoWorldsKeepTheirOwnSequencerMarkersAndCompletions) {
  StartSequencer();
  World other(8);
  AdsSequence& otherAds = other.CreateObject("Monetization").AddComponent<AdsSequence>();
  // The same two frames in which a copy within one world removes itself, so a wrong removal would
  // have happened by the check below.
  other.StepFrames(2, kFrame);
  ASSERT_EQ(AdRunState::Of(other).instance.Get(), &otherAds) << "not removed as a copy of the first world's";
  EXPECT_EQ(Shared().instance.Get(), ads);

  int here = 0;
  int there = 0;
  ads->SubscribeRewardedCompleted([&] { ++here; });
  otherAds.SubscribeRewardedCompleted([&] { ++there; });
  // Raised through the run state instead of the sequencer, and it still reaches the listener that
  // subscribed through the sequencer of this world.
  Shared().RaiseRewardedCompleted();
  Shared().AdmobRewardLoaded = AdAvailability::Loaded;
  Shared().Internet_Available = true;
  EXPECT_EQ(here, 1);
  EXPECT_EQ(there, 0);
  // Failed is the marker's starting value here, so it shows that the value set in the first world
  // did not reach the second.
  EXPECT_EQ(AdRunState::Of(other).AdmobRewardLoaded, AdAvailability::Failed);
  EXPECT_FALSE(AdRunState::Of(other).Internet_Available);
}

}  // namespace
}  // namespace prowl::test
