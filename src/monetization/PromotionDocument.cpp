/*
 * Turns the document's bytes into records that Reader can apply without touching XML. Read parses
 * the bytes and, for each "IDs" element, lets ReadAdStep walk the two attribute tables and
 * ReadLinks fetch the two pairs of promotion lists. A missing required attribute ends the ad step
 * of that record only; its promotion lists are still read.
 */
#include "monetization/PromotionDocument.h"

#include "platform/net/XmlDocument.h"

namespace prowl {

namespace {

struct ListAttribute {
  const char* name;
  AdListKind kind;
  int slot;
};
// Row order is both the reading and the hand-over order. Without "OnFailure", the record keeps the
// lists of slots 0 and 1 and no ids are read.
constexpr ListAttribute kAdLists[] = {
    {"MainMenu", AdListKind::Interstitial, 0},  {"OnSuccess", AdListKind::Interstitial, 1},
    {"OnFailure", AdListKind::Interstitial, 2}, {"LoadingScene1", AdListKind::Interstitial, 4},
    {"onReward", AdListKind::Rewarded, 3},      {"onNative", AdListKind::Native, 3},
};

struct IdAttribute {
  const char* name;
  int entry;
  bool required;
};
// The entry, not the row, indexes the record's ids and must stay below kRememberedIds. If
// "ApplovinID" is missing, entries 0 to 3 and 15 are already filled when the step stops.
constexpr IdAttribute kIds[] = {
    {"AdmobInterstitialAdUnitID", 0, true},
    {"AdmobRewardedVideoAdUnitID", 1, true},
    {"AdmobBannerAdUnitID", 2, true},
    {"AdmobNativeAdUnitID", 3, true},
    {"AdmobAppID", 15, true},
    {"ApplovinID", 4, true},
    {"EngineadsAppID", 5, true},
    {"FacebookInterstitialUnitId", 7, false},
    {"FacebookRewardedUnitId", 8, false},
    {"FacebookNativeId", 9, false},
    {"FacebookBannerId", 10, false},
};

// False where a required attribute is missing: the ad step stops there.
bool ReadAdStep(const XmlElement& ids, PromotionRecord& record) {
  for (const ListAttribute& list : kAdLists) {
    std::optional<std::string> value = ids.Attribute(list.name);
    if (!value) return false;
    record.adLists.push_back({list.kind, list.slot, PromotionDocument::Split(*value)});
  }
  for (const IdAttribute& id : kIds) {
    std::optional<std::string> value = ids.Attribute(id.name);
    if (!value && id.required) return false;
    if (value) record.ids[static_cast<size_t>(id.entry)] = std::move(*value);
  }
  return true;
}

std::optional<PromotionLinks> ReadLinks(const XmlElement& ids, const char* storeName, const char* pictureName) {
  std::optional<std::string> store = ids.Attribute(storeName);
  std::optional<std::string> pictures = ids.Attribute(pictureName);
  // One attribute without its partner gives no links at all. The lengths are not compared here;
  // TakeLists does that.
  if (!store || !pictures) return std::nullopt;
  return PromotionLinks{PromotionDocument::Split(*store), PromotionDocument::Split(*pictures)};
}

}  // namespace

std::vector<std::string> PromotionDocument::Split(std::string_view list) {
  std::vector<std::string> items;
  size_t start = 0;
  // For "A,,B" the comma at 1 gives "A", the one at 2 gives an empty item, and the rest from 3 is
  // "B".
  for (size_t comma = list.find(','); comma != std::string_view::npos; comma = list.find(',', start)) {
    items.emplace_back(list.substr(start, comma - start));
    start = comma + 1;
  }
  // Added even when nothing is left, so the result has at least one item and "A," gives two.
  items.emplace_back(list.substr(start));
  return items;
}

PromotionDocument PromotionDocument::Read(std::string_view bytes) {
  PromotionDocument document;
  const XmlDocument xml = XmlDocument::Parse(bytes.data(), bytes.size());
  if (!xml.Ok()) {
    document.refusal = xml.Error();
    return document;
  }
  for (const XmlElement& ids : xml.Root().Children("IDs")) {
    // The reference holds for this pass only: the next emplace_back may move the records.
    PromotionRecord& record = document.records.emplace_back();
    record.adStepComplete = ReadAdStep(ids, record);
    record.promotion = ReadLinks(ids, "storeLink", "imgLinks");
    record.icon = ReadLinks(ids, "IconStoreLinks", "IconImgLinks");
  }
  return document;
}

}  // namespace prowl
