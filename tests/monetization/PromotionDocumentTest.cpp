// Reading the promotion document: what each "IDs" element hands over, where
// a missing attribute stops the ad step, list splitting and refusals.

#include "monetization/PromotionDocument.h"

#include <gtest/gtest.h>

#include <string>

namespace prowl::test {
namespace {

using Strings = std::vector<std::string>;

// These attribute texts are put together into small documents, and the tests check the records
// read from them. Both constants end in a space so that further attributes can follow directly.
// Together they hold what the ad step needs to run to its end, and leaving one attribute out shows
// where the step stops. The empty item in OnFailure is deliberate.
constexpr const char* kLists =
    R"(MainMenu="ADMOBINTERSTITIAL,ENGINEADS" OnSuccess="FACEBOOKINTERSTITIAL" OnFailure="ADMOBINTERSTITIAL,,CHARTBOOST" )"
    R"(LoadingScene1="APPLOVININTERSTITIAL" onReward="ADMOBREWARDEDVIDEO,4" onNative="AdmobNative" )";
// AdmobAppID stands before ApplovinID in the text but belongs to entry 15, so an id's place comes
// from its name and not from the order of writing.
constexpr const char* kIds =
    R"(AdmobInterstitialAdUnitID="i0" AdmobRewardedVideoAdUnitID="i1" AdmobBannerAdUnitID="i2" )"
    R"(AdmobNativeAdUnitID="i3" AdmobAppID="i15" ApplovinID="i4" EngineadsAppID="i5" )";

PromotionDocument Read(const std::string& text) { return PromotionDocument::Read(text); }

TEST(PromotionDocument, AnElementGivesItsListsInOrderItsIdsAndItsPromotions) {
  const PromotionDocument doc = Read(std::string("<promo><IDs ") + kLists + kIds +
                                     R"(FacebookInterstitialUnitId="fb" storeLink="s1,s2" imgLinks="a.png,b.jpg" )"
                                     R"(IconStoreLinks="s3" IconImgLinks="icon.png"/></promo>)");
  ASSERT_TRUE(doc.Ok()) << doc.refusal;
  ASSERT_EQ(doc.records.size(), 1u);
  const PromotionRecord& r = doc.records[0];
  EXPECT_TRUE(r.adStepComplete);
  ASSERT_EQ(r.adLists.size(), 6u);
  // LoadingScene1 goes to slot 4 and is read before the two lists of slot 3. Those two share the
  // slot and are told apart by their kind.
  const int slots[] = {0, 1, 2, 4, 3, 3};
  for (size_t i = 0; i < 6; ++i) EXPECT_EQ(r.adLists[i].slot, slots[i]) << i;
  EXPECT_EQ(r.adLists[2].names, (Strings{"ADMOBINTERSTITIAL", "", "CHARTBOOST"}));
  EXPECT_EQ(r.adLists[4].kind, AdListKind::Rewarded);
  EXPECT_EQ(r.adLists[5].kind, AdListKind::Native);
  // Entry 7 is given by the extra Facebook attribute. The last four elements are not written out
  // and are null by the language rules, so entries 16 to 19 are expected to be absent too.
  const char* ids[20] = {"i0",    "i1",    "i2",    "i3",    "i4",    "i5",    nullptr, "fb",
                         nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "i15"};
  for (size_t entry = 0; entry < 20; ++entry) {
    if (ids[entry]) {
      EXPECT_EQ(r.ids[entry], std::optional<std::string>(ids[entry])) << entry;
    } else {
      // An attribute that is not there leaves no value at all, which is different from an
      // attribute with empty text.
      EXPECT_FALSE(r.ids[entry]) << entry;
    }
  }
  ASSERT_TRUE(r.promotion && r.icon);
  EXPECT_EQ(r.promotion->pictureLinks, (Strings{"a.png", "b.jpg"}));
  EXPECT_EQ(r.icon->storeLinks, (Strings{"s3"}));
}

// A missing required attribute ends the ad step there: the lists before it
// stay, the ids are not handed over; the promotions are read all the same.
TEST(PromotionDocument, AMissingRequiredAttributeStopsTheAdStepOnly) {
  struct Case {
    std::string without;
    size_t lists;
    bool idsGiven;
  };
  // OnFailure is the third list, so two lists remain and no id is read. ApplovinID comes after the
  // lists, so the six lists remain along with the ids read before it.
  for (const Case& c : {Case{"OnFailure", 2, false}, Case{"ApplovinID", 6, true}}) {
    std::string attributes = std::string(kLists) + kIds;
    const size_t at = attributes.find(c.without + "=");
    // Cuts from the name to its closing quote. The inner search finds the opening quote, the outer
    // one the closing quote, and the + 2 also takes that quote and the space after it, so the
    // remaining attributes stay well formed.
    attributes.erase(at, attributes.find('"', attributes.find('"', at) + 1) + 2 - at);
    const PromotionDocument doc = Read("<promo><IDs " + attributes + R"( storeLink="s" imgLinks="p"/></promo>)");
    ASSERT_TRUE(doc.Ok());
    const PromotionRecord& r = doc.records.at(0);
    EXPECT_FALSE(r.adStepComplete) << c.without;
    EXPECT_EQ(r.adLists.size(), c.lists) << c.without;
    EXPECT_EQ(r.ids[0].has_value(), c.idsGiven) << "ids before the missing one are still read";
    EXPECT_TRUE(r.promotion) << c.without;
  }
}

// Three IDs elements are in the text, but the one inside the other element gives no record, which
// leaves two.
TEST(PromotionDocument, OnlyDirectIdsChildrenCountAndListsKeepEmptyItems) {
  const PromotionDocument doc = Read(std::string("<x><IDs ") + kLists + kIds + R"(/><other><IDs )" + kLists + kIds +
                                     R"(/></other><IDs MainMenu=""/></x>)");
  ASSERT_TRUE(doc.Ok());
  ASSERT_EQ(doc.records.size(), 2u);
  // An attribute that is present but empty does not count as missing: it gives a list holding one
  // empty name.
  EXPECT_EQ(doc.records[1].adLists.at(0).names, Strings{""});
  EXPECT_FALSE(doc.records[1].promotion);
  EXPECT_EQ(PromotionDocument::Split("A,,B"), (Strings{"A", "", "B"}));
  EXPECT_EQ(PromotionDocument::Split(","), (Strings{"", ""}));
}

TEST(PromotionDocument, BytesThatAreNotADocumentAreRefused) {
  // The tags are balanced, so this text is refused for its depth of 101 and not for being
  // malformed.
  std::string deep;
  for (int i = 0; i < 101; ++i) deep += "<d>";
  for (int i = 0; i < 101; ++i) deep += "</d>";
  // The length of 10 is given because the bytes include zeros, at which a plain C string would
  // end. The third text does contain an IDs element, yet its document type declaration has the
  // whole text refused.
  for (const std::string& bytes : {std::string(), std::string("\x89PNG\r\n\x1a\n\0\0", 10),
                                   std::string("<!DOCTYPE x [<!ENTITY a 'b'>]><x><IDs/></x>"), deep}) {
    const PromotionDocument doc = Read(bytes);
    EXPECT_FALSE(doc.Ok()) << bytes.substr(0, 20);
    EXPECT_TRUE(doc.records.empty());
  }
}

}  // namespace
}  // namespace prowl::test
