/*
 * Holds a picture's size, RGBA bytes and sampling settings, and raises the revision on each change
 * so that a GPU copy can tell it is stale. Decoded images go through SetPixels, which checks sizes
 * before it touches any member, so a refused picture leaves the old one whole.
 */
#include "platform/render/Texture.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "platform/net/Picture.h"
#include "platform/render/TextureRecipes.h"
#include "platform/scene/AssetRegistry.h"

namespace prowl {

uint8_t ColorChannelToByte(float channel) {
  // The negated test also sends NaN to 0, which a plain comparison with zero would let through to
  // the rounding. Further down, 0.5 becomes 127.5 and rounds to 128.
  if (!(channel > 0.f)) return 0;
  if (channel >= 1.f) return 255;
  return static_cast<uint8_t>(std::lround(channel * 255.f));
}

uint64_t Texture::NextId() {
  // Atomic, so textures made on different threads still get different ids. Counting starts at 1.
  static std::atomic<uint64_t> next{1};
  return next++;
}

Texture::Texture(int width, int height, Color fill)
    : width_(std::clamp(width, 1, kMaxSize)), height_(std::clamp(height, 1, kMaxSize)) {
  const uint8_t rgba[4] = {ColorChannelToByte(fill.r), ColorChannelToByte(fill.g), ColorChannelToByte(fill.b),
                           ColorChannelToByte(fill.a)};
  pixels_.resize(static_cast<size_t>(width_) * height_ * 4);
  for (size_t i = 0; i < pixels_.size(); ++i) pixels_[i] = rgba[i % 4];
}

std::shared_ptr<Texture> Texture::CreateRenderTarget(int width, int height) {
  // pixels_ stays empty, which is why GetPixel gives transparent black on a target and SetPixel
  // does nothing.
  auto texture = std::make_shared<Texture>();
  texture->width_ = std::clamp(width, 1, kMaxSize);
  texture->height_ = std::clamp(height, 1, kMaxSize);
  texture->renderTarget_ = true;
  texture->wrap_ = TextureWrapMode::Clamp;
  return texture;
}

Color Texture::GetPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_ || pixels_.empty()) return Color(0.f, 0.f, 0.f, 0.f);
  // Rows follow one another, four bytes a pixel: in a picture 4 wide, (2, 1) starts at (1 * 4 + 2)
  // * 4 = 24.
  const uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
  return Color(p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, p[3] / 255.f);
}

void Texture::SetPixel(int x, int y, const Color& color) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_ || pixels_.empty()) return;
  uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
  p[0] = ColorChannelToByte(color.r);
  p[1] = ColorChannelToByte(color.g);
  p[2] = ColorChannelToByte(color.b);
  p[3] = ColorChannelToByte(color.a);
  ++revision_;
}

bool Texture::SetPixels(int width, int height, std::vector<uint8_t> rgba) {
  if (width <= 0 || height <= 0 || width > kMaxSize || height > kMaxSize) return false;
  if (rgba.size() != static_cast<size_t>(width) * height * 4) return false;
  width_ = width;
  height_ = height;
  pixels_ = std::move(rgba);
  // A render target given pixels becomes an ordinary texture, so HasContent is true from here on.
  renderTarget_ = false;
  ++revision_;
  return true;
}

bool Texture::LoadImage(const void* bytes, size_t size, std::string& error) {
  PictureLimits limits;
  limits.maxWidth = limits.maxHeight = kMaxSize;
  PictureDecode decoded = DecodePicture(bytes, size, limits);
  if (!decoded.picture) {
    error = decoded.error;
    return false;
  }
  return SetPixels(decoded.picture->width, decoded.picture->height, std::move(decoded.picture->rgba));
}

void Texture::SetFilter(FilterMode filter) {
  filter_ = filter;
  ++revision_;
}

void Texture::SetWrap(TextureWrapMode wrap) {
  wrap_ = wrap;
  ++revision_;
}

namespace {
// The constant exists for its initialiser, which registers the texture kind during static
// initialisation.
[[maybe_unused]] const bool kTextureKind = AssetRegistry::RegisterKind(
    Texture::kKind, "textures", [](const AssetSource& source, std::string& error) -> std::shared_ptr<Asset> {
      return LoadTextureDefinition(source, error);
    });
}  // namespace

}  // namespace prowl
