/*
 * Turns a JSON recipe into a triangle mesh. BuildMesh picks a builder from kShapes by the recipe's
 * shape name, ReadShape fills a typed record from the other fields, and the record's values go to
 * one of the Make functions. These append geometry through MeshBuilder, which settles the winding
 * from the normals; the round shapes first describe a profile that Lathe turns about the y axis.
 * SurfaceHeightAt repeats the grid and the diagonal of MakeTerrain, so the two must change
 * together. A recipe that fails gives null and a reason in `error`.
 */
#include "platform/render/MeshRecipes.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/AssetRegistry.h"

namespace prowl {

void TerrainBand::Register(TypeBuilder<TerrainBand>& t) {
  t.Field("height", &TerrainBand::height).Field("color", &TerrainBand::color);
}

void TerrainHollow::Register(TypeBuilder<TerrainHollow>& t) {
  t.Field("center", &TerrainHollow::center)
      .Field("radius", &TerrainHollow::radius)
      .Field("floor", &TerrainHollow::floor)
      .Field("ease", &TerrainHollow::ease);
}

// The quoted names are the keys a terrain recipe uses, so renaming one cuts off existing recipes
// from that value.
void TerrainRecipe::Register(TypeBuilder<TerrainRecipe>& t) {
  t.Field("size", &TerrainRecipe::size)
      .Field("resolution", &TerrainRecipe::resolution)
      .Field("height", &TerrainRecipe::height)
      .Field("baseHeight", &TerrainRecipe::baseHeight)
      .Field("noise", &TerrainRecipe::noise)
      .Field("flatCenter", &TerrainRecipe::flatCenter)
      .Field("flatRadius", &TerrainRecipe::flatRadius)
      .Field("flatHeight", &TerrainRecipe::flatHeight)
      .Field("hollows", &TerrainRecipe::hollows)
      .Field("bands", &TerrainRecipe::bands)
      .Field("color", &TerrainRecipe::color);
}

namespace {

constexpr float kPi = 3.14159265358979f;

// Appends geometry; every triangle is wound so that cross(b - a, c - a)
// points along its vertices' normals (clockwise seen from that side).
class MeshBuilder {
 public:
  // Holds the mesh by reference, so the mesh must outlive the builder. The one colour goes to
  // every vertex added here.
  explicit MeshBuilder(Mesh& mesh, const Color& color) : mesh_(mesh), color_(color) {}

  // Grows the four vertex arrays together, so that one index fits them all, and returns that index
  // for Triangle and Quad.
  uint32_t Vertex(const Vec3& position, const Vec3& normal, const Vec2& uv) {
    mesh_.positions.push_back(position);
    mesh_.normals.push_back(normal);
    mesh_.uvs.push_back(uv);
    mesh_.colors.push_back(color_);
    return static_cast<uint32_t>(mesh_.positions.size() - 1);
  }

  // Skips degenerate triangles (zero area, e.g. at a pole).
  void Triangle(uint32_t a, uint32_t b, uint32_t c) {
    const Vec3& pa = mesh_.positions[a];
    const Vec3 face = glm::cross(mesh_.positions[b] - pa, mesh_.positions[c] - pa);
    // The cross product is twice the area long, so the squared limit of 1e-14 drops triangles
    // under about 5e-8 square metres. Their vertices stay in the mesh.
    if (glm::dot(face, face) < 1e-14f) return;
    const Vec3 facing = mesh_.normals[a] + mesh_.normals[b] + mesh_.normals[c];
    // Swapping two corners reverses the winding, so callers may pass corners in either order as
    // long as the normals are right.
    if (glm::dot(face, facing) < 0.f) std::swap(b, c);
    mesh_.indices.insert(mesh_.indices.end(), {a, b, c});
  }

  // Corners go round the edge in order and the split runs from a to c. Where two neighbouring
  // corners coincide, as at a pole, one triangle is dropped and the other still fills the gap.
  void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    Triangle(a, b, c);
    Triangle(a, c, d);
  }

