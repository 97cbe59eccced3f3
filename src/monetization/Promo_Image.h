#pragma once
// The self-promotion picture: the games of the document's "storeLink" /
// "imgLinks" lists, each picture downloaded once, shown at random in the
// promotion widgets among those the player has not clicked yet. A click
// opens that game's store page and hides the widgets. Shown and hidden with
// the panel banners (PromotionPopUp).

#include <string>
#include <vector>

#include "game/PromotionPopUp.h"
#include "monetization/PromotionPictures.h"
#include "platform/core/Component.h"

namespace prowl {

class Image;

class Promo_Image : public Component, public PromotionPopUp {
  PROWL_COMPONENT(Promo_Image, Component)
 public:
  std::vector<Ref<Image>> promoImage;  // where promotion pictures appear
  std::vector<std::string> store_Ids;
  std::vector<std::string> img_Links;
  int random_No = 0;  // the picture drawn last
  int clicked = 0;    // draws so far that met a clicked picture; never reset

  void Start() override;

  void PromoLinks(const std::vector<std::string>& storeIds, const std::vector<std::string>& imgLinks);
  void showPopUp() override;
  void destroyPopUp() override;
  // The click on promotion widget `link`: opens the game drawn for it.
  void playLink(int link);

  static void Register(TypeBuilder<Promo_Image>& t);

 private:
  PromotionPictures pictures_{PromotionPictures::kPromotion};
  std::vector<int> drawn_;  // per widget: the picture it shows, -1 none
};

}  // namespace prowl
