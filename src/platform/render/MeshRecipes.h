#pragma once
// Mesh definitions in content/meshes/*.json (and inline in model parts),
// low-poly on purpose: flat shading makes facets read on a phone screen.
//
//   {"shape": "box",       "size": [1, 1, 1]}
//   {"shape": "sphere",    "radius": 0.5, "segments": 10, "rings": 6}
//   {"shape": "ellipsoid", "radii": [0.5, 0.4, 0.7], "segments": 10, "rings": 6,
//                          "fromLatitude": -90, "toLatitude": 90}   (a cut ellipsoid gets flat caps)
//   {"shape": "capsule",   "radius": 0.5, "height": 2, "segments": 10, "rings": 3}
//   {"shape": "cylinder",  "radius": 0.5, "height": 2, "segments": 10}
//   {"shape": "cone",      "radius": 0.5, "height": 1, "segments": 10}
//   {"shape": "extrude",   "points": [[0, 0], [1, 0], [0.5, 1]], "depth": 0.2}
//   {"shape": "terrain",   "size": [200, 200], "resolution": 64, "height": 12,
//                          "noise": {"frequency": 0.02, "octaves": 4, "seed": 7},
//                          "flatCenter": [100, 100], "flatRadius": 15, "flatHeight": 0,
//                          "bands": [{"height": 0, "color": "#3b6b2a"}, {"height": 8, "color": "#7a6a4a"}]}
//
// Every shape takes "color" (the vertex colour, white by default). Sizes are
// in metres. Box, sphere, ellipsoid, capsule and cylinder are centred on the
// origin; the cone's base sits at y = 0 with its tip at y = height; extruded
// outlines lie in the xy plane and extend depth/2 to each side along z; the
// terrain spans x 0..size.x, z 0..size.y with heights baseHeight + height *
// noise (0..1). Triangles wind clockwise seen from outside (the left-handed
// frame's front faces), normals point outward.

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Mesh.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/Noise.h"

namespace prowl {

struct TerrainBand {
  PROWL_RECORD(TerrainBand)
  float height = 0.f;  // (m) from this height up, until the next band
  Color color;
  static void Register(TypeBuilder<TerrainBand>& t);
};

// A level-floored dip in the ground (a lake's basin).
struct TerrainHollow {
  PROWL_RECORD(TerrainHollow)
  Vec2 center{0.f, 0.f};  // (m, x and z)
  float radius = 0.f;     // (m) of the level floor
  float floor = 0.f;      // (m) height of the floor
  float ease = 10.f;      // (m) over which the ground rises back to the noise
  static void Register(TypeBuilder<TerrainHollow>& t);
};

struct TerrainRecipe {
  PROWL_RECORD(TerrainRecipe)
  Vec2 size{100.f, 100.f};                      // (m) along x and z
  int resolution = 32;                          // cells along each side, 1..512
  float height = 10.f;                          // (m) noise amplitude
  float baseHeight = 0.f;                       // (m)
  NoiseSettings noise{0.02f, 4, 0.5f, 2.f, 0};  // frequency in cycles per metre
  Vec2 flatCenter{0.f, 0.f};                    // (m, x and z) a level area, e.g. where the player starts
  float flatRadius = 0.f;                       // (m) 0: none; the ground eases back to the noise over another radius
  float flatHeight = 0.f;                       // (m) the level of the flat area
  std::vector<TerrainHollow> hollows;           // dug after the flat area
  std::vector<TerrainBand> bands;               // vertex colours by height, ascending; none: `color`
  Color color;

  // Height of the heightfield function at (x, z), before triangulation.
  float HeightAt(float x, float z) const;
  // Height of the triangulated surface at (x, z): where props and creatures stand.
  float SurfaceHeightAt(float x, float z) const;

  static void Register(TypeBuilder<TerrainRecipe>& t);
};

Mesh MakeBox(const Vec3& size, const Color& color = Color());
Mesh MakeEllipsoid(const Vec3& radii, int segments, int rings, float fromLatitude = -90.f, float toLatitude = 90.f,
                   const Color& color = Color());
Mesh MakeCapsule(float radius, float height, int segments, int rings, const Color& color = Color());
Mesh MakeCylinder(float radius, float height, int segments, const Color& color = Color());
Mesh MakeCone(float radius, float height, int segments, const Color& color = Color());
// False when the outline has fewer than 3 points or crosses itself.
bool MakeExtrusion(const std::vector<Vec2>& outline, float depth, const Color& color, Mesh& out, std::string& error);
Mesh MakeTerrain(const TerrainRecipe& recipe);
// A 1x1 square in the xz plane facing +y, centred (decals, blob shadows).
Mesh MakeGroundQuad();

// A mesh from a recipe object; null with a reason naming the field.
std::shared_ptr<Mesh> BuildMesh(const Json& recipe, std::string& error);

}  // namespace prowl
