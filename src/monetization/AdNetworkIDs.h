#pragma once
// The ad networks' ids: AdMob app and ad unit ids, Audience Network
// placements, the EngineAds game id, the AppLovin SDK key. They arrive with
// the remote promotion document as a list whose positions are remembered in
// the preferences store under "ID_" + position; none is built into the game.

#include <string>

#include "platform/core/TypeRegistry.h"

namespace prowl {

struct AdNetworkIDs {
  PROWL_RECORD(AdNetworkIDs)

  // Positions of the handed-over list; 9 and 10 (the Audience Network native
  // and banner placements) and 17 onward are only remembered, never copied.
  static constexpr int kRememberedIds = 20;

  std::string ChartboostAppID;             // 11
  std::string ChartboostAppSignature;      // 12
  std::string AdmobAppID;                  // 15
  std::string AdmobBannerAdUnitID;         // 2
  std::string AdmobInterstitialAdUnitID;   // 0
  std::string AdmobRewardedVideoAdUnitID;  // 1
  std::string AdmobNativeAdUnitID;         // 3
  std::string EngineadsAppID;              // 5
  std::string ApplovinID;                  // 4
  std::string FacebookBannerId;
  std::string FacebookInterstitialUnitId;  // 7
  std::string FacebookRewardedUnitId;      // 8
  std::string FacebookNativeId;
  std::string StartappApplicationId;  // 6
  std::string KidozPubId;
  std::string KidozSecToken;
  std::string VungleID;           // 13
  std::string VunglePlacementId;  // 14
  std::string VungleRewardedId;   // 16

  // The field a list position is copied into; null for the positions that are not copied.
  static std::string AdNetworkIDs::*FieldAt(int index);

  static void Register(TypeBuilder<AdNetworkIDs>& t);
};

}  // namespace prowl
