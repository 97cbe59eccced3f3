/*
 * Fills the promotion widgets with randomly drawn games and turns a click on a widget back into
 * its game. PromoLinks supplies the lists and starts the downloads, showPopUp draws for each
 * widget in turn and notes the result in drawn_, and playLink reads drawn_ to find the store link.
 * A click flags the game in the preferences, so later draws pass over it.
 */
#include "monetization/Promo_Image.h"

#include "game/SharedInstance.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/Texture.h"
#include "platform/sdk/SdkServices.h"
#include "platform/ui/Image.h"

namespace prowl {

void Promo_Image::Start() {
  SharedInstance<Promo_Image>::Of(GetWorld()) = this;
  destroyPopUp();
}

void Promo_Image::PromoLinks(const std::vector<std::string>& storeIds, const std::vector<std::string>& imgLinks) {
  if (!pictures_.TakeLists(GetWorld(), storeIds, imgLinks, store_Ids, img_Links)) return;
  Log("image ");
  StartRoutine(pictures_.Download(GetWorld(), img_Links));
}

void Promo_Image::showPopUp() {
  Log("In");
  const int count = PromotionPictures::Count(store_Ids, img_Links);
  // Cleared before the early return, so picks from an earlier showing do not outlive it. At -1,
  // playLink falls back to random_No.
  drawn_.assign(promoImage.size(), -1);
  if (count == 0) return;
  for (size_t i = 0; i < promoImage.size(); ++i) {
    for (;;) {
      random_No = Rng().Range(0, count);
      if (pictures_.Clicked(GetWorld(), random_No)) {
        Log("Clicked");
        ++clicked;
        // The counter is shared by the widgets and bounds the redraws. With count 2 and clicked at
        // 0, the second clicked draw breaks; that leaves this widget without a new picture, and
        // the next widget still gets its own draw.
        if (clicked < count) continue;
        break;
      }
      Log("Not Clicked");
      Image* widget = promoImage[i].Get();
      std::shared_ptr<Texture> picture = pictures_.LoadSprite(GetWorld(), random_No);
      if (widget && picture) {
        widget->SetPicture(std::move(picture));
        widget->Object().SetActive(true);
        // Noted only once the widget has the picture, so a missing texture leaves the entry at -1.
        drawn_[i] = random_No;
      }
      break;
    }
  }
}

void Promo_Image::destroyPopUp() {
  for (const Ref<Image>& widget : promoImage) {
    if (Image* image = widget.Get()) image->Object().SetActive(false);
  }
}

// The widget's own picture, so two widgets never open each other's games;
// the last draw only when the widget shows none.
void Promo_Image::playLink(int link) {
  const bool shown = link >= 0 && link < static_cast<int>(drawn_.size()) && drawn_[static_cast<size_t>(link)] >= 0;
  const int game = shown ? drawn_[static_cast<size_t>(link)] : random_No;
  // PromoLinks may have put in shorter lists since the draw, so the position is checked against
  // the present count before it indexes store_Ids.
  if (game < 0 || game >= PromotionPictures::Count(store_Ids, img_Links)) return;
  SdkServices::Of(GetWorld()).Links().OpenLink(store_Ids[static_cast<size_t>(game)]);
  pictures_.SetClicked(GetWorld(), game);
  destroyPopUp();
}

void Promo_Image::Register(TypeBuilder<Promo_Image>& t) {
  t.Field("promoImage", &Promo_Image::promoImage)
      .Field("store_Ids", &Promo_Image::store_Ids)
      .Field("img_Links", &Promo_Image::img_Links)
      .Field("random_No", &Promo_Image::random_No)
      .Field("clicked", &Promo_Image::clicked)
      .Method("showPopUp", &Promo_Image::showPopUp)
      .Method("destroyPopUp", &Promo_Image::destroyPopUp)
      .Method("playLink", &Promo_Image::playLink);
}

PROWL_REGISTER_COMPONENT(Promo_Image);

}  // namespace prowl
