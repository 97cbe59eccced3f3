#include "platform/render/Texture.h"

#include <algorithm>
#include <cmath>

#include "platform/render/TextureRecipes.h"
#include "platform/scene/AssetRegistry.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_NO_STDIO
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#include <stb/stb_image.h>

namespace prowl {

uint8_t ColorChannelToByte(float channel) {
  if (!(channel > 0.f)) return 0;
  if (channel >= 1.f) return 255;
  return static_cast<uint8_t>(std::lround(channel * 255.f));
}

Texture::Texture(int width, int height, Color fill)
    : width_(std::clamp(width, 1, kMaxSize)), height_(std::clamp(height, 1, kMaxSize)) {
  const uint8_t rgba[4] = {ColorChannelToByte(fill.r), ColorChannelToByte(fill.g), ColorChannelToByte(fill.b),
                           ColorChannelToByte(fill.a)};
  pixels_.resize(static_cast<size_t>(width_) * height_ * 4);
  for (size_t i = 0; i < pixels_.size(); ++i) pixels_[i] = rgba[i % 4];
}

std::shared_ptr<Texture> Texture::CreateRenderTarget(int width, int height) {
  auto texture = std::make_shared<Texture>();
  texture->width_ = std::clamp(width, 1, kMaxSize);
  texture->height_ = std::clamp(height, 1, kMaxSize);
  texture->renderTarget_ = true;
  texture->wrap_ = TextureWrapMode::Clamp;
  return texture;
}

Color Texture::GetPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_ || pixels_.empty()) return Color(0.f, 0.f, 0.f, 0.f);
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
  renderTarget_ = false;
  ++revision_;
  return true;
}

bool Texture::LoadImage(const void* bytes, size_t size, std::string& error) {
  if (!bytes || size == 0 || size > static_cast<size_t>(INT32_MAX)) {
    error = "no picture bytes";
    return false;
  }
  const auto* data = static_cast<const stbi_uc*>(bytes);
  const int length = static_cast<int>(size);
  int width = 0, height = 0, channels = 0;
  // The header gives the size first, so an oversized picture takes no pixel memory.
  if (!stbi_info_from_memory(data, length, &width, &height, &channels)) {
    error = std::string("not a PNG or JPEG picture (") + stbi_failure_reason() + ")";
    return false;
  }
  if (width > kMaxSize || height > kMaxSize) {
    error = "picture of " + std::to_string(width) + "x" + std::to_string(height) + " is larger than " +
            std::to_string(kMaxSize) + " pixels a side";
    return false;
  }
  stbi_uc* decoded = stbi_load_from_memory(data, length, &width, &height, &channels, 4);
  if (!decoded) {
    error = std::string("picture does not decode (") + stbi_failure_reason() + ")";
    return false;
  }
  std::vector<uint8_t> rgba(decoded, decoded + static_cast<size_t>(width) * height * 4);
  stbi_image_free(decoded);
  return SetPixels(width, height, std::move(rgba));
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
[[maybe_unused]] const bool kTextureKind = AssetRegistry::RegisterKind(
    Texture::kKind, "textures", [](const AssetSource& source, std::string& error) -> std::shared_ptr<Asset> {
      return LoadTextureDefinition(source, error);
    });
}  // namespace

}  // namespace prowl
