#pragma once
// The ad networks as the ad lists name them. The member names are also the
// names the remote promotion document writes in its lists; the values are
// what the waterfalls switch on (AdsSequence). A list entry may hold a value
// without a member (the rewarded names "4" and "5" give 4 and 5).

#include <cstdint>

#include "platform/core/TypeRegistry.h"

namespace prowl {

// Beside it stand the four enumerations below; it holds nothing.
struct MyConstants {};

enum class MyInterstitialAdsMediation : std::int32_t {
  EMPTY = -1,
  FACEBOOKINTERSTITIAL = 0,
  ENGINEADS = 1,
  ADMOBINTERSTITIAL = 2,
  APPLOVININTERSTITIAL = 3,
  CHARTBOOST = 4,
  VUNGLEINTERSTITIAL = 5,
};
PROWL_ENUM(MyInterstitialAdsMediation, {"EMPTY", -1}, {"FACEBOOKINTERSTITIAL", 0}, {"ENGINEADS", 1},
           {"ADMOBINTERSTITIAL", 2}, {"APPLOVININTERSTITIAL", 3}, {"CHARTBOOST", 4}, {"VUNGLEINTERSTITIAL", 5})

enum class MyRewardedVideoAdsMediation : std::int32_t {
  EMPTY = -1,
  ENGINEADSREWARDEDVIDEO = 0,
  ADMOBREWARDEDVIDEO = 1,
  FACEBOOKREWARDED = 2,
  VUNGLEREWARDED = 3,
};
PROWL_ENUM(MyRewardedVideoAdsMediation, {"EMPTY", -1}, {"ENGINEADSREWARDEDVIDEO", 0}, {"ADMOBREWARDEDVIDEO", 1},
           {"FACEBOOKREWARDED", 2}, {"VUNGLEREWARDED", 3})

// Native lists are kept but never shown: the promotion image takes their place.
enum class MyNativeAdsMediation : std::int32_t { EMPTY = -1, FacebookNative = 0, AdmobNative = 1 };
PROWL_ENUM(MyNativeAdsMediation, {"EMPTY", -1}, {"FacebookNative", 0}, {"AdmobNative", 1})

// Banners always come from AdMob; no banner list is ever made.
enum class MyBannerAdsMediation : std::int32_t { EMPTY = -1, AdmobBanner = 0, FacebookBanner = 1, ApplovinBanner = 2 };
PROWL_ENUM(MyBannerAdsMediation, {"EMPTY", -1}, {"AdmobBanner", 0}, {"FacebookBanner", 1}, {"ApplovinBanner", 2})

}  // namespace prowl
