#pragma once
// A sprite: a region of a texture that image widgets show. Content defines
// sprites in content/sprites/ as {"texture": NAME, "uv": [u0, v0, u1, v1]}
// (uv from the top left, default the whole texture); code makes them from
// textures it has (pictures decoded at run time) with FromTexture.
//
// The texture is any asset the interface renderer can draw (the renderer's
// "texture" kind); the widget layer only carries it.

#include <memory>

#include "platform/core/Asset.h"
#include "platform/core/Math.h"

namespace prowl {

class Sprite : public Asset {
 public:
  static constexpr const char* kKind = "sprite";

  std::shared_ptr<Asset> texture;
  Vec4 uv{0.f, 0.f, 1.f, 1.f};  // (u0, v0) top left, (u1, v1) bottom right

  static std::shared_ptr<Sprite> FromTexture(std::shared_ptr<Asset> texture);
};

}  // namespace prowl
