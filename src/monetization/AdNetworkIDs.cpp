/*
 * Links the numbered list of ad network ids to the named fields that hold them. FieldAt turns a
 * list position into a pointer to a member, so that the sequencer's two hand-over paths, from the
 * remote list and from the preferences store, fill the same fields without naming them. Register
 * gives those fields their text keys. The order of the table is therefore a data format: ids
 * already stored under a position are read back through it.
 */
#include "monetization/AdNetworkIDs.h"

#include <array>

namespace prowl {

// Returns a pointer to a member, not to a string, so the caller applies it to a record of its own:
// FieldAt(2) gives AdmobBannerAdUnitID, used as `AdIdList.*field`.
std::string AdNetworkIDs::*AdNetworkIDs::FieldAt(int index) {
  using Id = AdNetworkIDs;
  // The place in this table is the list position, so an entry can't be inserted or removed without
  // shifting the ones after it. The two nulls hold places 9 and 10, which keeps ChartboostAppID at
  // 11.
  static constexpr std::array<std::string Id::*, 17> kByIndex = {&Id::AdmobInterstitialAdUnitID,
                                                                 &Id::AdmobRewardedVideoAdUnitID,
                                                                 &Id::AdmobBannerAdUnitID,
                                                                 &Id::AdmobNativeAdUnitID,
                                                                 &Id::ApplovinID,
                                                                 &Id::EngineadsAppID,
                                                                 &Id::StartappApplicationId,
                                                                 &Id::FacebookInterstitialUnitId,
                                                                 &Id::FacebookRewardedUnitId,
                                                                 nullptr,
                                                                 nullptr,
                                                                 &Id::ChartboostAppID,
                                                                 &Id::ChartboostAppSignature,
                                                                 &Id::VungleID,
                                                                 &Id::VunglePlacementId,
                                                                 &Id::AdmobAppID,
                                                                 &Id::VungleRewardedId};
  // Callers walk past the table's end: positions 17 to 19 get null here, as do negative ones.
  if (index < 0 || index >= static_cast<int>(kByIndex.size())) return nullptr;
  return kByIndex[static_cast<size_t>(index)];
}

void AdNetworkIDs::Register(TypeBuilder<AdNetworkIDs>& t) {
  using Id = AdNetworkIDs;
  t.Field("ChartboostAppID", &Id::ChartboostAppID)
      .Field("ChartboostAppSignature", &Id::ChartboostAppSignature)
      .Field("AdmobAppID", &Id::AdmobAppID)
      .Field("AdmobBannerAdUnitID", &Id::AdmobBannerAdUnitID)
      .Field("AdmobInterstitialAdUnitID", &Id::AdmobInterstitialAdUnitID)
      .Field("AdmobRewardedVideoAdUnitID", &Id::AdmobRewardedVideoAdUnitID)
      .Field("AdmobNativeAdUnitID", &Id::AdmobNativeAdUnitID)
      .Field("EngineadsAppID", &Id::EngineadsAppID)
      .Field("ApplovinID", &Id::ApplovinID)
      .Field("FacebookBannerId", &Id::FacebookBannerId)
      .Field("FacebookInterstitialUnitId", &Id::FacebookInterstitialUnitId)
      .Field("FacebookRewardedUnitId", &Id::FacebookRewardedUnitId)
      .Field("FacebookNativeId", &Id::FacebookNativeId)
      .Field("StartappApplicationId", &Id::StartappApplicationId)
      .Field("KidozPubId", &Id::KidozPubId)
      .Field("KidozSecToken", &Id::KidozSecToken)
      .Field("VungleID", &Id::VungleID)
      .Field("VunglePlacementId", &Id::VunglePlacementId)
      .Field("VungleRewardedId", &Id::VungleRewardedId);
}

}  // namespace prowl
