#pragma once
// The cross-promotion icon's games: the document's "IconStoreLinks" /
// "IconImgLinks" lists, each icon downloaded once. `showPopUp` gives the
// shop's icon (Show_IconPromo) one icon not clicked yet, never the one any
// icon showed last; a click opens that game's store page and leaves the icon
// on screen.

#include <string>
#include <vector>

#include "monetization/PromotionPictures.h"
#include "platform/core/Component.h"

namespace prowl {

class Image;

class Icon_CrossPromo : public Component {
  PROWL_COMPONENT(Icon_CrossPromo, Component)
 public:
  std::vector<std::string> store_Ids;
  std::vector<std::string> img_Links;
  int random_No = 0;
  int clicked = 0;  // draws so far that met a clicked icon; never reset

  // The icon drawn last; the icon component sits on the kept monetization
  // root, so it survives scene loads.
  int current_No = 0;

  void Start() override;

  void PromoLinks(const std::vector<std::string>& storeIds, const std::vector<std::string>& imgLinks);
  void showPopUp(Image* IconImage);
  void destroyPopUp() {}
  void playLink(int no);

  static void Register(TypeBuilder<Icon_CrossPromo>& t);

 private:
  PromotionPictures pictures_{PromotionPictures::kIcon};
};

}  // namespace prowl
