#pragma once
// A picture the renderer samples: generated from a recipe, read from a PNG in
// content, decoded at run time (downloaded pictures), or a render target a
// camera draws into (the minimap).
//
// CPU pixels are RGBA, 8 bits a channel, rows from the top. The GPU copy
// (made by the GL renderer on first use and again after each change) is
// stored bottom row first, like a render target, so texture coordinate
// (0, 0) is the bottom-left corner of every texture; interface code draws
// textures with v running from 1 at the top to 0 at the bottom.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Asset.h"
#include "platform/core/Math.h"
#include "platform/core/TypeRegistry.h"

namespace prowl {

enum class FilterMode { Point, Bilinear };
enum class TextureWrapMode { Repeat, Clamp };
PROWL_ENUM(FilterMode, {"Point", 0}, {"Bilinear", 1})
PROWL_ENUM(TextureWrapMode, {"Repeat", 0}, {"Clamp", 1})

class Texture : public Asset, public std::enable_shared_from_this<Texture> {
 public:
  static constexpr const char* kKind = "texture";
  static constexpr int kMaxSize = 4096;  // (pixels) per side

  Texture() = default;
  Texture(int width, int height, Color fill = Color());
  // A texture a camera draws into; it has no CPU pixels.
  static std::shared_ptr<Texture> CreateRenderTarget(int width, int height);

  int Width() const { return width_; }
  int Height() const { return height_; }
  const std::vector<uint8_t>& Pixels() const { return pixels_; }
  // (x, y) from the top-left; out-of-range reads give transparent black.
  Color GetPixel(int x, int y) const;
  void SetPixel(int x, int y, const Color& color);
  // Replaces the whole picture; false (texture unchanged) when the sizes are
  // not positive, above kMaxSize or do not match the bytes.
  bool SetPixels(int width, int height, std::vector<uint8_t> rgba);
  // Decodes PNG or JPEG bytes into this texture (pictures fetched at run time);
  // false with a reason, texture unchanged, when they are not a picture.
  bool LoadImage(const void* bytes, size_t size, std::string& error);

  // Unique per texture for the process's life (GPU copies are kept by it).
  uint64_t Id() const { return id_; }
  // Bumped by every change of the pixels or the sampling; the GPU copy follows it.
  uint64_t Revision() const { return revision_; }
  FilterMode Filter() const { return filter_; }
  TextureWrapMode Wrap() const { return wrap_; }
  void SetFilter(FilterMode filter);
  void SetWrap(TextureWrapMode wrap);

  bool IsRenderTarget() const { return renderTarget_; }
  // For render targets: whether a camera drew into it this frame. An image of
  // a camera that is switched off shows nothing.
  bool HasContent() const { return !renderTarget_ || hasContent_; }
  void SetHasContent(bool hasContent) { hasContent_ = hasContent; }

 private:
  static uint64_t NextId();

  uint64_t id_ = NextId();
  int width_ = 0;
  int height_ = 0;
  std::vector<uint8_t> pixels_;
  uint64_t revision_ = 1;
  FilterMode filter_ = FilterMode::Bilinear;
  TextureWrapMode wrap_ = TextureWrapMode::Repeat;
  bool renderTarget_ = false;
  bool hasContent_ = false;
};

uint8_t ColorChannelToByte(float channel);

}  // namespace prowl
