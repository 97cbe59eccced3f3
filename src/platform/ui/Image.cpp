/*
 * Turns an image widget into draw commands, added in the order they must stack: the track, then
 * the fill, then the outline. Each colour is multiplied by the caller's tint, so fading the tint
 * fades all the parts together.
 */
#include "platform/ui/Image.h"

namespace prowl {

void Image::SetPicture(std::shared_ptr<Asset> texture) { sprite = Sprite::FromTexture(std::move(texture)); }

void Image::Draw(UiDrawList& list, const Rect& rect, const Color& tint, const Rect& clip) const {
  if (type == ImageType::Filled && trackColor.a > 0.f) {
    UiDrawCommand track;
    track.rect = rect;
    track.color = Multiply(trackColor, tint);
    track.rounding = cornerRadius;
    track.clip = clip;
    list.Add(std::move(track));
  }
  // At fillAmount 0 a filled image adds no fill command, while its track and outline still show; a
  // simple image ignores the amount.
  if (type != ImageType::Filled || fillAmount > 0.f) DrawFill(list, rect, tint, clip);
  if (outlineWidth > 0.f && outlineColor.a > 0.f) {
    UiDrawCommand outline;
    // Thickness tells a ring from a solid disc: here it is above 0, while DrawFill passes 0.
    outline.kind = IsDisc() ? UiDrawCommand::Kind::Circle : UiDrawCommand::Kind::Frame;
    outline.rect = rect;
    outline.color = Multiply(outlineColor, tint);
    outline.thickness = outlineWidth;
    outline.rounding = cornerRadius;
    outline.clip = clip;
    list.Add(std::move(outline));
  }
}

void Image::DrawFill(UiDrawList& list, const Rect& rect, const Color& tint, const Rect& clip) const {
  UiDrawCommand command;
  command.rect = rect;
  command.color = Multiply(color, tint);
  command.clip = clip;
  command.rounding = cornerRadius;
  // IsDisc() holds only without a sprite and for the Simple type, so returning early skips no
  // texture or fill settings.
  if (IsDisc()) {
    command.kind = UiDrawCommand::Kind::Circle;
    command.thickness = 0.f;
    list.Add(std::move(command));
    return;
  }
  if (sprite) {
    command.texture = sprite->texture;
    command.uv = sprite->uv;
  }
  if (type == ImageType::Filled) {
    command.filled = true;
    command.fillMethod = fillMethod;
    command.fillOrigin = fillOrigin;
    command.fillAmount = fillAmount;
  }
  list.Add(std::move(command));
}

void Image::Register(TypeBuilder<Image>& t) {
  t.Field("sprite", &Image::sprite)
      .Field("type", &Image::type)
      .Field("shape", &Image::shape)
      .Field("fillMethod", &Image::fillMethod)
      .Field("fillOrigin", &Image::fillOrigin)
      .Field("fillAmount", &Image::fillAmount)
      .Field("trackColor", &Image::trackColor)
      .Field("cornerRadius", &Image::cornerRadius)
      .Field("outlineColor", &Image::outlineColor)
      .Field("outlineWidth", &Image::outlineWidth);
}

PROWL_REGISTER_COMPONENT(Image);

}  // namespace prowl
