/*
 * Decides which ad network is asked when the game wants an ad. Configuration fills an
 * interstitial, a rewarded and a native list per slot, either from names handed over or from
 * built-in fallbacks, and the ids set up the networks. A show call walks its slot's list and stops
 * at the first adapter that answers true. Awake settles which sequencer is live and Start makes
 * the adapters, so ids must come after Start to set up a network. The markers and the completed
 * event live in AdRunState, outside any one sequencer.
 */
#include "monetization/AdsSequence.h"

#include <string_view>

#include "game/PromotionPopUp.h"
#include "monetization/AdmobBanner.h"
#include "monetization/AdmobInit.h"
#include "monetization/AdmobrewardedInit.h"
#include "monetization/ApplovinInit.h"
#include "monetization/ChartboostInit.h"
#include "monetization/EngineAdsInit.h"
#include "monetization/FacebookInit.h"
#include "monetization/FacebookReward.h"
#include "monetization/VungleRewarded_Ads.h"
#include "monetization/Vungle_Ads.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/Config.h"
#include "platform/scene/SceneDump.h"
#include "platform/sdk/SdkServices.h"
#include "platform/sdk/SdkText.h"

namespace prowl {

namespace {

// The store key of a list position: 2 gives "ID_2", the one ShowBannerAds reads. Changing the form
// would lose the ids already remembered.
std::string IdKey(int index) { return "ID_" + std::to_string(index); }

// A value's text form: its member name, or its decimal digits where the
// enumeration has no member of that value.
template <class E>
std::string TextOf(int value) {
  // The codec writes a string only for a value that has a member, so any other result falls back
  // to the digits.
  const Json written = ValueCodec<E>::Write(static_cast<E>(value));
  return written.is_string() ? written.get<std::string>() : std::to_string(value);
}

// Entry i is the first value of 0..highest whose text form is name i exactly;
// 0 when none is.
template <class E>
std::vector<E> FromNames(const std::vector<std::string>& names, int highest) {
  // The result is as long as the names, which keeps each entry at its place; a name that matches
  // nothing stays as value 0 and is not dropped.
  std::vector<E> list(names.size(), static_cast<E>(0));
  for (size_t i = 0; i < names.size(); ++i) {
    for (int value = 0; value <= highest; ++value) {
      // The comparison is exact, so a difference in case or a stray space leaves the entry at 0.
      if (TextOf<E>(value) == names[i]) {
        list[i] = static_cast<E>(value);
        break;
      }
    }
  }
  return list;
}

// Registered while the program's static objects are set up, before any sequencer exists. The
// variable is there only to run that call.
[[maybe_unused]] const bool kSharedSection =
    SceneDump::RegisterSection("AdsSequence", [](World& world) { return AdsSequence::SharedState(world); });

}  // namespace

// Both are defined here, where the adapter headers are included, because destroying a unique_ptr
// needs the full type of what it owns.
AdsSequence::AdsSequence() = default;
AdsSequence::~AdsSequence() = default;

// The first sequencer of a world becomes the live one and stays through scene loads. A later one,
// arriving with another scene, finds the place taken and has its own object destroyed.
void AdsSequence::Awake() {
  Ref<AdsSequence>& instance = AdRunState::Of(GetWorld()).instance;
  if (!instance) {
    instance = this;
    GetWorld().KeepAcrossLoads(Object());
  } else if (instance.Get() != this) {
    GetWorld().Destroy(Object());
  }
  // Lists that came with the scene data are dropped, so a slot shows nothing until a configuration
  // method fills it. Lists handed over before this point would be lost.
  scenesArray = {};
  sceneNumb = {};
  Sub_scene = {};
}

// Makes all the adapters together. They share the world's SDK services and AdRunState, which is
// how their answers reach the markers that LoadRewarded reads.
void AdsSequence::Start() {
  SdkServices& sdk = SdkServices::Of(GetWorld());
  AdRunState& shared = AdRunState::Of(GetWorld());
  admobBanner = std::make_unique<AdmobBanner>(sdk, shared);
  admob = std::make_unique<AdmobInit>(sdk, shared);
  engine = std::make_unique<EngineAdsInit>(sdk, shared);
  applovin = std::make_unique<ApplovinInit>(sdk, shared);
  fb = std::make_unique<FacebookInit>(sdk, shared);
  fbRewarded = std::make_unique<FacebookReward>(sdk, shared);
  admobrewarded = std::make_unique<AdmobrewardedInit>(sdk, shared);
  CBinit = std::make_unique<ChartboostInit>();
  vungle_init = std::make_unique<Vungle_Ads>(Config::Of(GetWorld()));
  vungle_reward = std::make_unique<VungleRewarded_Ads>(Config::Of(GetWorld()));
  // Set once all adapters exist: the show, load, set-up and dump methods test this flag instead of
  // each pointer.
  adaptersMade_ = true;
  // -1 matches no slot number. With 0, slot 0 would look as if it had been shown already, and its
  // first call would skip entry 0 and begin at entry 1.
  sceneNumb.fill(-1);
  Sub_scene.fill(-1);
  Log("Start");
}

// `what` fills in the log line, so each caller's message says which kind of request had the wrong
// slot.
bool AdsSequence::ValidSlot(int slot, const char* what) const {
  if (slot >= 0 && slot < kSlots) return true;
  Log("AdsSequence: ", what, " for ad slot ", slot, ", which does not exist (0..", kSlots - 1, ")");
  return false;
}

// ---- waterfalls ----

void AdsSequence::ShowInterstitialAds(int S_no) {
  const int S = S_no;
  // A wrong slot is ignored here without the log line that the rewarded path writes.
  if (!adaptersMade_ || S < 0 || S >= kSlots) return;
  const auto& list = scenesArray[static_cast<size_t>(S)].interstialScene.interstitialAndVideoDetails;
  if (!list) return;
  // The walk uses a copy, so it stays valid even if the slot's list is replaced while a network is
  // being asked.
  const std::vector<MyInterstitialAdsMediation> L = *list;
  const int length = static_cast<int>(L.size());
  // Allows one rotation per call, so that a slot begins one entry further than it last stopped.
  SneAssign = true;
  int i = 0;
  while (i < length) {
    run = false;
    if (sceneNumb[S] == S && SneAssign) {
      // With four entries, a slot that stopped at 1 begins at 2, and one that stopped at 3 begins
      // at 0 again. If entry 0 fails on a slot's very first call, this branch runs on the second
      // pass and gives 0 + 1 = 1, the same entry a plain step reaches.
      Sub_scene[S] = Sub_scene[S] + 1 >= length ? 0 : Sub_scene[S] + 1;
      i = Sub_scene[S];
      k = static_cast<int>(L[static_cast<size_t>(i)]);
      SneAssign = false;
    } else {
      k = static_cast<int>(L[static_cast<size_t>(i)]);
    }
    sceneNumb[S] = S;
    // Stored before the network is asked, so the next call goes on from the last entry tried,
    // whether or not it showed an ad.
    Sub_scene[S] = i;
    // An entry with no answer counts like a refusal, and the walk goes on.
    if (const std::optional<bool> answer = AskInterstitial(k)) {
      run = *answer;
      if (run) return;
    }
    // The walk doesn't wrap within a call: begun at 2 of four entries, it asks 2 and 3 only. If
    // both refuse, the next call begins at 0.
    ++i;
  }
}

// Three outcomes: true when the adapter showed an ad, false when it was asked and had none, and no
// value when no adapter is asked for this code. Only true ends the waterfall. A refusal can still
// be useful, as the AdMob adapter starts a load when it has nothing to show.
std::optional<bool> AdsSequence::AskInterstitial(int code) {
  switch (static_cast<MyInterstitialAdsMediation>(code)) {
    case MyInterstitialAdsMediation::FACEBOOKINTERSTITIAL: return fb->ShowInterstitial();
    case MyInterstitialAdsMediation::ENGINEADS: return engine->Show();
    case MyInterstitialAdsMediation::ADMOBINTERSTITIAL: Log("3"); return admob->ShowAdmob();
    case MyInterstitialAdsMediation::APPLOVININTERSTITIAL: return applovin->ShowInterstitial();
    case MyInterstitialAdsMediation::CHARTBOOST: return std::nullopt;
    case MyInterstitialAdsMediation::VUNGLEINTERSTITIAL: Log("5"); return std::nullopt;
    default: return admob->ShowAdmob();  // EMPTY and anything unknown
  }
}

// Unlike interstitials, rewarded videos don't rotate: each call begins at the first entry, so the
// order of the list is the order of preference.
void AdsSequence::ShowRewardedAds(int i) {
  if (!adaptersMade_ || !ValidSlot(i, "a rewarded video")) return;
  const auto& list = scenesArray[static_cast<size_t>(i)].rewardedScene.RewardedVideoDetails;
  if (!list) return;
  const std::vector<MyRewardedVideoAdsMediation> R = *list;
  for (const MyRewardedVideoAdsMediation entry : R) {
    runRewarded = false;
    if (const std::optional<bool> answer = AskRewarded(static_cast<int>(entry))) {
      runRewarded = *answer;
      if (runRewarded) return;
    }
  }
}

// Codes without a case here give no value and are passed over, whereas the interstitial switch
// sends unknown codes to AdMob.
std::optional<bool> AdsSequence::AskRewarded(int code) {
  switch (static_cast<MyRewardedVideoAdsMediation>(code)) {
    case MyRewardedVideoAdsMediation::FACEBOOKREWARDED: return fbRewarded->ShowReward();
    case MyRewardedVideoAdsMediation::ADMOBREWARDEDVIDEO: return admobrewarded->ShowAdmob();
    case MyRewardedVideoAdsMediation::ENGINEADSREWARDEDVIDEO: return engine->ShowRewardedAd(kRewardedPlacement);
    default: return std::nullopt;
  }
}

void AdsSequence::ShowBannerAds(int i) {
  if (!adaptersMade_) return;
  // Read from the store and not from AdIdList, so a banner can use the id remembered from an
  // earlier run. Position 2 is the AdMob banner unit in AdNetworkIDs::FieldAt.
  const std::string id = Prefs::Of(GetWorld()).GetString(IdKey(2));
  // 0 asks for the fixed banner and 1 for the loading-screen one; other values do nothing.
  if (i == 0) {
    Log(PrintableText(id));
    admobBanner->RequestBanner(id);
  } else if (i == 1) {
    admobBanner->RequestBannerLoding(id);
  }
}

void AdsSequence::DestroyBannerAds() {
  if (adaptersMade_) admobBanner->DestroyBanner();
}

// The banners are taken from the live sequencer, which need not be the one this is called on.
void AdsSequence::NativeDestroy() {
  if (PromotionPopUp* promotion = GetWorld().FindFirstComponent<PromotionPopUp>()) promotion->destroyPopUp();
  if (AdsSequence* live = AdRunState::Of(GetWorld()).instance.Get()) live->DestroyBannerAds();
}

// Asks for a new video from each listed network whose last load failed or was never made. A marker
// at "called" or Loaded is left alone, so this can be called again and again without repeating
// requests.
void AdsSequence::LoadRewarded() {
  if (!adaptersMade_) return;
  const auto& list = scenesArray[kRewardedSlot].rewardedScene.RewardedVideoDetails;
  if (!list) return;
  const AdRunState& markers = AdRunState::Of(GetWorld());
  for (const MyRewardedVideoAdsMediation entry : std::vector<MyRewardedVideoAdsMediation>(*list)) {
    switch (entry) {
      case MyRewardedVideoAdsMediation::FACEBOOKREWARDED:
        if (markers.FbRewardLoaded == AdAvailability::Failed) fbRewarded->Loadreward();
        break;
      case MyRewardedVideoAdsMediation::ADMOBREWARDEDVIDEO:
        if (markers.AdmobRewardLoaded == AdAvailability::Failed) admobrewarded->Loadreward();
        break;
      case MyRewardedVideoAdsMediation::ENGINEADSREWARDEDVIDEO:
        if (markers.EngineRewardLoaded == AdAvailability::Failed) engine->Loadreward();
        break;
      default: break;
    }
  }
}

bool AdsSequence::IsRewardedVideoAvailable(int) const { return false; }
void AdsSequence::ShowNativeAds(int) {}
void AdsSequence::charboost() {}

// ---- the rewarded-completed event ----

void AdsSequence::onRewardedVideoAdCompleted() { AdRunState::Of(GetWorld()).onRewardedVideoAdCompletedEvent.Raise(); }

// The handler is stored with the world's ad state, so it outlasts this sequencer. The subscriber
// has to keep the returned id, which is what UnsubscribeRewardedCompleted needs.
RewardedVideoLink::Subscription AdsSequence::SubscribeRewardedCompleted(Handler handler) {
  return AdRunState::Of(GetWorld()).onRewardedVideoAdCompletedEvent.Subscribe(std::move(handler));
}

void AdsSequence::UnsubscribeRewardedCompleted(Subscription id) {
  AdRunState::Of(GetWorld()).onRewardedVideoAdCompletedEvent.Unsubscribe(id);
}

// ---- configuration hand-over ----

void AdsSequence::InspectorInterstitialAdsInit(const std::vector<std::string>& adsName, int index) {
  if (!ValidSlot(index, "an interstitial list")) return;
  // Replaces the slot's whole list. The rotation position is left as it was, and an index past the
  // end of a shorter list wraps to 0 on the next show.
  scenesArray[static_cast<size_t>(index)].interstialScene.interstitialAndVideoDetails =
      FromNames<MyInterstitialAdsMediation>(adsName, 5);
}

void AdsSequence::InspectorRewardAdsInit(const std::vector<std::string>& adsName, int index) {
  if (!ValidSlot(index, "a rewarded list")) return;
  scenesArray[static_cast<size_t>(index)].rewardedScene.RewardedVideoDetails =
      FromNames<MyRewardedVideoAdsMediation>(adsName, 5);
}

void AdsSequence::InspectorNativeAdsInit(const std::vector<std::string>& adsName, int index) {
  if (!ValidSlot(index, "a native list")) return;
  // Native lists know two values, 0 and 1, so the search stops at 1.
  scenesArray[static_cast<size_t>(index)].nativeAdScene.NativeDetails = FromNames<MyNativeAdsMediation>(adsName, 1);
}

// Takes the remote list of ids in three steps: copy to the fields, remember in the store, set up
// the networks. The store is what AdsIdsInit_withoutNet later works from.
void AdsSequence::AdsIdsInit(const std::vector<std::string>& id) {
  // A short list reads as if it were filled up with empty ids. With 12 entries, position 15 is
  // empty and clears AdmobAppID instead of leaving an older value there.
  const auto entry = [&id](int index) {
    return static_cast<size_t>(index) < id.size() ? id[static_cast<size_t>(index)] : std::string();
  };
  for (int index = 0; index < AdNetworkIDs::kRememberedIds; ++index) {
    if (std::string AdNetworkIDs::*field = AdNetworkIDs::FieldAt(index)) AdIdList.*field = entry(index);
  }
  Prefs& store = Prefs::Of(GetWorld());
  Prefs::Batch batch(store);
  // At least 20 keys are written, so a list of 3 also blanks positions 3 to 19 and no id of a
  // longer, earlier list survives. A list of 25 is remembered in full.
  const int remembered = std::max(AdNetworkIDs::kRememberedIds, static_cast<int>(id.size()));
  for (int index = 0; index < remembered; ++index) store.SetString(IdKey(index), entry(index));
  // A failed commit doesn't stop the set-up, which uses the ids in memory; only later reads from
  // the store are affected.
  if (!batch.Commit()) Log("AdsSequence: the ad network ids could not be remembered");
  SetUpNetworks();
}

void AdsSequence::InspectorInterstitialAdsInit_Withoutnet() {
  for (AdScene& slot : scenesArray) {
    std::vector<MyInterstitialAdsMediation> list;
    // Four draws per slot, each independent of the others, so a network can appear more than once
    // and the slots differ from each other.
    for (int draw = 0; draw < 4; ++draw) {
      const int value = Rng().Range(0, 5);
      Log(TextOf<MyInterstitialAdsMediation>(value));
      list.push_back(static_cast<MyInterstitialAdsMediation>(value));
    }
    slot.interstialScene.interstitialAndVideoDetails = std::move(list);
  }
}

void AdsSequence::InspectorRewardAdsInit_Withoutnet() {
  // EngineAds is asked first, then AdMob, then Facebook. The Vungle entry has no case in
  // AskRewarded or LoadRewarded, so both pass over it.
  scenesArray[kRewardedSlot].rewardedScene.RewardedVideoDetails = std::vector<MyRewardedVideoAdsMediation>{
      MyRewardedVideoAdsMediation::ENGINEADSREWARDEDVIDEO, MyRewardedVideoAdsMediation::ADMOBREWARDEDVIDEO,
      MyRewardedVideoAdsMediation::FACEBOOKREWARDED, MyRewardedVideoAdsMediation::VUNGLEREWARDED};
}

void AdsSequence::InspectorNativeAdsInit_Withoutnet() {
  scenesArray[kRewardedSlot].nativeAdScene.NativeDetails =
      std::vector<MyNativeAdsMediation>{MyNativeAdsMediation::FacebookNative, MyNativeAdsMediation::AdmobNative};
}

// Refills the fields from the ids that AdsIdsInit remembered, through the same position table, and
// then sets the networks up the same way.
void AdsSequence::AdsIdsInit_withoutNet() {
  const Prefs& store = Prefs::Of(GetWorld());
  for (int index = 0; index < AdNetworkIDs::kRememberedIds; ++index) {
    if (std::string AdNetworkIDs::*field = AdNetworkIDs::FieldAt(index))
      AdIdList.*field = store.GetString(IdKey(index));
  }
  Log("AdmobInit");
  SetUpNetworks();
}

// Each network whose id is known, in this order; banners are asked for on demand.
void AdsSequence::SetUpNetworks() {
  // The adapters are made in Start, so before it there is nothing to hand the ids to. They stay in
  // AdIdList, but this call doesn't come back to them.
  if (!adaptersMade_) {
    Log("AdsSequence: ids handed over before the sequencer started; no network is set up");
    return;
  }
  const AdNetworkIDs& ids = AdIdList;
  // An empty id leaves its network as it is, so a network set up earlier goes on with its old id.
  // A repeated hand-over replaces this interstitial with a new one.
  if (!ids.AdmobInterstitialAdUnitID.empty()) admob->RequestInterstitial(ids.AdmobInterstitialAdUnitID);
  if (!ids.AdmobRewardedVideoAdUnitID.empty()) admobrewarded->initialize(ids.AdmobRewardedVideoAdUnitID);
  if (!ids.EngineadsAppID.empty()) engine->initialize(ids.EngineadsAppID);
  if (!ids.ApplovinID.empty()) applovin->initialize(ids.ApplovinID);
  if (!ids.FacebookInterstitialUnitId.empty()) fb->Init_Fb(ids.FacebookInterstitialUnitId);
  if (!ids.FacebookRewardedUnitId.empty()) fbRewarded->initialize(ids.FacebookRewardedUnitId);
}

void AdsSequence::onAppLovinEventReceived(std::string event) {
  // Events that arrive before Start are dropped.
  if (adaptersMade_) applovin->OnSdkEvent(event);
}

// ---- dumps ----

Json AdsSequence::DebugState() const {
  // The adapter pointers are empty until Start, so the dump is null before then.
  if (!adaptersMade_) return nullptr;
  return Json{{"adapters", Json::array({
                               Json{{"AdmobBanner", admobBanner->DebugState()}},
                               Json{{"AdmobInit", admob->DebugState()}},
                               Json{{"EngineAdsInit", engine->DebugState()}},
                               Json{{"ApplovinInit", applovin->DebugState()}},
                               Json{{"FacebookInit", fb->DebugState()}},
                               Json{{"FacebookReward", fbRewarded->DebugState()}},
                               Json{{"AdmobrewardedInit", admobrewarded->DebugState()}},
                               Json{{"ChartboostInit", nullptr}},
                               Json{{"Vungle_Ads", Json{{"appID", vungle_init->appID}}}},
                               Json{{"VungleRewarded_Ads", Json{{"appID", vungle_reward->appID}}}},
                           })}};
}

// Takes the world and not a sequencer, so the dump section works with none alive and then gives a
// null instance.
Json AdsSequence::SharedState(World& world) {
  const AdRunState& shared = AdRunState::Of(world);
  const AdsSequence* live = shared.instance.Get();
  return Json{{"instance", live ? Json(live->Object().Path()) : Json(nullptr)},
              {"Internet_Available", shared.Internet_Available},
              {"markers", shared.Markers()},
              {"rewardedCompletedSubscribers", shared.onRewardedVideoAdCompletedEvent.SubscriberCount()}};
}

void AdsSequence::Register(TypeBuilder<AdsSequence>& t) {
  // The quoted names are keys of their own: renaming a member leaves its key unchanged.
  t.Field("Test_Ads", &AdsSequence::Test_Ads)
      .Field("scenesArray", &AdsSequence::scenesArray)
      .Field("Intads", &AdsSequence::Intads)
      .Field("AdIdList", &AdsSequence::AdIdList)
      .Field("run", &AdsSequence::run)
      .Field("runRewarded", &AdsSequence::runRewarded)
      .Field("sceneNumb", &AdsSequence::sceneNumb)
      .Field("Sub_scene", &AdsSequence::Sub_scene)
      .Field("SneAssign", &AdsSequence::SneAssign)
      .Field("k", &AdsSequence::k);
  // Only these methods can be reached by name. The hand-over methods that take lists are not among
  // them and have to be called from code.
  t.Method("ShowInterstitialAds", &AdsSequence::ShowInterstitialAds)
      .Method("ShowRewardedAds", &AdsSequence::ShowRewardedAds)
      .Method("ShowBannerAds", &AdsSequence::ShowBannerAds)
      .Method("DestroyBannerAds", &AdsSequence::DestroyBannerAds)
      .Method("NativeDestroy", &AdsSequence::NativeDestroy)
      .Method("LoadRewarded", &AdsSequence::LoadRewarded)
      .Method("ShowNativeAds", &AdsSequence::ShowNativeAds)
      .Method("charboost", &AdsSequence::charboost)
      .Method("onRewardedVideoAdCompleted", &AdsSequence::onRewardedVideoAdCompleted)
      .Method("InspectorInterstitialAdsInit_Withoutnet", &AdsSequence::InspectorInterstitialAdsInit_Withoutnet)
      .Method("InspectorRewardAdsInit_Withoutnet", &AdsSequence::InspectorRewardAdsInit_Withoutnet)
      .Method("InspectorNativeAdsInit_Withoutnet", &AdsSequence::InspectorNativeAdsInit_Withoutnet)
      .Method("AdsIdsInit_withoutNet", &AdsSequence::AdsIdsInit_withoutNet)
      .Method("onAppLovinEventReceived", &AdsSequence::onAppLovinEventReceived);
}

PROWL_REGISTER_COMPONENT(AdsSequence);

}  // namespace prowl
