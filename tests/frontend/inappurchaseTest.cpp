// The skin shop on the menu scene built in code: its set-up, choosing and
// buying skins, the video offer and its reward, and the "gameEnd" reset.

#include <gtest/gtest.h>

#include "FrontendWorld.h"
#include "platform/core/Log.h"

namespace prowl::test {

namespace {

// Adds nothing to the fixture; it gives the shop tests a suite name of their own.
class SkinShop : public FrontendWorld {};

TEST_F(SkinShop, FirstLaunchOwnsOnlyTheDefaultSkinAndEveryPricedSkinLeadsToTheVideoOffer) {
  BuildMenu();
  world.Step(kFrame);
  EXPECT_TRUE(noticePanel->ActiveSelf()) << "the privacy notice shows on a fresh install";
  EXPECT_FALSE(shopRoot->ActiveSelf());

  // The started flag is still unset here, which makes this save the first one: it sets the flag to
  // 1 and switches from the menu to the shop.
  nameField->text = "Zoë";
  menu->SaveName();
  world.Step(kFrame);
  EXPECT_TRUE(shopRoot->ActiveSelf()) << "the first saved name opens the shop";
  EXPECT_FALSE(menuRoot->ActiveSelf());
  EXPECT_EQ(store.GetInt(stored::kStarted), 1);
  EXPECT_EQ(nameInShop->text, "Zoë");

  // The default skin is written to the store as owned during the shop's set-up, not merely treated
  // as free.
  EXPECT_EQ(store.GetInt("SkinA"), 1);
  for (const char* key : {"SkinB", "SkinC", "SkinD"}) EXPECT_EQ(store.GetInt(key), 0) << key;
  EXPECT_EQ(SkinOnBody()->Name(), "SkinA");
  EXPECT_EQ(scoreLabel->text, "0");
  EXPECT_TRUE(playButton->ActiveSelf());
  EXPECT_FALSE(buyButton->ActiveSelf());

  // With a balance of 0 the prices 300, 500 and 1200 are each out of reach, so openbuyy ends in
  // the video offer and closes the buy panel. Declining closes the offer, leaving the next round a
  // clean start.
  for (int skin = 1; skin < 4; ++skin) {
    shop->ChooseTexture(skin);
    EXPECT_TRUE(buyButton->ActiveSelf());
    EXPECT_FALSE(playButton->ActiveSelf());
    shop->openBuyPnl();
    shop->openbuyy();
    EXPECT_TRUE(videoPanel->ActiveSelf()) << "skin " << skin;
    EXPECT_FALSE(buyPanel->ActiveSelf());
    shop->NowatchVideo();
    EXPECT_FALSE(videoPanel->ActiveSelf());
  }
  // Refused purchases must leave no trace, neither in the balance nor in the ownership keys.
  EXPECT_EQ(store.GetInt(stored::kScore), 0);
  for (const char* key : {"SkinB", "SkinC", "SkinD"}) EXPECT_EQ(store.GetInt(key), 0) << key;
}

TEST_F(SkinShop, ChoosingShowsTheSkinItsPriceAndPlayOnlyForOwnedSkins) {
  // Ownership is the value 1 under the texture's name, so this one line makes skin 2 owned before
  // the shop opens.
  store.SetInt("SkinC", 1);
  BuildMenu();
  OpenShop();
  shop->ChooseTexture(2);
  EXPECT_EQ(SkinOnBody()->Name(), "SkinC");
  EXPECT_EQ(priceLabel->text, "500");
  EXPECT_TRUE(playButton->ActiveSelf());
  EXPECT_FALSE(buyButton->ActiveSelf());

  LogCapture log;
  // Valid indices are 0 to 3. A number outside them is logged and skipped, and the skin on show
  // stays at 2.
  shop->ChooseTexture(9);
  EXPECT_EQ(shop->textureNo, 2);
  EXPECT_TRUE(log.Contains("no skin 9"));
}

// The shop opens on the skin the player wears when it is owned (else the
// default); owned skins read "Owned" and only the skin on show is outlined.
struct WornSkin {
  int worn;
  bool owned;
  int opensOn;
};
class SkinShopOpening : public FrontendWorld, public ::testing::WithParamInterface<WornSkin> {};

TEST_P(SkinShopOpening, OpensOnTheWornSkinWhenOwned) {
  const WornSkin c = GetParam();
  store.SetInt(stored::kSetTexture, c.worn);
  // Turns the index into the ownership key: 2 gives 'A' + 2 = 'C', hence "SkinC". The range check
  // keeps 9 and -1 from producing keys that belong to no skin.
  if (c.owned && c.worn >= 0 && c.worn < 4) store.SetInt(std::string("Skin") + static_cast<char>('A' + c.worn), 1);
  BuildMenu();
  OpenShop();
  EXPECT_EQ(shop->textureNo, c.opensOn);
  EXPECT_EQ(SkinOnBody()->Name(), std::string("Skin") + static_cast<char>('A' + c.opensOn));
  // The fallback is written back too: a stored 3 that is not owned becomes 0 in the store, not
  // just on screen.
  EXPECT_EQ(store.GetInt(stored::kSetTexture), c.opensOn);
  EXPECT_EQ(OutlinedSwatch(), c.opensOn);
  EXPECT_TRUE(playButton->ActiveSelf());
  EXPECT_EQ(PriceMarks()[0], "Owned");
  // Skin 1 is not owned in any of the cases, so its label keeps the price.
  EXPECT_EQ(PriceMarks()[1], "300");
}
// In order: an owned skin is kept, an unowned one falls back to 0, and so do numbers above and
// below the valid range.
INSTANTIATE_TEST_SUITE_P(Worn, SkinShopOpening,
                         ::testing::Values(WornSkin{2, true, 2}, WornSkin{3, false, 0}, WornSkin{9, true, 0},
                                           WornSkin{-1, true, 0}));

TEST_F(SkinShop, ChoosingAndBuyingMoveTheOutlineAndTheOwnedMark) {
  // Enough for skin 1 at 300 but not for skin 2 at 500, so exactly one mark can change.
  store.SetInt(stored::kScore, 400);
  BuildMenu();
  OpenShop();
  shop->ChooseTexture(1);
  EXPECT_EQ(OutlinedSwatch(), 1);
  EXPECT_EQ(PriceMarks(), (std::vector<std::string>{"Owned", "300", "500", "1200"}));
  // The purchase updates the labels at once; no frame is stepped before they are read.
  shop->openbuyy();
  EXPECT_EQ(PriceMarks(), (std::vector<std::string>{"Owned", "Owned", "500", "1200"}));
  EXPECT_EQ(OutlinedSwatch(), 1);
}

TEST_F(SkinShop, ASkinPricedAtTheWholeBalanceIsBoughtAndLeavesNothing) {
  // The boundary case: the price equals the balance, so 500 - 500 = 0 must pass. A check that
  // demanded more than the price would refuse it.
  store.SetInt(stored::kScore, 500);
  BuildMenu();
  OpenShop();
  shop->ChooseTexture(2);
  shop->openBuyPnl();
  shop->openbuyy();
  EXPECT_EQ(store.GetInt("SkinC"), 1);
  EXPECT_EQ(store.GetInt(stored::kScore), 0);
  EXPECT_EQ(shop->scorecount, 0);
  EXPECT_TRUE(playButton->ActiveSelf());
  EXPECT_FALSE(buyButton->ActiveSelf());
  EXPECT_FALSE(buyPanel->ActiveSelf());
  EXPECT_FALSE(videoPanel->ActiveSelf());
  // The store and scorecount change within the purchase, while the label is checked after the next
  // frame.
  world.Step(kFrame);
  EXPECT_EQ(scoreLabel->text, "0");
}

TEST_F(SkinShop, BuyRefusesAPriceAboveTheBalanceAndOffersTheVideo) {
  // One below the price of 300, the closest balance that must be refused.
  store.SetInt(stored::kScore, 299);
  BuildMenu();
  OpenShop();
  shop->ChooseTexture(1);
  LogCapture log;
  // Called directly instead of through openbuyy, so buy has to check the balance itself.
  shop->buy();
  EXPECT_EQ(store.GetInt("SkinB"), 0);
  EXPECT_EQ(store.GetInt(stored::kScore), 299);
  EXPECT_TRUE(videoPanel->ActiveSelf());
  EXPECT_FALSE(playButton->ActiveSelf());
  EXPECT_TRUE(log.Contains("costs 300 but the balance is 299"));
}

TEST_F(SkinShop, BuyingAnOwnedSkinChargesNothing) {
  // More than the price of 300, so a wrongly repeated charge would go through and show up as 500.
  store.SetInt(stored::kScore, 800);
  store.SetInt("SkinB", 1);
  BuildMenu();
  OpenShop();
  shop->ChooseTexture(1);
  shop->buy();
  EXPECT_EQ(store.GetInt(stored::kScore), 800);
  EXPECT_TRUE(playButton->ActiveSelf());
}

TEST_F(SkinShop, EachVideoWatchedToTheEndAddsAThousandWhileTheShopIsOpen) {
  BuildMenu();
  OpenShop();
  shop->ChooseTexture(3);
  shop->openbuyy();
  ASSERT_TRUE(videoPanel->ActiveSelf());
  shop->watchVideo();
  EXPECT_EQ(sequencer->requestedSlots, std::vector<int>{3});

  // One reward brings 1000, still short of the 1200 that skin 3 costs, so Buy stays and Play
  // remains hidden.
  sequencer->VideoWatchedToEnd();
  EXPECT_FALSE(videoPanel->ActiveSelf()) << "the reward closes the offer";
  EXPECT_TRUE(buyButton->ActiveSelf());
  EXPECT_FALSE(playButton->ActiveSelf());
  // A second completed video pays again although the offer is closed and no new request was made.
  // The balance is now 2000, and buying at 1200 leaves the 800 checked below.
  sequencer->VideoWatchedToEnd();
  EXPECT_EQ(store.GetInt(stored::kScore), 2000);
  shop->openbuyy();
  EXPECT_EQ(store.GetInt("SkinD"), 1);
  EXPECT_EQ(store.GetInt(stored::kScore), 800);

  // The subscription follows the panel: nothing while the menu shows, one
  // handler again when the shop comes back.
  start->gotoMainMenu();
  // Checked without a frame in between: hiding the shop drops its handler immediately, so a video
  // that ends while the menu shows pays nothing.
  EXPECT_EQ(sequencer->Subscribers(), 0u);
  sequencer->VideoWatchedToEnd();
  EXPECT_EQ(store.GetInt(stored::kScore), 800);
  start->gotoInApp();
  // Exactly one, because a handler left over from the first opening would pay the reward twice.
  EXPECT_EQ(sequencer->Subscribers(), 1u);
}

// The offer stays up with no video behind it, so the player can close it and
// go on shopping with the balance unchanged.
TEST_F(SkinShop, WithoutAnAdSequencerTheVideoOfferIsSkippedWithALogLine) {
  store.SetInt(stored::kScore, 300);
  LogCapture log;
  BuildMenu(/*withSequencer=*/false);
  OpenShop();
  // Opens the offer directly, without a refused purchase before it.
  shop->getCoins();
  ASSERT_TRUE(videoPanel->ActiveSelf());
  shop->watchVideo();
  world.Step(kFrame);
  EXPECT_EQ(log.Count("no video is shown"), 1);
  EXPECT_TRUE(videoPanel->ActiveSelf());
  shop->NowatchVideo();
  world.Step(kFrame);
  EXPECT_FALSE(videoPanel->ActiveSelf());
  EXPECT_EQ(store.GetInt(stored::kScore), 300);
  EXPECT_EQ(scoreLabel->text, "300");
}

TEST_F(SkinShop, TheSkinOnShowIsStoredEveryFrameAndTheNextShopStartsAtSkinZero) {
  BuildMenu();
  OpenShop();
  shop->ChooseTexture(3);
  world.Step(kFrame);
  // Storing follows what is on show, not what is owned. The ownership check comes when a shop next
  // opens, which is why the 3 left here turns into 0 further down.
  EXPECT_EQ(store.GetInt(stored::kSetTexture), 3) << "stored although the skin is not owned";
  shop->GotoHome();
  world.Step(kFrame);
  // The scene loaded here is an empty one, so the test has to call BuildMenu again to get a menu
  // and a shop.
  EXPECT_EQ(ActiveScene(), "MainMenu");
  EXPECT_EQ(store.GetInt(stored::kSetTexture), 3);

  // The menu scene built again: the shop starts over at skin 0.
  BuildMenu();
  OpenShop();
  EXPECT_EQ(shop->textureNo, 0);
  EXPECT_EQ(store.GetInt(stored::kSetTexture), 0);
  EXPECT_EQ(SkinOnBody()->Name(), "SkinA");
}

TEST_F(SkinShop, SwitchingToTheMenuAndBackKeepsTheSkinOnShow) {
  // Skin 1 is owned here, so the check of ownership on opening cannot be what changes the choice.
  store.SetInt("SkinB", 1);
  BuildMenu();
  OpenShop();
  shop->ChooseTexture(1);
  // Only hides the shop root. The same component comes back afterwards and still holds its
  // textureNo, unlike the rebuilt scene in the test above.
  start->gotoMainMenu();
  world.Step(kFrame);
  OpenShop();
  EXPECT_EQ(shop->textureNo, 1);
  EXPECT_EQ(store.GetInt(stored::kSetTexture), 1);
}

TEST_F(SkinShop, GameEndResetsScoreSkinsAndMissionButKeepsTheDefaultSkin) {
  // This flag asks for the reset, which happens when the shop opens and sets the flag back to 0.
  store.SetInt(stored::kGameEnd, 1);
  store.SetInt(stored::kScore, 4200);
  store.SetInt(stored::kCurrentQuest, 9);
  store.SetString(stored::kPlayerName, "Ana");
  // SkinA is owned beforehand like the others, so its 1 afterwards shows that the reset spares the
  // default skin or grants it again.
  for (const char* key : {"SkinA", "SkinB", "SkinC"}) store.SetInt(key, 1);
  BuildMenu();
  OpenShop();
  EXPECT_EQ(store.GetInt(stored::kScore), 0);
  EXPECT_EQ(store.GetInt(stored::kCurrentQuest), 0);
  EXPECT_EQ(store.GetInt(stored::kGameEnd), 0);
  EXPECT_EQ(store.GetInt("SkinA"), 1);
  EXPECT_EQ(store.GetInt("SkinB"), 0);
  EXPECT_EQ(store.GetInt("SkinC"), 0);
  // The reset clears chosen keys rather than the whole store, so the player's name survives and
  // still appears in the shop.
  EXPECT_EQ(store.GetString(stored::kPlayerName), "Ana");
  EXPECT_EQ(nameInShop->text, "Ana");
  EXPECT_EQ(scoreLabel->text, "0");
}

TEST_F(SkinShop, PlayLoadsTheLoadingScene) {
  BuildMenu();
  OpenShop();
  shop->play();
  world.Step(kFrame);
  EXPECT_EQ(ActiveScene(), "Loading");
}

}  // namespace
}  // namespace prowl::test
