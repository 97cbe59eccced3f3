// The promotion picture and the cross-promotion icon: pictures downloaded
// into their own folders, the stored names and click flags, the draws of
// what is shown and the clicks that open a game's store page.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "PromotionWorld.h"
#include "game/SharedInstance.h"
#include "monetization/Icon_CrossPromo.h"
#include "monetization/Promo_Image.h"
#include "monetization/Show_IconPromo.h"
#include "platform/core/Log.h"
#include "platform/net/DataFiles.h"
#include "platform/render/Texture.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"

namespace prowl::test {
namespace {

// Picture lists are handed to the component under test, a local server answers the downloads, and
// the results are read from the data folder, the store and the cards. Downloads need frames to
// finish, so a test steps the world between handing over a list and looking at it. The store
// carries names and click flags from one list to the next, and the draws read those flags. The
// icon tests reuse the same set-up.
class Pictures : public PromotionWorld {
 protected:
  Pictures() {
    SceneObject& root = world.CreateObject("Promotions");
    promo = &root.AddComponent<Promo_Image>();
    icons = &root.AddComponent<Icon_CrossPromo>();
    for (int i = 0; i < 2; ++i) {
      // Two cards, so that one show can hold two different games. They are attached before the
      // first frame of the component.
      Image& card = world.CreateObject("Card" + std::to_string(i), &root.GetTransform()).AddComponent<Image>();
      promo->promoImage.push_back(&card);
    }
    Step();
  }

  // Pictures served at /p0.png, /p1.png...; the lists handed over and downloaded.
  void TakePictures(int count, const Strings& stores = {}) {
    // Picture n is made 4 + n wide and, unless the test gives its own store links, gets a link
    // ending in n. A test can therefore tell from a card or an opened link which game it belongs
    // to.
    Strings links;
    Strings storeLinks = stores;
    for (int n = 0; n < count; ++n) {
      const std::string path = "/g" + std::to_string(n) + ".png";
      ServePicture(path, PictureBytes(4 + n, 4, static_cast<unsigned char>(40 * n)));
      links.push_back(server.Url(path));
      if (stores.empty()) storeLinks.push_back("https://s.example/" + std::to_string(n));
    }
    promo->PromoLinks(storeLinks, links);
    // Two frames for each picture and two more, so three pictures get 8 frames.
    Step(2 * count + 2);
  }
  std::optional<std::vector<unsigned char>> File(const char* folder, const std::string& name) const {
    return DataFiles(data.Path() / folder).Read(name);
  }
  int Shown() const {
    int shown = 0;
    // Counts the cards' own active flags, each adding 0 or 1.
    for (const Ref<Image>& card : promo->promoImage) shown += card->Object().ActiveSelf();
    return shown;
  }
  Json Links() const { return Sdk()["linksOpened"]; }

