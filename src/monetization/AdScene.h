#pragma once
// One ad slot of the sequencer: its interstitial, rewarded and native
// waterfalls, each absent until a configuration hands one over. The banner
// holder is never made (banners always come from AdMob).

#include <optional>
#include <vector>

#include "monetization/AdsPlacement.h"
#include "monetization/MyConstants.h"

namespace prowl {

struct InterstitialAds {
  PROWL_RECORD(InterstitialAds)
  std::optional<std::vector<MyInterstitialAdsMediation>> interstitialAndVideoDetails;
  static void Register(TypeBuilder<InterstitialAds>& t) {
    t.Field("interstitialAndVideoDetails", &InterstitialAds::interstitialAndVideoDetails);
  }
};

struct RewardedAds {
  PROWL_RECORD(RewardedAds)
  std::optional<std::vector<MyRewardedVideoAdsMediation>> RewardedVideoDetails;
  static void Register(TypeBuilder<RewardedAds>& t) {
    t.Field("RewardedVideoDetails", &RewardedAds::RewardedVideoDetails);
  }
};

struct BannerAds {
  PROWL_RECORD(BannerAds)
  std::optional<std::vector<MyBannerAdsMediation>> bannerDetail;
  static void Register(TypeBuilder<BannerAds>& t) { t.Field("bannerDetail", &BannerAds::bannerDetail); }
};

struct NativeAds {
  PROWL_RECORD(NativeAds)
  std::optional<std::vector<MyNativeAdsMediation>> NativeDetails;
  static void Register(TypeBuilder<NativeAds>& t) { t.Field("NativeDetails", &NativeAds::NativeDetails); }
};

struct AdScene {
  PROWL_RECORD(AdScene)
  AdsPlacement placeholderName = AdsPlacement::MainMenu;  // never set
  InterstitialAds interstialScene;
  RewardedAds rewardedScene;
  std::optional<BannerAds> bannerScene;  // never made
  NativeAds nativeAdScene;

  static void Register(TypeBuilder<AdScene>& t) {
    t.Field("placeholderName", &AdScene::placeholderName)
        .Field("interstialScene", &AdScene::interstialScene)
        .Field("rewardedScene", &AdScene::rewardedScene)
        .Field("bannerScene", &AdScene::bannerScene)
        .Field("nativeAdScene", &AdScene::nativeAdScene);
  }
};

}  // namespace prowl
