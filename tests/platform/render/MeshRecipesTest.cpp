/*
 * Builds meshes from JSON recipes and checks the geometry that comes out: vertex and triangle
 * counts, bounds, winding, colours and error messages. The solid shapes run through one table,
 * each row going through BuildMesh and then the same checks on its arrays. Terrain is looked at
 * twice, as a mesh and through the height functions of a TerrainRecipe read from the same JSON, so
 * the two have to agree. No state passes from one test to the next.
 */
#include <gtest/gtest.h>

#include "platform/render/MeshRecipes.h"

namespace prowl {
namespace {

// One row of the table: a recipe, the exact counts it must give and the box it must fill. Exact
// counts mean that a change in how a shape splits its seams or caps shows up here.
struct ShapeCase {
  const char* recipe;
  size_t vertices;
  size_t triangles;
  Vec3 min, max;
};

void ExpectNear(const Vec3& a, const Vec3& b, const char* what) {
  EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
  EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
  EXPECT_NEAR(a.z, b.z, 1e-4f) << what;
}

TEST(MeshRecipes, CountsBoundsAndOutwardClockwiseFaces) {
  // The counts can be worked out by hand. A box has 6 faces of 4 vertices and 2 triangles: 24 and
  // 12. The sphere is a grid of 9 x 5 = 45 vertices, with 4 x 8 x 2 = 64 triangles less 8 at each
  // pole: 48. The extruded triangle has 2 caps of 3 vertices and 3 sides of 4: 18, and 2 + 6 = 8
  // triangles.
  const ShapeCase cases[] = {
      {R"({"shape": "box", "size": [2, 1, 4]})", 24, 12, {-1, -0.5f, -2}, {1, 0.5f, 2}},
      // Poles lose one triangle per segment in their band.
      {R"({"shape": "sphere", "radius": 1, "segments": 8, "rings": 4})", 45, 48, {-1, -1, -1}, {1, 1, 1}},
      {R"({"shape": "ellipsoid", "radii": [1, 2, 3], "segments": 8, "rings": 4})", 45, 48, {-1, -2, -3}, {1, 2, 3}},
      // The upper half of an ellipsoid gets a flat cap at the cut.
      {R"({"shape": "ellipsoid", "radii": [1, 1, 1], "segments": 8, "rings": 3, "fromLatitude": 0})",
       54,
       48,
       {-1, 0, -1},
       {1, 1, 1}},
      {R"({"shape": "capsule", "radius": 0.5, "height": 3, "segments": 8, "rings": 2})",
       54,
       64,
       {-0.5f, -1.5f, -0.5f},
       {0.5f, 1.5f, 0.5f}},
      {R"({"shape": "cylinder", "radius": 1, "height": 2, "segments": 8})", 54, 32, {-1, -1, -1}, {1, 1, 1}},
      {R"({"shape": "cone", "radius": 1, "height": 2, "segments": 8})", 36, 16, {-1, 0, -1}, {1, 2, 1}},
      {R"({"shape": "extrude", "points": [[0, 0], [2, 0], [1, 1]], "depth": 1})", 18, 8, {0, 0, -0.5f}, {2, 1, 0.5f}},
  };
  for (const ShapeCase& c : cases) {
    std::string error;
    auto mesh = BuildMesh(Json::parse(c.recipe), error);
    ASSERT_TRUE(mesh) << c.recipe << ": " << error;
    EXPECT_EQ(mesh->positions.size(), c.vertices) << c.recipe;
    EXPECT_EQ(mesh->TriangleCount(), c.triangles) << c.recipe;
    // The loop below looks up normals by position index, so a shorter array has to end the test
    // here.
    ASSERT_EQ(mesh->normals.size(), mesh->positions.size());
    ASSERT_EQ(mesh->colors.size(), mesh->positions.size());
    ASSERT_EQ(mesh->uvs.size(), mesh->positions.size());
    Vec3 min, max;
    mesh->Bounds(min, max);
    ExpectNear(min, c.min, c.recipe);
    ExpectNear(max, c.max, c.recipe);
    // Every shape here is convex: faces point away from the middle, and
    // cross(b - a, c - a) (clockwise seen from outside) agrees with the normals.
    const Vec3 middle = (min + max) * 0.5f;
    for (size_t i = 0; i < mesh->indices.size(); i += 3) {
      const Vec3& a = mesh->positions[mesh->indices[i]];
      const Vec3& b = mesh->positions[mesh->indices[i + 1]];
      const Vec3& d = mesh->positions[mesh->indices[i + 2]];
      // Left unnormalised, as only the sign of the dot products counts. A triangle without area
      // gives a zero vector and fails both checks.
      const Vec3 face = glm::cross(b - a, d - a);
      ASSERT_GT(glm::dot(face, (a + b + d) / 3.f - middle), 0.f) << c.recipe << " triangle " << i / 3;
      ASSERT_GT(glm::dot(face, mesh->normals[mesh->indices[i]]), 0.f) << c.recipe << " triangle " << i / 3;
    }
  }
}

TEST(MeshRecipes, AHollowDigsALevelFloorAndEasesBackToTheGroundWithoutRaisingIt) {
  TerrainRecipe terrain;
  terrain.height = 4.f;
  terrain.noise.frequency = 0.1f;
  TerrainRecipe dug = terrain;
  // Centre (50, 50), floor radius 5, floor height -6 and an easing ring 10 wide, so the hollow
  // ends 15 m out. The point at x = 70 is 20 m away and keeps its ground height.
  dug.hollows = {TerrainHollow{Vec2(50.f, 50.f), 5.f, -6.f, 10.f}};
  EXPECT_FLOAT_EQ(dug.HeightAt(50.f, 50.f), -6.f);
  EXPECT_FLOAT_EQ(dug.HeightAt(54.f, 52.f), -6.f);  // within the floor's radius
  for (float d = 5.f; d <= 15.f; d += 1.f) {        // the easing ring: between the floor and the ground
    const float h = dug.HeightAt(50.f + d, 50.f);
    EXPECT_GE(h, -6.f) << d;
    EXPECT_LE(h, terrain.HeightAt(50.f + d, 50.f) + 1e-4f) << d;
  }
  EXPECT_LT(dug.HeightAt(57.f, 50.f), dug.HeightAt(63.f, 50.f));
  EXPECT_FLOAT_EQ(dug.HeightAt(70.f, 50.f), terrain.HeightAt(70.f, 50.f));  // beyond it, untouched
}

TEST(MeshRecipes, TerrainFollowsItsHeightFunctionFlattensAndColoursByHeight) {
  const Json recipe = Json::parse(R"({"shape": "terrain", "size": [40, 20], "resolution": 8, "height": 10,
      "baseHeight": -2, "noise": {"frequency": 0.1, "octaves": 2, "seed": 3}, "flatCenter": [20, 10], "flatRadius": 4, "flatHeight": 1.5,
      "bands": [{"height": -100, "color": "#00ff00"}, {"height": 4, "color": "#ffffff"}]})");
  std::string error;
  auto mesh = BuildMesh(recipe, error);
  ASSERT_TRUE(mesh) << error;
  // Resolution 8 gives 8 x 8 cells: 9 x 9 = 81 vertices and 8 x 8 x 2 = 128 triangles.
  EXPECT_EQ(mesh->positions.size(), 81u);
  EXPECT_EQ(mesh->TriangleCount(), 128u);
  TerrainRecipe terrain;
  ReadContext context;
  Json fields = recipe;
  // The shape key picks the builder and is not part of the terrain record, so it is taken out
  // before the rest is read as fields.
  fields.erase("shape");
  ASSERT_TRUE(ReadFields(RecordTypeOf<TerrainRecipe>(), &terrain, fields, context)) << context.error;
  for (size_t i = 0; i < mesh->positions.size(); ++i) {
    const Vec3& p = mesh->positions[i];
    EXPECT_NEAR(p.y, terrain.HeightAt(p.x, p.z), 1e-4f);
    EXPECT_NEAR(terrain.SurfaceHeightAt(p.x, p.z), p.y, 1e-3f);
    EXPECT_GE(p.y, -2.f - 1e-4f);
    // The top of the range is the base height plus the height: -2 + 10 = 8.
    EXPECT_LE(p.y, 8.f + 1e-4f);
    EXPECT_GT(mesh->normals[i].y, 0.f);
    // A band starts at its own height, so a vertex at exactly 4 is already white. The band at -100
    // lies below the lowest ground and colours the rest green.
    EXPECT_EQ(mesh->colors[i], p.y >= 4.f ? Color(1, 1, 1, 1) : Color(0, 1, 0, 1));
  }
  // Level inside the flat radius.
  EXPECT_FLOAT_EQ(terrain.HeightAt(21.f, 11.f), 1.5f);
  EXPECT_FLOAT_EQ(terrain.SurfaceHeightAt(20.f, 10.f), 1.5f);
  // Between vertices the surface height lies on the triangle, between its corners' heights.
  const float mid = terrain.SurfaceHeightAt(7.5f, 3.75f);
  // Cells are 40 / 8 = 5 by 20 / 8 = 2.5, so (7.5, 3.75) is the middle of the cell from (5, 2.5)
  // to (10, 5).
  EXPECT_GE(mid, std::min({terrain.HeightAt(5, 2.5f), terrain.HeightAt(10, 2.5f), terrain.HeightAt(10, 5)}) - 1e-4f);
  EXPECT_LE(mid, std::max({terrain.HeightAt(5, 2.5f), terrain.HeightAt(10, 2.5f), terrain.HeightAt(10, 5)}) + 1e-4f);
}

TEST(MeshRecipes, ConcaveOutlinesTriangulateAndBadRecipesSayWhy) {
  std::string error;
  // An L shape: 6 corners, 4 triangles per cap.
  auto l = BuildMesh(
      Json::parse(R"({"shape": "extrude", "points": [[0,0],[2,0],[2,1],[1,1],[1,2],[0,2]], "depth": 1})"), error);
  ASSERT_TRUE(l) << error;
  // Two caps of 6 - 2 = 4 triangles, and 6 side walls of 2 triangles each.
  EXPECT_EQ(l->TriangleCount(), 4u + 4u + 12u);
  double capArea = 0.0;
  for (size_t i = 0; i < l->indices.size(); i += 3) {
    const Vec3& a = l->positions[l->indices[i]];
    // Keeps the cap facing +z; the side walls and the opposite cap have a normal z of 0 or less.
    if (l->normals[l->indices[i]].z < 0.5f) continue;
    const Vec3 face = glm::cross(l->positions[l->indices[i + 1]] - a, l->positions[l->indices[i + 2]] - a);
    capArea += glm::length(face) * 0.5;
  }
  // The L is a 2 x 1 bar with a 1 x 1 square on it: area 3. A triangle laid across the notch would
  // make the sum larger.
  EXPECT_NEAR(capArea, 3.0, 1e-4) << "the cap covers the L exactly once";

  const std::pair<const char*, const char*> cases[] = {
      {R"({"size": [1, 1, 1]})", "needs \"shape\""},
      {R"({"shape": "torus"})", "unknown mesh shape \"torus\""},
      {R"({"shape": "box", "size": [1, 1]})", "/size"},
      {R"({"shape": "sphere", "radius": 1, "colour": "#fff"})", "unknown field \"colour\""},
      {R"({"shape": "extrude", "points": [[0, 0], [1, 0]]})", "at least 3 points"},
      {R"({"shape": "extrude", "points": [[0, 0], [1, 1], [1, 0], [0, 1]]})", "crosses itself"},
      {R"({"shape": "terrain", "resolution": 0})", "resolution of 1..512"},
  };
  for (const auto& [recipe, reason] : cases) {
    EXPECT_FALSE(BuildMesh(Json::parse(recipe), error)) << recipe;
    // The reasons differ from row to row, so a message left over from the row before does not
    // pass.
    EXPECT_NE(error.find(reason), std::string::npos) << recipe << " -> " << error;
  }
}

}  // namespace
}  // namespace prowl