 private:
  Mesh& mesh_;
  Color color_;
};

// One point of a lathe profile: radius and height, with the outward normal
// in the (radius, height) plane and the texture v coordinate.
struct ProfilePoint {
  float radius;
  float y;
  float normalRadius;
  float normalY;
  float v;
};

// Revolves strips of profile points about the y axis. Points of one strip
// are joined; separate strips meet at hard edges. `stretch` scales x and z
// (ellipsoids), with normals corrected for it.
void Lathe(MeshBuilder& builder, const std::vector<std::vector<ProfilePoint>>& strips, int segments,
           const Vec3& stretch = Vec3(1.f)) {
  // Fewer than 3 segments enclose no volume; the upper limit bounds the vertex count whatever the
  // recipe asks for.
  segments = std::clamp(segments, 3, 128);
  for (const auto& strip : strips) {
    // Starts empty for each strip, so the first ring joins nothing and no faces link one strip to
    // the next.
    std::vector<uint32_t> previous;
    for (const ProfilePoint& point : strip) {
      std::vector<uint32_t> ring;
      // Runs up to j == segments, so the first and last vertices share a place but have u = 0 and
      // u = 1. A single shared vertex would squeeze the whole texture backwards into the last
      // face. 10 segments give 11 vertices per ring.
      for (int j = 0; j <= segments; ++j) {
        const float angle = 2.f * kPi * static_cast<float>(j) / static_cast<float>(segments);
        const float c = std::cos(angle), s = std::sin(angle);
        const Vec3 position(point.radius * c * stretch.x, point.y * stretch.y, point.radius * s * stretch.z);
        // Normals divide by the stretch where positions multiply by it, which keeps them at right
        // angles to the surface. With x stretched by 2, the normal (0.71, 0.71) in x and y becomes
        // about (0.45, 0.89).
        const Vec3 normal = SafeNormalize(
            Vec3(point.normalRadius * c / stretch.x, point.normalY / stretch.y, point.normalRadius * s / stretch.z));
        ring.push_back(builder.Vertex(position, normal, {static_cast<float>(j) / segments, point.v}));
      }
      if (!previous.empty()) {
        for (int j = 0; j < segments; ++j) builder.Quad(previous[j], ring[j], ring[j + 1], previous[j + 1]);
      }
      previous = std::move(ring);
    }
  }
}

// Samples a circular arc at rings + 1 points, evenly spaced in degrees of latitude, with -90 at
// the bottom and 90 at the top. Cosine and sine give both the point and its outward normal. From
// -90 to 0 in 3 rings, the latitudes are -90, -60, -30 and 0.
std::vector<ProfilePoint> Arc(float fromLatitude, float toLatitude, int rings, float radius, float yOffset, float vFrom,
                              float vTo) {
  std::vector<ProfilePoint> arc;
  rings = std::max(rings, 1);
  for (int i = 0; i <= rings; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(rings);
    const float degrees = fromLatitude + (toLatitude - fromLatitude) * t;
    const float latitude = glm::radians(degrees);
    // Exactly zero radius at the poles, so their triangles are recognised as degenerate.
    const float c = std::abs(degrees) >= 90.f ? 0.f : std::cos(latitude);
    const float s = std::sin(latitude);
    arc.push_back({radius * c, yOffset + radius * s, c, s, vFrom + (vTo - vFrom) * t});
  }
  return arc;
}

// A flat disc strip at height y facing up (+1) or down (-1).
std::vector<ProfilePoint> Cap(float radius, float y, float facing) {
  // The centre has radius 0, so its ring collapses to one place and each of Lathe's quads leaves a
  // single slice of the disc.
  if (facing < 0.f) return {{0.f, y, 0.f, -1.f, 0.f}, {radius, y, 0.f, -1.f, 0.f}};
  return {{radius, y, 0.f, 1.f, 1.f}, {0.f, y, 0.f, 1.f, 1.f}};
}

// Shoelace sum: positive for a counter-clockwise outline with x right and y up, negative for a
// clockwise one. The triangle (0, 0), (1, 0), (0.5, 1) gives 0.5.
float SignedArea(const std::vector<Vec2>& outline) {
  float area = 0.f;
  for (size_t i = 0; i < outline.size(); ++i) {
    const Vec2& a = outline[i];
    const Vec2& b = outline[(i + 1) % outline.size()];
    area += a.x * b.y - b.x * a.y;
  }
  return area * 0.5f;
}

// Twice the signed area of the triangle a, b, c: positive when c lies left of the line from a to
// b, zero when all three are in line.
float Cross2(const Vec2& a, const Vec2& b, const Vec2& c) {
  return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// Expects a, b, c counter-clockwise. A point on an edge counts as inside, which stops Triangulate
// from cutting an ear that touches another corner.
bool InsideTriangle(const Vec2& p, const Vec2& a, const Vec2& b, const Vec2& c) {
  return Cross2(a, b, p) >= 0.f && Cross2(b, c, p) >= 0.f && Cross2(c, a, p) >= 0.f;
}

// True when each segment's ends lie strictly on opposite sides of the other. A zero means touching
// or in line, and does not count as crossing.
bool SegmentsCross(const Vec2& a, const Vec2& b, const Vec2& c, const Vec2& d) {
  const float d1 = Cross2(c, d, a), d2 = Cross2(c, d, b), d3 = Cross2(a, b, c), d4 = Cross2(a, b, d);
  return ((d1 > 0.f) != (d2 > 0.f)) && ((d3 > 0.f) != (d4 > 0.f)) && d1 != 0.f && d2 != 0.f && d3 != 0.f && d4 != 0.f;
}

// Ear clipping of a simple counter-clockwise polygon; triangles as index triples.
std::vector<uint32_t> Triangulate(const std::vector<Vec2>& outline) {
  // Outline indices in order round the polygon still to be cut. Clipping an ear erases its middle
  // corner, which leaves a polygon with one point fewer.
  std::vector<uint32_t> remaining(outline.size());
  for (uint32_t i = 0; i < remaining.size(); ++i) remaining[i] = i;
  std::vector<uint32_t> triangles;
  size_t guard = 0;
  while (remaining.size() > 3 && guard++ < outline.size() * outline.size()) {
    bool clipped = false;
    for (size_t i = 0; i < remaining.size(); ++i) {
      const uint32_t ia = remaining[(i + remaining.size() - 1) % remaining.size()];
      const uint32_t ib = remaining[i];
      const uint32_t ic = remaining[(i + 1) % remaining.size()];
      const Vec2 &a = outline[ia], &b = outline[ib], &c = outline[ic];
      // Corners in line with their neighbours give zero and are passed over too, since their ear
      // would have no area.
      if (Cross2(a, b, c) <= 0.f) continue;  // reflex corner
      bool empty = true;
      for (uint32_t other : remaining) {
        if (other != ia && other != ib && other != ic && InsideTriangle(outline[other], a, b, c)) {
          empty = false;
          break;
        }
      }
      if (!empty) continue;
      triangles.insert(triangles.end(), {ia, ib, ic});
      remaining.erase(remaining.begin() + static_cast<std::ptrdiff_t>(i));
      clipped = true;
      break;
    }
    // With no ear left the list stays short, which MakeExtrusion notices from its length.
    if (!clipped) break;
  }
  if (remaining.size() == 3) triangles.insert(triangles.end(), {remaining[0], remaining[1], remaining[2]});
  return triangles;
}

// The last band at or below the height wins, so the bands must be in ascending order. With bands
// at 0 and 8, a height of 5 takes the first and 9 the second; -2 lies below both and also takes
// the first.
Color BandColor(const TerrainRecipe& recipe, float height) {
  Color color = recipe.bands.empty() ? recipe.color : recipe.bands.front().color;
  for (const TerrainBand& band : recipe.bands) {
    if (height >= band.height) color = band.color;
  }
  return color;
}

}  // namespace

// Each face gets its own four vertices, 24 in all, because a corner shared between faces could not
// hold a separate normal for each.
Mesh MakeBox(const Vec3& size, const Color& color) {
  Mesh mesh;
  MeshBuilder builder(mesh, color);
  const Vec3 half = size * 0.5f;
  for (int axis = 0; axis < 3; ++axis) {
    for (float sign : {-1.f, 1.f}) {
      Vec3 normal(0.f);
      normal[axis] = sign;
      // The two axes that span the face: for axis 1 (y) they are 2 (z) and 0 (x). The corner order
      // is the same for both signs, as Triangle turns the winding where needed.
      const int ua = (axis + 1) % 3, va = (axis + 2) % 3;
      uint32_t corner[4];
      const float us[4] = {-1.f, 1.f, 1.f, -1.f};
      const float vs[4] = {-1.f, -1.f, 1.f, 1.f};
      for (int k = 0; k < 4; ++k) {
        Vec3 p = normal * half;
        p[ua] = us[k] * half[ua];
        p[va] = vs[k] * half[va];
        corner[k] = builder.Vertex(p, normal, {(us[k] + 1.f) * 0.5f, (vs[k] + 1.f) * 0.5f});
      }
      builder.Quad(corner[0], corner[1], corner[2], corner[3]);
    }
  }
  return mesh;
}

// Builds the profile of a unit sphere and lets Lathe stretch it by `radii`, so cuts and caps scale
// along. Latitudes 0 to 90 make a dome: a downward cap of radius 1 at y = 0, then the arc, with no
// top cap because it ends at the pole.
Mesh MakeEllipsoid(const Vec3& radii, int segments, int rings, float fromLatitude, float toLatitude,
                   const Color& color) {
  Mesh mesh;
  MeshBuilder builder(mesh, color);
  fromLatitude = std::clamp(fromLatitude, -90.f, 90.f);
  // The lower bound is the latitude clamped above, so a reversed range shrinks to nothing instead
  // of turning inside out.
  toLatitude = std::clamp(toLatitude, fromLatitude, 90.f);
  std::vector<std::vector<ProfilePoint>> strips;
  const float bottomRadius = std::cos(glm::radians(fromLatitude));
  const float topRadius = std::cos(glm::radians(toLatitude));
  if (fromLatitude > -90.f) strips.push_back(Cap(bottomRadius, std::sin(glm::radians(fromLatitude)), -1.f));
  strips.push_back(Arc(fromLatitude, toLatitude, std::clamp(rings, 2, 64), 1.f, 0.f, 0.f, 1.f));
  if (toLatitude < 90.f) strips.push_back(Cap(topRadius, std::sin(glm::radians(toLatitude)), 1.f));
  Lathe(builder, strips, segments, radii);
  return mesh;
}

// `height` includes both round ends: radius 0.5 and height 2 leave arc centres at y = -0.5 and
// 0.5, with tips at -1 and 1. A height under twice the radius gives a full sphere, taller than
// asked.
Mesh MakeCapsule(float radius, float height, int segments, int rings, const Color& color) {
  Mesh mesh;
  MeshBuilder builder(mesh, color);
  radius = std::max(radius, 0.f);
  const float straight = std::max(height * 0.5f - radius, 0.f);
  rings = std::clamp(rings, 1, 32);
  std::vector<ProfilePoint> profile = Arc(-90.f, 0.f, rings, radius, -straight, 0.f, 0.4f);
  std::vector<ProfilePoint> top = Arc(0.f, 90.f, rings, radius, straight, 0.6f, 1.f);
  // One strip holds both arcs, so Lathe joins their equator rings into the straight side. Both
  // rings have horizontal normals, which keeps the shading continuous. Without a straight part
  // this band has no area and is dropped.
  profile.insert(profile.end(), top.begin(), top.end());
  Lathe(builder, {profile}, segments);
  return mesh;
}

// Caps and side are separate strips, so the rim vertices are repeated with different normals and
// the edge stays sharp.
Mesh MakeCylinder(float radius, float height, int segments, const Color& color) {
  Mesh mesh;
  MeshBuilder builder(mesh, color);
  const float half = height * 0.5f;
  Lathe(builder,
        {Cap(radius, -half, -1.f),
         {{radius, -half, 1.f, 0.f, 0.f}, {radius, half, 1.f, 0.f, 1.f}},
         Cap(radius, half, 1.f)},
        segments);
  return mesh;
}

Mesh MakeCone(float radius, float height, int segments, const Color& color) {
  Mesh mesh;
  MeshBuilder builder(mesh, color);
  // The side runs along (-radius, height), and (height, radius) is at right angles to it. Radius
  // 0.5 and height 1 give about (0.89, 0.45).
  const Vec2 slope = glm::normalize(Vec2(height, radius));
  Lathe(builder, {Cap(radius, 0.f, -1.f), {{radius, 0.f, slope.x, slope.y, 0.f}, {0.f, height, slope.x, slope.y, 1.f}}},
        segments);
  return mesh;
}

// Checks the outline, triangulates it, then adds two caps and one wall per edge. `out` is written
// only on success, so a failed call leaves it as it was.
bool MakeExtrusion(const std::vector<Vec2>& outline, float depth, const Color& color, Mesh& out, std::string& error) {
  if (outline.size() < 3) {
    error = "an extruded outline needs at least 3 points";
    return false;
  }
  for (size_t i = 0; i < outline.size(); ++i) {
    // Takes each pair of edges once. Starting at i + 2 skips the following edge, and the test
    // below skips the first edge with the last, because such pairs share a corner.
    for (size_t j = i + 2; j < outline.size(); ++j) {
      if (i == 0 && j == outline.size() - 1) continue;
      if (SegmentsCross(outline[i], outline[i + 1], outline[j], outline[(j + 1) % outline.size()])) {
        error = "the extruded outline crosses itself";
        return false;
      }
    }
  }
  std::vector<Vec2> ccw = outline;
  // Triangulate and the wall normals rely on counter-clockwise order, while the outline may be
  // given either way round.
  if (SignedArea(ccw) < 0.f) std::reverse(ccw.begin(), ccw.end());
  const std::vector<uint32_t> caps = Triangulate(ccw);
  // A polygon of n points needs n - 2 triangles: 5 points make 9 indices. Any other count means
  // the clipping got stuck.
  if (caps.size() != (ccw.size() - 2) * 3) {
    error = "the extruded outline cannot be triangulated (repeated or collinear points?)";
    return false;
  }
  Mesh mesh;
  MeshBuilder builder(mesh, color);
  const float half = depth * 0.5f;
  Vec2 low = ccw.front(), high = ccw.front();
  for (const Vec2& p : ccw) {
    low = glm::min(low, p);
    high = glm::max(high, p);
  }
  // The tiny minimum keeps the division for the uvs finite when the outline has no extent along an
  // axis.
  const Vec2 span = glm::max(high - low, Vec2(1e-6f));
  // Both caps use the same index list, offset to their own vertices; Triangle winds each to match
  // its normal.
  for (float side : {-1.f, 1.f}) {
    const uint32_t first = static_cast<uint32_t>(mesh.positions.size());
    for (const Vec2& p : ccw) builder.Vertex({p.x, p.y, side * half}, {0.f, 0.f, side}, (p - low) / span);
    for (size_t i = 0; i < caps.size(); i += 3)
      builder.Triangle(first + caps[i], first + caps[i + 1], first + caps[i + 2]);
  }
  float along = 0.f;
  for (size_t i = 0; i < ccw.size(); ++i) {
    const Vec2& a = ccw[i];
    const Vec2& b = ccw[(i + 1) % ccw.size()];
    const Vec2 edge = b - a;
    // A quarter turn clockwise points outward on a counter-clockwise outline: the bottom edge (1,
    // 0) gives (0, -1).
    const Vec3 normal = SafeNormalize(Vec3(edge.y, -edge.x, 0.f));
    // u is the distance walked round the outline in metres, so the texture is not stretched on
    // long edges.
    const float next = along + glm::length(edge);
    const uint32_t a0 = builder.Vertex({a.x, a.y, -half}, normal, {along, 0.f});
    const uint32_t b0 = builder.Vertex({b.x, b.y, -half}, normal, {next, 0.f});
    const uint32_t b1 = builder.Vertex({b.x, b.y, half}, normal, {next, 1.f});
    const uint32_t a1 = builder.Vertex({a.x, a.y, half}, normal, {along, 1.f});
    builder.Quad(a0, b0, b1, a1);
    along = next;
  }
  out = std::move(mesh);
  return true;
}

// Starts from the noise, levels the flat area, then digs the hollows, so a hollow can cut into the
// flat area.
float TerrainRecipe::HeightAt(float x, float z) const {
  float h = baseHeight + height * FractalNoise(x, z, noise);
  if (flatRadius > 0.f) {
    const float distance = glm::length(Vec2(x, z) - flatCenter);
    const float level = flatHeight;
    // Level inside the radius, blending back to the noise over another radius.
    const float t = std::clamp((distance - flatRadius) / flatRadius, 0.f, 1.f);
    // Smoothstep, with zero slope at both ends so no crease shows. With flatRadius 15 the ground
    // is level up to 15 m, half blended at 22.5 m and back to the noise from 30 m.
    const float blend = t * t * (3.f - 2.f * t);
    h = level + (h - level) * blend;
  }
  for (const TerrainHollow& hollow : hollows) {
    const float distance = glm::length(Vec2(x, z) - hollow.center);
    const float t = std::clamp((distance - hollow.radius) / std::max(hollow.ease, 0.01f), 0.f, 1.f);
    const float blend = t * t * (3.f - 2.f * t);
    // Taking the minimum means a hollow never raises ground already below its floor. With radius
    // 5, ease 10 and floor -3, ground at 1 drops to -1 at 10 m from the centre.
    h = std::min(h, hollow.floor + (h - hollow.floor) * blend);
  }
  return h;
}

// Finds the cell under the point and interpolates on the matching triangle, because HeightAt can
// differ from the drawn surface between vertices. Points outside the terrain take the height at
// the nearest border.
float TerrainRecipe::SurfaceHeightAt(float x, float z) const {
  const int cells = std::clamp(resolution, 1, 512);
  const float cellX = size.x / cells, cellZ = size.y / cells;
  const float gx = std::clamp(x / cellX, 0.f, static_cast<float>(cells));
  const float gz = std::clamp(z / cellZ, 0.f, static_cast<float>(cells));
  // On the far border gx equals `cells`, so the last cell is used with a fraction of 1.
  const int ix = std::min(static_cast<int>(gx), cells - 1);
  const int iz = std::min(static_cast<int>(gz), cells - 1);
  const float fx = gx - ix, fz = gz - iz;
  const float h00 = HeightAt(ix * cellX, iz * cellZ);
  const float h10 = HeightAt((ix + 1) * cellX, iz * cellZ);
  const float h01 = HeightAt(ix * cellX, (iz + 1) * cellZ);
  const float h11 = HeightAt((ix + 1) * cellX, (iz + 1) * cellZ);
  // Cells split along the diagonal from (0, 0) to (1, 1), as MakeTerrain builds them.
  if (fx >= fz) return h00 + (h10 - h00) * fx + (h11 - h10) * fz;
  return h00 + (h01 - h00) * fz + (h11 - h01) * fx;
}

// Lays out (cells + 1) squared vertices row by row along x, then two triangles per cell.
// Resolution 64 makes 4225 vertices and calls HeightAt five times for each.
Mesh MakeTerrain(const TerrainRecipe& recipe) {
  Mesh mesh;
  MeshBuilder builder(mesh, recipe.color);
  const int cells = std::clamp(recipe.resolution, 1, 512);
  const float cellX = recipe.size.x / cells, cellZ = recipe.size.y / cells;
  for (int iz = 0; iz <= cells; ++iz) {
    for (int ix = 0; ix <= cells; ++ix) {
      const float x = ix * cellX, z = iz * cellZ;
      const float h = recipe.HeightAt(x, z);
      // Height change over one cell width, centred on the vertex; divided by the width it is the
      // slope that tilts the normal. At the borders the samples reach half a cell outside the
      // terrain.
      const float dx = recipe.HeightAt(x + cellX * 0.5f, z) - recipe.HeightAt(x - cellX * 0.5f, z);
      const float dz = recipe.HeightAt(x, z + cellZ * 0.5f) - recipe.HeightAt(x, z - cellZ * 0.5f);
      builder.Vertex({x, h, z}, SafeNormalize(Vec3(-dx / cellX, 1.f, -dz / cellZ)),
                     {static_cast<float>(ix) / cells, static_cast<float>(iz) / cells});
      // Replaces the plain recipe colour that the builder has just added for this vertex.
      mesh.colors.back() = BandColor(recipe, h);
    }
  }
  const uint32_t row = static_cast<uint32_t>(cells + 1);
  for (uint32_t iz = 0; iz < static_cast<uint32_t>(cells); ++iz) {
    for (uint32_t ix = 0; ix < static_cast<uint32_t>(cells); ++ix) {
      const uint32_t i00 = iz * row + ix, i10 = i00 + 1, i01 = i00 + row, i11 = i01 + 1;
      // Both triangles share the diagonal i00 to i11. SurfaceHeightAt assumes this split, so
      // changing it here alone would leave props floating or sunk.
      builder.Triangle(i00, i10, i11);
      builder.Triangle(i00, i11, i01);
    }
  }
  return mesh;
}

Mesh MakeGroundQuad() {
  Mesh mesh;
  MeshBuilder builder(mesh, Color());
  const Vec3 up = axis::kUp;
  const uint32_t a = builder.Vertex({-0.5f, 0.f, -0.5f}, up, {0.f, 0.f});
  const uint32_t b = builder.Vertex({0.5f, 0.f, -0.5f}, up, {1.f, 0.f});
  const uint32_t c = builder.Vertex({0.5f, 0.f, 0.5f}, up, {1.f, 1.f});
  const uint32_t d = builder.Vertex({-0.5f, 0.f, 0.5f}, up, {0.f, 1.f});
  builder.Quad(a, b, c, d);
  return mesh;
}

namespace {

// Base of the simple shape records. RegisterCommon is a template so that each derived record can
// list the shared field in its own type description.
struct ShapeCommon {
  Color color;
  template <class T>
  static void RegisterCommon(TypeBuilder<T>& t) {
    t.Field("color", &ShapeCommon::color);
  }
};

struct BoxShape : ShapeCommon {
  PROWL_RECORD(BoxShape)
  Vec3 size{1.f};
  static void Register(TypeBuilder<BoxShape>& t) {
    RegisterCommon(t);
    t.Field("size", &BoxShape::size);
  }
  Mesh Build() const { return MakeBox(size, color); }
};

struct SphereShape : ShapeCommon {
  PROWL_RECORD(SphereShape)
  float radius = 0.5f;
  int segments = 10;
  int rings = 6;
  static void Register(TypeBuilder<SphereShape>& t) {
    RegisterCommon(t);
    t.Field("radius", &SphereShape::radius)
        .Field("segments", &SphereShape::segments)
        .Field("rings", &SphereShape::rings);
  }
  Mesh Build() const { return MakeEllipsoid(Vec3(radius), segments, rings, -90.f, 90.f, color); }
};

struct EllipsoidShape : ShapeCommon {
  PROWL_RECORD(EllipsoidShape)
  Vec3 radii{0.5f};
  int segments = 10;
  int rings = 6;
  float fromLatitude = -90.f;  // (degrees) -90 is the bottom pole
  float toLatitude = 90.f;
  static void Register(TypeBuilder<EllipsoidShape>& t) {
    RegisterCommon(t);
    t.Field("radii", &EllipsoidShape::radii)
        .Field("segments", &EllipsoidShape::segments)
        .Field("rings", &EllipsoidShape::rings)
        .Field("fromLatitude", &EllipsoidShape::fromLatitude)
        .Field("toLatitude", &EllipsoidShape::toLatitude);
  }
  Mesh Build() const { return MakeEllipsoid(radii, segments, rings, fromLatitude, toLatitude, color); }
};

struct CapsuleShape : ShapeCommon {
  PROWL_RECORD(CapsuleShape)
  float radius = 0.5f;
  float height = 2.f;  // (m) end to end
  int segments = 10;
  int rings = 3;  // per end
  static void Register(TypeBuilder<CapsuleShape>& t) {
    RegisterCommon(t);
    t.Field("radius", &CapsuleShape::radius)
        .Field("height", &CapsuleShape::height)
        .Field("segments", &CapsuleShape::segments)
        .Field("rings", &CapsuleShape::rings);
  }
  Mesh Build() const { return MakeCapsule(radius, height, segments, rings, color); }
};

struct CylinderShape : ShapeCommon {
  PROWL_RECORD(CylinderShape)
  float radius = 0.5f;
  float height = 2.f;
  int segments = 10;
  static void Register(TypeBuilder<CylinderShape>& t) {
    RegisterCommon(t);
    t.Field("radius", &CylinderShape::radius)
        .Field("height", &CylinderShape::height)
        .Field("segments", &CylinderShape::segments);
  }
  Mesh Build() const { return MakeCylinder(radius, height, segments, color); }
};

struct ConeShape : ShapeCommon {
  PROWL_RECORD(ConeShape)
  float radius = 0.5f;
  float height = 1.f;
  int segments = 10;
  static void Register(TypeBuilder<ConeShape>& t) {
    RegisterCommon(t);
    t.Field("radius", &ConeShape::radius).Field("height", &ConeShape::height).Field("segments", &ConeShape::segments);
  }
  Mesh Build() const { return MakeCone(radius, height, segments, color); }
};

// Has no Build, unlike the other shape records, because an outline can be refused; BuildExtrusion
// passes that reason on.
struct ExtrudeShape : ShapeCommon {
  PROWL_RECORD(ExtrudeShape)
  std::vector<Vec2> points;
  float depth = 0.2f;
  static void Register(TypeBuilder<ExtrudeShape>& t) {
    RegisterCommon(t);
    t.Field("points", &ExtrudeShape::points).Field("depth", &ExtrudeShape::depth);
  }
};

// Works on a copy without "shape", which selects the builder and is not a field of any record. A
// failure puts the pointer to the offending field, if there is one, before the reason.
template <class Shape>
bool ReadShape(Shape& shape, const Json& recipe, std::string& error) {
  Json fields = recipe;
  fields.erase("shape");
  ReadContext context;
  if (ReadFields(RecordTypeOf<Shape>(), &shape, fields, context)) return true;
  error = (context.errorPointer.empty() ? "" : context.errorPointer + ": ") + context.error;
  return false;
}

template <class Shape>
std::shared_ptr<Mesh> BuildShape(const Json& recipe, std::string& error) {
  Shape shape;
  if (!ReadShape(shape, recipe, error)) return nullptr;
  return std::make_shared<Mesh>(shape.Build());
}

std::shared_ptr<Mesh> BuildExtrusion(const Json& recipe, std::string& error) {
  ExtrudeShape shape;
  if (!ReadShape(shape, recipe, error)) return nullptr;
  auto mesh = std::make_shared<Mesh>();
  if (!MakeExtrusion(shape.points, shape.depth, shape.color, *mesh, error)) return nullptr;
  return mesh;
}

std::shared_ptr<Mesh> BuildTerrain(const Json& recipe, std::string& error) {
  TerrainRecipe terrain;
  if (!ReadShape(terrain, recipe, error)) return nullptr;
  // Written as !(x > 0) so that NaN is refused too. MakeTerrain would quietly clamp the
  // resolution, while a recipe gets an error.
  if (terrain.resolution < 1 || terrain.resolution > 512 || !(terrain.size.x > 0.f) || !(terrain.size.y > 0.f)) {
    error = "a terrain needs a positive size and a resolution of 1..512";
    return nullptr;
  }
  return std::make_shared<Mesh>(MakeTerrain(terrain));
}

struct ShapeEntry {
  const char* name;
  std::shared_ptr<Mesh> (*build)(const Json&, std::string&);
};

// A new shape needs an entry here and its name in both messages of BuildMesh, which list the names
// by hand.
constexpr ShapeEntry kShapes[] = {
    {"box", BuildShape<BoxShape>},
    {"sphere", BuildShape<SphereShape>},
    {"ellipsoid", BuildShape<EllipsoidShape>},
    {"capsule", BuildShape<CapsuleShape>},
    {"cylinder", BuildShape<CylinderShape>},
    {"cone", BuildShape<ConeShape>},
    {"extrude", BuildExtrusion},
    {"terrain", BuildTerrain},
};

// Initialising this constant registers the mesh kind at program start; the value itself is not
// needed.
[[maybe_unused]] const bool kMeshKind = AssetRegistry::RegisterKind(
    Mesh::kKind, "meshes", [](const AssetSource& source, std::string& error) -> std::shared_ptr<Asset> {
      return BuildMesh(source.definition, error);
    });

}  // namespace

std::shared_ptr<Mesh> BuildMesh(const Json& recipe, std::string& error) {
  // Tested in this order because only an object can be asked for a key, and only a string can be
  // read as the name below.
  if (!recipe.is_object() || !recipe.contains("shape") || !recipe["shape"].is_string()) {
    error = "a mesh recipe needs \"shape\": box, sphere, ellipsoid, capsule, cylinder, cone, extrude or terrain";
    return nullptr;
  }
  const std::string shape = recipe["shape"].get<std::string>();
  for (const ShapeEntry& entry : kShapes) {
    if (shape == entry.name) return entry.build(recipe, error);
  }
  error = "unknown mesh shape \"" + shape + "\" (box, sphere, ellipsoid, capsule, cylinder, cone, extrude, terrain)";
  return nullptr;
}

}  // namespace prowl
