// The promotion reader against a server on 127.0.0.1: no network, failed
// downloads (the built-in lists and remembered ids), documents that
// configure nothing, and documents handed to the sequencer step by step.

#include "monetization/Reader.h"

#include <gtest/gtest.h>

#include "PromotionWorld.h"
#include "platform/core/Log.h"

namespace prowl::test {
namespace {

// The attribute order is not the slot order: MainMenu fills slot 0, OnSuccess 1, OnFailure 2 and
// LoadingScene1 4, while onReward and onNative go to slot 3. OnFailure has an empty middle entry
// on purpose. Both constants end in a space so that tests can paste them one after the other
// inside a single element.
constexpr const char* kLists =
    R"(MainMenu="ADMOBINTERSTITIAL,ENGINEADS" OnSuccess="FACEBOOKINTERSTITIAL" OnFailure="ADMOBINTERSTITIAL,,CHARTBOOST" )"
    R"(LoadingScene1="APPLOVININTERSTITIAL" onReward="ADMOBREWARDEDVIDEO,4" onNative="AdmobNative" )";
constexpr const char* kIds =
    R"(AdmobInterstitialAdUnitID="i0" AdmobRewardedVideoAdUnitID="i1" AdmobBannerAdUnitID="i2" )"
    R"(AdmobNativeAdUnitID="i3" AdmobAppID="i15" ApplovinID="i4" EngineadsAppID="i5" )";

// Turns a list of any enum into plain numbers for comparing. A list that was never set and one
// that is empty both come out empty.
template <class E>
std::vector<int> Values(const std::optional<std::vector<E>>& list) {
  std::vector<int> values;
  if (list) {
    for (E e : *list) values.push_back(static_cast<int>(e));
  }
  return values;
}

class ReaderTest : public PromotionWorld {
 protected:
  // The reader works across frames, so it needs several steps after it is added. Tests with more
  // elements to hand over ask for more.
  void RunReader(int frames = 4) {
    world.CreateObject("Reader").AddComponent<Reader>();
    Step(frames);
  }
  std::vector<int> Interstitials(int slot) const {
    return Values(ads->scenesArray[static_cast<size_t>(slot)].interstialScene.interstitialAndVideoDetails);
  }
  std::vector<int> Rewarded() const { return Values(ads->scenesArray[3].rewardedScene.RewardedVideoDetails); }
};

TEST_F(ReaderTest, WithoutANetworkNothingIsAskedOrConfigured) {
  StartSequencer();
  Network::Of(world).Reach().SetMode(ReachabilityMode::Unreachable);
  Serve(std::string("<p><IDs ") + kLists + kIds + "/></p>");
  LogCapture log;
  // Set to true first, so that the false below can only come from the reader.
  Shared().Internet_Available = true;
  RunReader();
  EXPECT_EQ(log.Count("Internet Not Available..."), 1);
  EXPECT_FALSE(Shared().Internet_Available);
  EXPECT_EQ(server.Requests(), 0);
  EXPECT_TRUE(Interstitials(0).empty());
}

// Every way a download fails gives "Error", the built-in lists and the
// remembered ids.
TEST_F(ReaderTest, AFailedDownloadAppliesTheBuiltInListsAndTheRememberedIds) {
  std::string error;
  // Shorter than the 3 s stall below, so the stalled route runs into the timeout.
  Config::Of(world).Set("promo.document.timeoutSeconds", 0.5, error);
  using Route = PromotionServer::Route;
  // A server error, a timeout, a body of 307200 bytes and a redirect away from HTTP. The big body
  // counts as a failed download, not as a document that does not parse: the latter would leave the
  // lists empty.
  const Route failures[] = {Route::Status(500), Route::Stalled(3.0), Route::Body(std::string(300 << 10, 'x')),
                            Route::RedirectTo("file:///etc/passwd")};
  for (const PromotionServer::Route& failure : failures) {
    SCOPED_TRACE(failure.status);
    store.SetString("ID_1", "remembered-rewarded");
    StartSequencer();
    server.Set(kDocumentPath, failure);
    LogCapture log;
    RunReader();
    EXPECT_EQ(log.Count("Error"), 1);
    EXPECT_TRUE(Shared().Internet_Available);
    // Only the number of entries is checked here, while the rewarded list below has a fixed order.
    EXPECT_EQ(Interstitials(0).size(), 4u) << "four drawn entries";
    EXPECT_EQ(Rewarded(), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(ads->AdIdList.AdmobRewardedVideoAdUnitID, "remembered-rewarded");
    // Each pass needs a sequencer without the previous pass's lists, so the old one is removed and
    // a step taken before the next start.
    world.Destroy(ads->Object());
    Step();
  }
}

TEST_F(ReaderTest, ADocumentThatDoesNotParseConfiguresNothing) {
  // An empty body, three control bytes (the length is given explicitly) and mismatched tags. All
  // three download well, so the built-in lists must not step in.
  for (const std::string& body : {std::string(), std::string("\x01\x02\x03", 3), std::string("<p><q></p>")}) {
    StartSequencer();
    Serve(body);
    RunReader();
    EXPECT_TRUE(Interstitials(0).empty()) << body;
    EXPECT_TRUE(Rewarded().empty()) << body;
    EXPECT_EQ(store.GetString("ID_0"), "");
    world.Destroy(ads->Object());
    Step();
  }
}

TEST_F(ReaderTest, TheDocumentsListsAndIdsReachTheSequencerAndTheStore) {
  StartSequencer();
  // The two elements differ in two ways: the second has "j0" in place of "i0", and it has no
  // Facebook id. The checks on ID_0 and ID_7 rest on these.
  Serve(std::string("<p><IDs ") + kLists + kIds + R"(FacebookInterstitialUnitId="fb"/><IDs )" + kLists +
        R"(AdmobInterstitialAdUnitID="j0" AdmobRewardedVideoAdUnitID="i1" AdmobBannerAdUnitID="i2" )"
        R"(AdmobNativeAdUnitID="i3" AdmobAppID="i15" ApplovinID="i4" EngineadsAppID="i5"/></p>)");
  RunReader(40);
  EXPECT_EQ(Interstitials(0), (std::vector<int>{2, 1}));
  EXPECT_EQ(Interstitials(1), (std::vector<int>{0}));
  // "ADMOBINTERSTITIAL,,CHARTBOOST" becomes 2, 0, 4: the empty entry keeps its place as 0 and is
  // not dropped.
  EXPECT_EQ(Interstitials(2), (std::vector<int>{2, 0, 4}));
  EXPECT_EQ(Interstitials(4), (std::vector<int>{3}));
  EXPECT_TRUE(Interstitials(3).empty());
  // A bare number is accepted beside a name: "ADMOBREWARDEDVIDEO,4" becomes 1, 4.
  EXPECT_EQ(Rewarded(), (std::vector<int>{1, 4}));
  EXPECT_EQ(Values(ads->scenesArray[3].nativeAdScene.NativeDetails), (std::vector<int>{1}));
  EXPECT_EQ(store.GetString("ID_0"), "j0") << "the second element configures again";
  EXPECT_EQ(store.GetString("ID_7"), "fb") << "an id the second lacks keeps the first's";
  EXPECT_EQ(store.GetString("ID_15"), "i15");
  EXPECT_EQ(store.GetString("ID_19"), "");
}

TEST_F(ReaderTest, AMissingListStopsTheAdStepBeforeTheIdsAreHandedOver) {
  StartSequencer();
  // Fills slot 4 beforehand, so that the check below can tell an untouched slot from one that was
  // cleared.
  ads->InspectorInterstitialAdsInit({"ENGINEADS"}, 4);
  // OnFailure is the first list missing. Slots 0 and 1 are therefore filled before the step ends,
  // and slot 4 and the ids are never reached.
  Serve(R"(<p><IDs MainMenu="ENGINEADS" OnSuccess="ENGINEADS" )" + std::string(kIds) + "/></p>");
  RunReader();
  EXPECT_EQ(Interstitials(0), (std::vector<int>{1}));
  EXPECT_EQ(Interstitials(1), (std::vector<int>{1}));
  EXPECT_EQ(Interstitials(4), (std::vector<int>{1})) << "kept";
  EXPECT_EQ(store.GetString("ID_0"), "") << "no hand-over";
  EXPECT_TRUE(Loads("admob", "interstitial").empty());
}

}  // namespace
}  // namespace prowl::test
