#pragma once
// How a surface looks: base colour times main texture times vertex colours,
// lit by the main light and ambient light (flat or smooth shading) or unlit,
// opaque or blended. Defined in content/materials/*.json by field name:
//
//   {"color": "#c8a070", "mainTexture": "SpiderSkin0", "shading": "Flat"}
//
// Renderers share their material asset until code asks a renderer for its
// own copy (Renderer::GetMaterial), so recolouring one creature leaves the
// others and the template alone.

#include <memory>

#include "platform/core/Asset.h"
#include "platform/core/Math.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/Texture.h"

namespace prowl {

enum class Shading { Flat, Smooth, Unlit };
PROWL_ENUM(Shading, {"Flat", 0}, {"Smooth", 1}, {"Unlit", 2})

enum class RenderMode { Opaque, Transparent, Additive };
PROWL_ENUM(RenderMode, {"Opaque", 0}, {"Transparent", 1}, {"Additive", 2})

class Material : public Asset {
  PROWL_RECORD(Material)

 public:
  static constexpr const char* kKind = "material";

  Color color;                      // multiplies the texture and vertex colours; alpha for Transparent
  AssetRef<Texture> mainTexture;    // none: plain colour
  Vec2 textureScale{1.f, 1.f};      // tiling of the main texture
  bool vertexColors = true;         // multiply by the mesh's vertex colours
  Shading shading = Shading::Flat;  // Flat: one normal per face (the low-poly look)
  RenderMode renderMode = RenderMode::Opaque;
  bool doubleSided = false;  // draw back faces too (leaves, flat cards)

  // A copy with the same values, named "<name> (Instance)".
  std::shared_ptr<Material> Clone() const;
  bool IsBlended() const { return renderMode != RenderMode::Opaque; }

  static void Register(TypeBuilder<Material>& t);
};

}  // namespace prowl
