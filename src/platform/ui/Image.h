#pragma once
// An image widget: a sprite (or plain colour) tinted by `color`; a filled
// image shows the part `fillAmount` (0..1) of itself (progress bars,
// cooldown gauges). An image whose texture is a camera's view shows nothing
// while that camera is off (the renderer reports such textures blank).

#include "platform/ui/Graphic.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UnitInterval.h"

namespace prowl {

enum class ImageType { Simple, Filled };
PROWL_ENUM(ImageType, {"Simple", 0}, {"Filled", 1})

// Disc: a plain, unfilled image drawn as the largest disc inside its
// rectangle (the touch layout's stick and buttons); it still catches the
// pointer over the whole rectangle, which suits fingers.
enum class ImageShape { Rectangle, Disc };
PROWL_ENUM(ImageShape, {"Rectangle", 0}, {"Disc", 1})

class Image : public Graphic {
  PROWL_COMPONENT(Image, Graphic)
 public:
  AssetRef<Sprite> sprite;  // none: a plain rectangle of `color`
  ImageType type = ImageType::Simple;
  ImageShape shape = ImageShape::Rectangle;
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = 0;       // see FillMethod
  UnitInterval fillAmount = 1.f;

  // Shows a texture made at run time (a downloaded picture), whole.
  void SetPicture(std::shared_ptr<Asset> texture);
  void Draw(UiDrawList& list, const Rect& rect, const Color& tint, const Rect& clip) const override;

  static void Register(TypeBuilder<Image>& t);
};

}  // namespace prowl