  Promo_Image* promo = nullptr;
  Icon_CrossPromo* icons = nullptr;
};

TEST_F(Pictures, EachPictureIsStoredAsPngUnderTheNameItsAddressGives) {
  ServePicture("/b.jpg", PictureBytes(6, 3, 9), "image/jpeg");
  ServePicture("/store.sqlite", PictureBytes(2, 2, 1));
  ServePicture("/q/pic.png", PictureBytes(5, 5, 2));
  LogCapture log;
  // The four addresses cover a JPEG name, a name that looks like a database, an address ending in
  // a slash, and one with a query.
  promo->PromoLinks({"s0", "s1", "s2", "s3"}, {server.Url("/b.jpg"), server.Url("/store.sqlite"), server.Url("/q/"),
                                               server.Url("/q/pic.png") + "?v=2"});
  Step(10);
  EXPECT_EQ(store.GetString("storeLink1"), "s1");
  EXPECT_EQ(store.GetString("imgLink0"), server.Url("/b.jpg"));
  EXPECT_EQ(store.GetString("ImageName_0"), "b.jpg");
  const auto jpeg = File("promo", "b.jpg");
  ASSERT_TRUE(jpeg);
  PictureDecode decoded = DecodePicture(jpeg->data(), jpeg->size());
  ASSERT_TRUE(decoded.picture);
  EXPECT_EQ(decoded.picture->width, 6);
  // The file keeps its .jpg name although its content is PNG, so the content cannot be judged by
  // the ending.
  EXPECT_EQ(std::string(jpeg->begin(), jpeg->begin() + 4), "\x89PNG");
  EXPECT_TRUE(File("promo", "store.sqlite")) << "inside promo/, nowhere else";
  EXPECT_FALSE(std::filesystem::exists(data.Path() / "store.sqlite"));
  // An address ending in a slash has no last part to use as a name. Its position stays without a
  // name and the pictures after it are still fetched.
  EXPECT_EQ(store.GetString("ImageName_2"), "");
  EXPECT_EQ(log.Count("names no file"), 1);
  EXPECT_EQ(store.GetString("ImageName_3"), "pic.png?v=2") << "stored as derived";
  // The store keeps the name with its question mark and equals sign, while the file is found under
  // the name without them.
  EXPECT_TRUE(File("promo", "pic.pngv2"));
}

TEST_F(Pictures, AFailedPictureIsOneLineAndTheNextIsStillFetched) {
  // Starts with a correct PNG signature, so it is decoding that has to notice the damage.
  ServePicture("/broken.png", "\x89PNG\r\n\x1a\nbroken");
  // One side of 2049 pixels is enough to have this picture refused, even though it is a single
  // pixel high.
  ServePicture("/big.png", PictureBytes(2049, 1, 5));
  ServePicture("/ok.png", PictureBytes(3, 3, 5));
  const Strings links = {server.Url("/absent.png"), server.Url("/broken.png"), server.Url("/big.png"),
                         "file:///etc/hostname", server.Url("/ok.png")};
  LogCapture log;
  // The store list is made as long as the picture list, because a shorter picture list would stop
  // the downloads altogether.
  promo->PromoLinks(Strings(links.size(), "s"), links);
  Step(12);
  EXPECT_EQ(log.Count("Promotion picture "), 4) << "one line per failed picture";
  for (int n = 0; n < 4; ++n) EXPECT_EQ(store.GetString("ImageName_" + std::to_string(n)), "") << n;
  EXPECT_EQ(store.GetString("ImageName_4"), "ok.png");
}

TEST_F(Pictures, APictureListShorterThanTheStoreListDownloadsNothing) {
  ServePicture("/a.png", PictureBytes(2, 2, 1));
  promo->PromoLinks({"s0", "s1"}, {server.Url("/a.png")});
  Step(4);
  // Not even the picture that is there is requested. The store link of the first position is kept
  // all the same, and the second position gets nothing.
  EXPECT_EQ(server.Requests(), 0);
  EXPECT_EQ(store.GetString("storeLink0"), "s0");
  EXPECT_EQ(store.GetString("storeLink1"), "");
}

// A position keeps its picture while its name stays; a new game there gets
// its picture written and starts unclicked; two addresses ending alike keep
// two files.
TEST_F(Pictures, ANewGameAtAPositionReplacesItsPictureAndClickFlag) {
  // Both addresses end in icon.png. The first position takes the plain name and the second puts
  // its own number in front, giving 1_icon.png, so neither file overwrites the other.
  ServePicture("/g1/icon.png", PictureBytes(2, 2, 10));
  ServePicture("/g2/icon.png", PictureBytes(3, 3, 20));
  promo->PromoLinks({"s0", "s1"}, {server.Url("/g1/icon.png"), server.Url("/g2/icon.png")});
  Step(6);
  EXPECT_EQ(store.GetString("ImageName_0"), "icon.png");
  EXPECT_EQ(store.GetString("ImageName_1"), "1_icon.png");
  ASSERT_TRUE(File("promo", "icon.png") && File("promo", "1_icon.png"));
  EXPECT_NE(*File("promo", "icon.png"), *File("promo", "1_icon.png"));

  store.SetInt("Imageclick_0", 1);
  store.SetInt("Imageclick_1", 1);
  const auto before = File("promo", "icon.png");
  // Other bytes at the same address. The derived name does not change, so the stored file and the
  // click flag of position 0 both have to stay as they are.
  ServePicture("/g1/icon.png", PictureBytes(7, 7, 99));
  ServePicture("/c.png", PictureBytes(4, 4, 30));
  promo->PromoLinks({"s0", "s1"}, {server.Url("/g1/icon.png"), server.Url("/c.png")});
  Step(6);
  EXPECT_EQ(File("promo", "icon.png"), before) << "the same name is not rewritten";
  EXPECT_EQ(store.GetInt("Imageclick_0"), 1);
  EXPECT_EQ(store.GetString("ImageName_1"), "c.png");
  EXPECT_TRUE(File("promo", "c.png"));
  // The name at position 1 changed, so its flag goes back to 0. Otherwise the new game would count
  // as clicked before anyone saw it.
  EXPECT_EQ(store.GetInt("Imageclick_1"), 0);
}

TEST_F(Pictures, ClickedPicturesAreRedrawnUntilAsManyMeetingsAsPictures) {
  TakePictures(4);
  store.SetInt("Imageclick_2", 1);
  // With a single card each show ends with one drawn picture, so random_No tells which one the
  // card was meant for.
  promo->promoImage.resize(1);
  LogCapture log;
  int shownTimes = 0;
  // The counter goes up when a draw meets a clicked picture and ends the loop at 4, the number of
  // pictures. The limit of 30 shows keeps the test finite if that does not happen.
  for (int show = 0; show < 30 && promo->clicked < 4; ++show) {
    promo->showPopUp();
    shownTimes += Shown();
    if (promo->random_No == 2) {
      EXPECT_EQ(Shown(), 0) << "a clicked picture is never shown";
    }
    promo->destroyPopUp();
  }
  ASSERT_EQ(promo->clicked, 4);
  // "Not Clicked" contains "Clicked" and is counted under both texts, so the difference leaves
  // just the lines about clicked pictures.
  EXPECT_EQ(log.Count("Clicked") - log.Count("Not Clicked"), 4);
  EXPECT_GT(shownTimes, 0);
  // The fourth meeting gave up; from now on every meeting does.
  for (int show = 0; show < 20; ++show) {
    promo->showPopUp();
    // After giving up, a show may still end on the clicked picture, and then no card may be
    // visible.
    if (promo->random_No == 2) {
      EXPECT_EQ(Shown(), 0);
    }
    promo->destroyPopUp();
  }
}

// Picture n is 4 + n pixels wide: the widget tells which game it shows.
TEST_F(Pictures, EachWidgetsClickOpensTheGameItShows) {
  TakePictures(3);
  // Finds the game from the width of the card's picture: a width of 6 is game 6 - 4 = 2. A card
  // without a sprite gives -1.
  auto gameOn = [&](int widget) {
    const Sprite* sprite = promo->promoImage[static_cast<size_t>(widget)]->sprite.Get();
    return sprite ? static_cast<const Texture*>(sprite->texture.get())->Width() - 4 : -1;
  };
  int differing = 0;
  for (int attempt = 0; attempt < 12; ++attempt) {
    promo->showPopUp();
    ASSERT_EQ(Shown(), 2);
    const int widget = attempt % 2;
    const int game = gameOn(widget);
    // Counts the cases in which the card holds another game than the last one drawn. Those are the
    // cases that prove the click goes by the card and not by random_No.
    differing += game != promo->random_No;
    promo->playLink(widget);
    EXPECT_EQ(Shown(), 0) << "a click hides every widget";
    EXPECT_EQ(Links().back(), "https://s.example/" + std::to_string(game));
    EXPECT_EQ(store.GetInt("Imageclick_" + std::to_string(game)), 1);
    // The flag is cleared again so that the game can be drawn in later rounds. With flags left
    // set, the demand for two visible cards would soon fail.
    store.SetInt("Imageclick_" + std::to_string(game), 0);
  }
  // Without at least one differing draw the loop would also pass for a click that opened the last
  // drawn game.
  EXPECT_GT(differing, 0) << "the seed never drew two games for the two widgets";
}

// A draw only hands over a picture decoded off the main thread once its
// download (or the check that it is already stored) is done: the files are
// no longer read when the cards show.
TEST_F(Pictures, DownloadedPicturesAreDecodedAheadOfTheirDraw) {
  TakePictures(2);
  // Removes the files between the download and the show, so a show that still read them would find
  // nothing.
  std::filesystem::remove_all(data.Path() / "promo");
  promo->showPopUp();
  EXPECT_EQ(Shown(), 2) << "a card shows only with its picture";
}

// Before any list has arrived, a show and a click on either component have to pass without a card
// or an opened link.
TEST_F(Pictures, WithoutListsNothingIsShownOrOpened) {
  promo->showPopUp();
  promo->playLink(0);
  icons->playLink(0);
  EXPECT_EQ(Shown(), 0);
  EXPECT_TRUE(Links().empty());
}

// Adds a shop with its icon to the picture fixture. The shop starts switched off, and switching it
// on is what makes the icon choose what to show.
class Icons : public Pictures {
 protected:
  Image& ShopIcon() {
    SceneObject& shop = world.CreateObject("Shop");
    shop.SetActive(false);
    Image& image = world.CreateObject("Icon", &shop.GetTransform()).AddComponent<Image>();
    // Hidden at first, so that an active icon later on can only be the work of the component.
    image.Object().SetActive(false);
    // Attached while the shop is off, so the image is in place before the component is first
    // enabled.
    shop.AddComponent<Show_IconPromo>().IconImage = &image;
    return image;
  }
  void TakeIcons(int count) {
    Strings links, stores;
    for (int n = 0; n < count; ++n) {
      const std::string path = "/i" + std::to_string(n) + ".png";
      ServePicture(path, PictureBytes(8, 8, static_cast<unsigned char>(n)));
      links.push_back(server.Url(path));
      stores.push_back("https://s.example/" + std::to_string(n));
    }
    icons->PromoLinks(stores, links);
    Step(2 * count + 2);
  }
};

TEST_F(Icons, OneIconIsAlwaysIconZeroUntilItIsClicked) {
  TakeIcons(1);
  EXPECT_TRUE(File("icon", "i0.png"));
  Image& icon = ShopIcon();
  icon.Object().GetTransform().Parent()->Object().SetActive(true);
  EXPECT_TRUE(icon.Object().ActiveSelf());
  EXPECT_EQ(SharedInstance<Show_IconPromo>::Of(world)->storeLinkNo, 0);
  // Captured after the shop was opened, so the first line belongs to the click.
  LogCapture log;
  SharedInstance<Show_IconPromo>::Of(world)->Showgame();
  ASSERT_FALSE(log.Lines().empty());
  EXPECT_EQ(log.Lines().front().text, "0") << "the click logs the icon's number";
  EXPECT_TRUE(icon.Object().ActiveSelf()) << "the icon stays after its click";
  EXPECT_EQ(Links().back(), "https://s.example/0");
  EXPECT_EQ(store.GetInt("IconImageclick_0"), 1);
  // The icon stays visible after its click, so the test hides it by hand. If it is still hidden
  // once the shop has been closed and opened again, the component decided not to show it.
  icon.Object().SetActive(false);
  SceneObject& shop = icon.Object().GetTransform().Parent()->Object();
  shop.SetActive(false);
  shop.SetActive(true);
  EXPECT_FALSE(icon.Object().ActiveSelf()) << "a clicked icon is not shown again";
}

TEST_F(Icons, TwoIconsAlternateAcrossShows) {
  TakeIcons(2);
  Image& icon = ShopIcon();
  SceneObject& shop = icon.Object().GetTransform().Parent()->Object();
  std::vector<int> shown;
  // Closing the shop at the end of each round makes the next opening a new show. The first of the
  // two icons to appear is number 1, and the turn changes with each opening, although none of them
  // was clicked.
  for (int visit = 0; visit < 4; ++visit) {
    shop.SetActive(true);
    shown.push_back(SharedInstance<Show_IconPromo>::Of(world)->storeLinkNo);
    shop.SetActive(false);
  }
  EXPECT_EQ(shown, (std::vector<int>{1, 0, 1, 0}));
}

}  // namespace
}  // namespace prowl::test
