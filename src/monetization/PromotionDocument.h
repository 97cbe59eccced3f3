#pragma once
// The promotion server's document, read and interpreted in one step: the
// bytes either are refused (not XML, over a cap, a DOCTYPE) or give one
// record per direct "IDs" child of the root, in document order. A record
// holds what its element hands to the game: the ad lists up to the first
// required ad attribute that is missing, the network ids, and the two
// promotion lists. The promotion reader applies the records in turn.
//
// List values are split at "," with nothing trimmed: "A,,B" is three items,
// "" is one empty item.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "monetization/AdNetworkIDs.h"

namespace prowl {

enum class AdListKind { Interstitial, Rewarded, Native };

struct PromotionAdList {
  AdListKind kind;
  int slot;  // the ad slot the list is for (0..4)
  std::vector<std::string> names;
};

// Store links paired by position with picture addresses.
struct PromotionLinks {
  std::vector<std::string> storeLinks;
  std::vector<std::string> pictureLinks;
};

struct PromotionRecord {
  // In hand-over order: slots 0, 1, 2, 4 interstitial, 3 rewarded, 3 native.
  std::vector<PromotionAdList> adLists;
  // Every required ad attribute is there: the ids are handed to the sequencer.
  bool adStepComplete = false;
  // Id list entries the element gives (nothing: left as an earlier element set it).
  std::array<std::optional<std::string>, AdNetworkIDs::kRememberedIds> ids;
  std::optional<PromotionLinks> promotion;  // "storeLink" / "imgLinks"
  std::optional<PromotionLinks> icon;       // "IconStoreLinks" / "IconImgLinks"
};

struct PromotionDocument {
  std::string refusal;  // why the bytes configure nothing; empty when read
  std::vector<PromotionRecord> records;

  bool Ok() const { return refusal.empty(); }

  static PromotionDocument Read(std::string_view bytes);
  static std::vector<std::string> Split(std::string_view list);
};

}  // namespace prowl
