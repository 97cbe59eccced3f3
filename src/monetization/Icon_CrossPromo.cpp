/*
 * Keeps the cross-promotion icon's game lists and draws one game for the shop's icon. PromoLinks
 * takes the lists and starts the downloads; showPopUp draws a position, passes it to
 * Show_IconPromo and sets the picture; playLink opens the store link of a position and flags it as
 * clicked, which later draws then pass over. Start has to run first, as it makes this component
 * the one Reader finds.
 */
#include "monetization/Icon_CrossPromo.h"

#include "game/SharedInstance.h"
#include "monetization/Show_IconPromo.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/render/Texture.h"
#include "platform/sdk/SdkServices.h"
#include "platform/ui/Image.h"

namespace prowl {

void Icon_CrossPromo::Start() { SharedInstance<Icon_CrossPromo>::Of(GetWorld()) = this; }

void Icon_CrossPromo::PromoLinks(const std::vector<std::string>& storeIds, const std::vector<std::string>& imgLinks) {
  if (!pictures_.TakeLists(GetWorld(), storeIds, imgLinks, store_Ids, img_Links)) return;
  Log("image ");
  StartRoutine(pictures_.Download(GetWorld(), img_Links));
}

void Icon_CrossPromo::showPopUp(Image* IconImage) {
  Log("In");
  const int count = PromotionPictures::Count(store_Ids, img_Links);
  if (count == 0 || !IconImage) return;
  for (;;) {
    random_No = Rng().Range(0, count);
    // Steps past the icon drawn last: with count 3 and current_No 2, a drawn 2 becomes (2 + 1) % 3
    // = 0. With count 1 it stays 0.
    if (random_No == current_No) random_No = (random_No + 1) % count;
    current_No = random_No;
    if (Show_IconPromo* shown = SharedInstance<Show_IconPromo>::Of(GetWorld()).Get()) shown->storeLinkNo = random_No;
    Log("RandomNo ", random_No);
    if (pictures_.Clicked(GetWorld(), random_No)) {
      Log("Clicked");
      ++clicked;
      // Bounds the redraws, which would not end once every icon is clicked. From clicked 0 with
      // count 3, the third clicked draw returns.
      if (clicked < count) continue;
      return;
    }
    if (std::shared_ptr<Texture> picture = pictures_.LoadSprite(GetWorld(), random_No)) {
      Log("NOt Clicked");
      IconImage->SetPicture(std::move(picture));
      IconImage->Object().SetActive(true);
    }
    return;
  }
}

void Icon_CrossPromo::playLink(int no) {
  Log(no);
  if (no < 0 || no >= PromotionPictures::Count(store_Ids, img_Links)) return;
  SdkServices::Of(GetWorld()).Links().OpenLink(store_Ids[static_cast<size_t>(no)]);
  pictures_.SetClicked(GetWorld(), no);
}

void Icon_CrossPromo::Register(TypeBuilder<Icon_CrossPromo>& t) {
  t.Field("store_Ids", &Icon_CrossPromo::store_Ids)
      .Field("img_Links", &Icon_CrossPromo::img_Links)
      .Field("random_No", &Icon_CrossPromo::random_No)
      .Field("clicked", &Icon_CrossPromo::clicked)
      .Method("playLink", &Icon_CrossPromo::playLink);
}

PROWL_REGISTER_COMPONENT(Icon_CrossPromo);

}  // namespace prowl
