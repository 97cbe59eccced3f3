#pragma once
// Texture definitions in content/textures/*.json (skins are textures):
//
//   {"recipe": "solid",    "color": "#7a5230"}
//   {"recipe": "gradient", "from": "#87b5e8", "to": "#e8eef5", "direction": "Vertical"}
//   {"recipe": "stripes",  "colors": ["#222", ...], "count": 6, "direction": "Horizontal"}
//   {"recipe": "spots",    "background": ..., "color": ..., "count": 12, "minRadius": 0.04,
//                          "maxRadius": 0.1, "seed": 3}
//   {"recipe": "noise",    "from": ..., "to": ..., "noise": {"frequency": 8, "octaves": 3, "seed": 1}}
//   {"recipe": "radial",   "from": "#ffffffff", "to": "#ffffff00"}   (soft dots: particles)
//   {"file": "logo.png"}                      (PNG or JPEG next to the definition)
//   {"renderTarget": true}                    (what a camera draws into)
//
// Every kind also takes "width" and "height" (pixels, default 64; 256 for
// render targets), "filter" ("Point" or "Bilinear") and "wrap" ("Repeat" or
// "Clamp"). Gradients run from the top (or left) edge to the bottom (or
// right); radial ones from the centre to the rim (corners keep "to");
// stripes go across the texture from the top (Horizontal bands) or
// from the left (Vertical bands), cycling through the colours; spots and
// noise tile seamlessly.

#include <memory>
#include <string>

#include "platform/core/TypeRegistry.h"
#include "platform/render/Texture.h"

namespace prowl {

struct AssetSource;

// A texture from a recipe object; null with a reason naming the field.
std::shared_ptr<Texture> BuildTexture(const Json& definition, std::string& error);
// The texture asset loader: recipes, picture files and render targets.
std::shared_ptr<Texture> LoadTextureDefinition(const AssetSource& source, std::string& error);

}  // namespace prowl
