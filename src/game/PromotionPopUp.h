#pragma once
// The self-promotion picture (Promo_Image) as the banner triggers and the ad
// sequencer see it.

namespace prowl {

class PromotionPopUp {
 public:
  static constexpr const char* kPartnerName = "promotion pop-up";

  // Fills the promotion widgets with the downloaded pictures.
  virtual void showPopUp() = 0;
  // Hides every promotion widget.
  virtual void destroyPopUp() = 0;

 protected:
  ~PromotionPopUp() = default;
};

}  // namespace prowl
