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
  // (m) how far the wind moves a point 1 m above its object's origin (points
  // higher up move in proportion); 0: still. At the levels with sway only.
  float sway = 0.f;

  // Ground, at the levels with terrain shading: smooth light from the mesh's
  // normals, `steepColor` (rock, soil) on slopes from `steepFrom` to
  // `steepTo` (1 - the normal's height: 0 flat, 1 a wall), the main texture
  // as detail noise at two scales, ripples darkening troughs across the
  // wind, and `pathTexture` (red: path weight over the mesh's 0..1 uvs)
  // painting `pathColor`.
  bool terrain = false;
  Color steepColor{0.45f, 0.42f, 0.38f, 1.f};
  float steepFrom = 0.1f;
  float steepTo = 0.3f;
  float ripples = 0.f;  // 0..1 darkening in the troughs
  AssetRef<Texture> pathTexture;
  Color pathColor{0.55f, 0.45f, 0.32f, 1.f};

  // A copy with the same values, named "<name> (Instance)".
  std::shared_ptr<Material> Clone() const;
  bool IsBlended() const { return renderMode != RenderMode::Opaque; }

  static void Register(TypeBuilder<Material>& t);
};

}  // namespace prowl
