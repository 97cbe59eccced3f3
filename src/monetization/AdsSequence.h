#pragma once
// The one object through which the game shows advertisements. Per ad slot
// (0 main menu, 1 mission success, 2 mission failure, 3 rewarded and native,
// 4 loading screen) it keeps waterfalls of ad networks: interstitials tried
// in turn with rotation, rewarded videos in order. It owns one adapter per
// network and format, takes the lists and the network ids from the remote
// promotion document (or built-in defaults and the remembered ids when the
// download fails), and raises the rewarded-completed event once per video
// watched to the end.
//
// A kept singleton: the first sequencer of a world becomes its AdRunState's
// `instance` and survives scene loads; a later copy removes itself (and gets
// no Start). Scene triggers (Ad, Rewarded_ad, ShowNativeBanner...) call the
// live instance.

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/AdSequencer.h"
#include "game/RewardedVideoLink.h"
#include "monetization/AdNetworkIDs.h"
#include "monetization/AdRunState.h"
#include "monetization/AdScene.h"
#include "platform/core/Component.h"

namespace prowl {

class AdmobBanner;
class AdmobInit;
class AdmobrewardedInit;
class ApplovinInit;
class ChartboostInit;
class EngineAdsInit;
class FacebookInit;
class FacebookReward;
class Vungle_Ads;
class VungleRewarded_Ads;

class AdsSequence : public Component, public AdSequencer, public RewardedVideoLink {
  PROWL_COMPONENT(AdsSequence, Component)
 public:
  static constexpr int kSlots = 5;
  static constexpr int kRotationSlots = 10;  // the rotation memory has room for ten slots
  static constexpr int kRewardedSlot = 3;
  static constexpr const char* kRewardedPlacement = "rewardedVideo";  // EngineAds

  // Test mode: every adapter asks its network for test ads.
  bool Test_Ads = false;
  std::array<AdScene, kSlots> scenesArray;
  InterstitialAds Intads;  // content may describe it; nothing reads it
  AdNetworkIDs AdIdList;
  bool run = false;          // the latest interstitial attempt showed an ad
  bool runRewarded = false;  // the latest rewarded attempt showed a video
  // Per slot: the slot itself once it was asked for an interstitial, else -1;
  // and the list position where its previous request stopped, else -1.
  std::array<int, kRotationSlots> sceneNumb{};
  std::array<int, kRotationSlots> Sub_scene{};
  bool SneAssign = false;  // the request under way has yet to rotate
  int k = 0;               // network of the interstitial entry being tried

  AdsSequence();
  ~AdsSequence() override;

  void Awake() override;
  void Start() override;

  // Waterfalls.
  void ShowInterstitialAds(int S_no) override;
  void ShowRewardedAds(int i) override;
  // 0: the fixed-size banner, 1: the top smart banner; both for the AdMob unit remembered as "ID_2".
  void ShowBannerAds(int i) override;
  void DestroyBannerAds() override;
  void NativeDestroy();
  // One step of the rewarded reload loop: each network of the rewarded list
  // whose marker says "Failed" is asked to load again.
  void LoadRewarded();
  bool IsRewardedVideoAvailable(int index) const;
  void ShowNativeAds(int i);
  void charboost();

  // The rewarded-completed event (main thread).
  void onRewardedVideoAdCompleted();
  Subscription SubscribeRewardedCompleted(Handler handler) override;
  void UnsubscribeRewardedCompleted(Subscription id) override;

  // Configuration hand-over: lists of network names for a slot, then the ids.
  void InspectorInterstitialAdsInit(const std::vector<std::string>& adsName, int index);
  void InspectorRewardAdsInit(const std::vector<std::string>& adsName, int index);
  void InspectorNativeAdsInit(const std::vector<std::string>& adsName, int index);
  void AdsIdsInit(const std::vector<std::string>& id);
  // The same without the network: built-in lists and the remembered ids.
  void InspectorInterstitialAdsInit_Withoutnet();
  void InspectorRewardAdsInit_Withoutnet();
  void InspectorNativeAdsInit_Withoutnet();
  void AdsIdsInit_withoutNet();

  // The AppLovin SDK's messages to its listener object (this one).
  void onAppLovinEventReceived(std::string event);

  Json DebugState() const override;
  // The world's live instance, Internet_Available and markers, for `--dump scene`.
  static Json SharedState(World& world);

  static void Register(TypeBuilder<AdsSequence>& t);

 private:
  bool ValidSlot(int slot, const char* what) const;
  // The answer of the interstitial network `code`; none for the entries passed over.
  std::optional<bool> AskInterstitial(int code);
  std::optional<bool> AskRewarded(int code);
  void SetUpNetworks();

  bool adaptersMade_ = false;
  std::unique_ptr<AdmobBanner> admobBanner;
  std::unique_ptr<AdmobInit> admob;
  std::unique_ptr<EngineAdsInit> engine;
  std::unique_ptr<ApplovinInit> applovin;
  std::unique_ptr<FacebookInit> fb;
  std::unique_ptr<FacebookReward> fbRewarded;
  std::unique_ptr<AdmobrewardedInit> admobrewarded;
  std::unique_ptr<ChartboostInit> CBinit;
  std::unique_ptr<Vungle_Ads> vungle_init;
  std::unique_ptr<VungleRewarded_Ads> vungle_reward;
};

}  // namespace prowl
