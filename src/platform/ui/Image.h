#pragma once
// An image widget: a sprite (or plain colour) tinted by `color`; a filled
// image shows the part `fillAmount` (0..1) of itself (progress bars,
// cooldown gauges). Corners can be rounded (a large radius makes a pill, or
// a circle of a square) and an outline drawn round the whole shape, so
// panels and round touch buttons need no pictures. An image whose texture is
// a camera's view shows nothing while that camera is off (the renderer
// reports such textures blank).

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
  int fillOrigin = 0;  // see FillMethod
  UnitInterval fillAmount = 1.f;
  Color trackColor{0.f, 0.f, 0.f, 0.f};  // a filled image's whole shape, under the fill (a bar's groove)
  float cornerRadius = 0.f;              // (reference px) not applied to radial fills
  Color outlineColor{0.f, 0.f, 0.f, 0.f};
  float outlineWidth = 0.f;  // (reference px) 0: no outline; drawn whatever the fill

  // Shows a texture made at run time (a downloaded picture), whole.
  void SetPicture(std::shared_ptr<Asset> texture);
  void Draw(UiDrawList& list, const Rect& rect, const Color& tint, const Rect& clip) const override;

  static void Register(TypeBuilder<Image>& t);

 private:
  bool IsDisc() const { return shape == ImageShape::Disc && !sprite && type == ImageType::Simple; }
  void DrawFill(UiDrawList& list, const Rect& rect, const Color& tint, const Rect& clip) const;
};

}  // namespace prowl
