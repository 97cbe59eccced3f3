/*
 * Checks textures built from JSON recipes, decoded from picture bytes and loaded through the asset
 * registry. Recipe tests parse a definition, build the texture and read single channels back
 * through one pixel helper, comparing exact values where the recipe fixes them and ranges where a
 * seed scatters them. Failures must return no texture and leave a reason in the error string. One
 * test leaves textures aside and holds the grid form of the noise to the point form, value for
 * value.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/render/Noise.h"
#include "platform/render/TextureRecipes.h"
#include "platform/scene/AssetRegistry.h"
#include "support/TempFolder.h"

namespace prowl {
namespace {

// One recipe with a single pixel to look at. The expected value has four channels, so alpha is
// checked even when the recipe leaves it out.
struct PixelCase {
  const char* recipe;
  int x, y;
  uint8_t rgba[4];
};

// Pixels are stored row by row from the top, four bytes each. In a texture 2 wide, channel 2 of
// pixel (1, 1) is byte (1 * 2 + 1) * 4 + 2 = 14. Nothing is range checked here, so callers must
// stay inside the picture. The cast makes the index arithmetic run in size_t rather than int.
uint8_t Channel(const Texture& texture, int x, int y, int c) {
  return texture.Pixels()[(static_cast<size_t>(y) * texture.Width() + x) * 4 + c];
}

TEST(TextureRecipes, PixelValuesOfEveryRecipe) {
  // Expected bytes are rounded from the 0 to 1 range: the middle of three gradient rows lies at
  // 0.5, and 127.5 becomes 128, as does an alpha of 0.5. A gradient reaches both end colours
  // exactly, in its first and last row or column. Colours given without alpha come out opaque.
  const PixelCase cases[] = {
      {R"({"recipe": "solid", "color": "#ff8000", "width": 2, "height": 2})", 1, 1, {255, 128, 0, 255}},
      // Vertical gradients run from the top row to the bottom row.
      {R"({"recipe": "gradient", "from": [0, 0, 0], "to": [1, 1, 1], "width": 1, "height": 3})", 0, 0, {0, 0, 0, 255}},
      {R"({"recipe": "gradient", "from": [0, 0, 0], "to": [1, 1, 1], "width": 1, "height": 3})",
       0,
       1,
       {128, 128, 128, 255}},
      {R"({"recipe": "gradient", "from": [0, 0, 0], "to": [1, 1, 1], "width": 1, "height": 3})",
       0,
       2,
       {255, 255, 255, 255}},
      {R"({"recipe": "gradient", "from": "#ff0000", "to": "#0000ff", "direction": "Horizontal", "width": 2, "height": 1})",
       1,
       0,
       {0, 0, 255, 255}},
      // Four horizontal bands over 8 rows, colours cycling: rows 2-3 are the second colour, 4-5 the first again.
      {R"({"recipe": "stripes", "colors": ["#000000", "#ffffff"], "count": 4, "width": 1, "height": 8})",
       0,
       3,
       {255, 255, 255, 255}},
      {R"({"recipe": "stripes", "colors": ["#000000", "#ffffff"], "count": 4, "width": 1, "height": 8})",
       0,
       4,
       {0, 0, 0, 255}},
      {R"({"recipe": "stripes", "colors": ["#ff0000", "#00ff00", "#0000ff"], "count": 3, "direction": "Vertical",
           "width": 3, "height": 1})",
       2,
       0,
       {0, 0, 255, 255}},
      // Radial: the centre colour in the middle, the rim colour in the corners.
      {R"({"recipe": "radial", "from": "#ff0000ff", "to": "#0000ff00", "width": 5, "height": 5})",
       2,
       2,
       {255, 0, 0, 255}},
      {R"({"recipe": "radial", "from": "#ff0000ff", "to": "#0000ff00", "width": 5, "height": 5})",
       0,
       0,
       {0, 0, 255, 0}},
      // No spots: all background; transparency kept.
      {R"({"recipe": "spots", "background": [0, 1, 0, 0.5], "count": 0, "width": 4, "height": 4})",
       3,
       3,
       {0, 255, 0, 128}},
  };
  for (const PixelCase& c : cases) {
    std::string error;
    auto texture = BuildTexture(Json::parse(c.recipe), error);
    // The assertion ends the whole test at the first recipe that fails to build, since the channel
    // reads below need a texture.
    ASSERT_TRUE(texture) << c.recipe << ": " << error;
    for (int channel = 0; channel < 4; ++channel) {
      EXPECT_EQ(Channel(*texture, c.x, c.y, channel), c.rgba[channel]) << c.recipe << " channel " << channel;
    }
  }
}

TEST(TextureRecipes, SpotsAndNoiseAreSeededAndStayInTheirColours) {
  const Json spots = Json::parse(R"({"recipe": "spots", "background": "#ffffff", "color": "#000000",
                                     "count": 6, "minRadius": 0.1, "maxRadius": 0.2, "seed": 4, "width": 32, "height": 32})");
  std::string error;
  auto a = BuildTexture(spots, error);
  auto b = BuildTexture(spots, error);
  ASSERT_TRUE(a && b) << error;
  // Two builds of one definition must agree byte for byte, so the spots depend on the seed and not
  // on shared random state.
  EXPECT_EQ(a->Pixels(), b->Pixels());
  int dark = 0;
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) {
      const uint8_t r = Channel(*a, x, y, 0);
      // A pixel is fully spot or fully background; spot edges are not blended.
      EXPECT_TRUE(r == 0 || r == 255);
      dark += r == 0;
    }
  }
  // These bounds are loose on purpose, because the seed decides where spots land and how far they
  // overlap. There must be more dark pixels than the 6 spots, yet fewer than 512 of the 1024
  // pixels.
  EXPECT_GT(dark, 6);
  EXPECT_LT(dark, 32 * 32 / 2);

  auto noise = BuildTexture(Json::parse(R"({"recipe": "noise", "from": "#000000", "to": "#ff0000",
                                            "noise": {"frequency": 4, "seed": 9}, "width": 16, "height": 16})"),
                            error);
  ASSERT_TRUE(noise) << error;
  // Starting from the opposite ends lets the first pixel set both values.
  uint8_t low = 255, high = 0;
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      low = std::min(low, Channel(*noise, x, y, 0));
      high = std::max(high, Channel(*noise, x, y, 0));
      // Both end colours have no green, so no mix of them may have any.
      EXPECT_EQ(Channel(*noise, x, y, 1), 0);
    }
  }
  // The subtraction is done in int, so it cannot wrap around as a byte would.
  EXPECT_GT(high - low, 60) << "noise should vary";
}

// The grid that noise textures are painted from gives FractalNoise's values
// bit for bit, over negative and positive coordinates, coarse and fine noise.
TEST(TextureRecipes, NoiseGridMatchesPointNoiseExactly) {
  struct Case {
    float frequency, lacunarity, persistence;
    int octaves, seed;
  };
  // The settings run from a single octave to eight and include a fractional frequency and a
  // lacunarity that is not a whole number.
  const Case cases[] = {
      {1.f, 2.f, 0.5f, 1, 0}, {4.f, 2.f, 0.45f, 3, 23}, {0.37f, 1.7f, 0.6f, 4, 5}, {64.f, 2.f, 0.5f, 8, 11}};
  std::vector<float> xs, ys;
  // The 40 columns run from -3.46 to about 3.29 and the 16 rows from -4.22 to 4.93, so both axes
  // cross zero, where rounding toward zero and rounding down part ways.
  for (int i = -20; i < 20; ++i) xs.push_back(static_cast<float>(i) * 0.173f);
  for (int j = -7; j < 9; ++j) ys.push_back(static_cast<float>(j) * 0.61f + 0.05f);
  for (const Case& c : cases) {
    NoiseSettings settings;
    settings.frequency = c.frequency;
    settings.lacunarity = c.lacunarity;
    settings.persistence = c.persistence;
    settings.octaves = c.octaves;
    settings.seed = c.seed;
    std::vector<float> grid;
    FractalNoiseGrid(xs, ys, settings, grid);
    // The size must be right before the loops index the grid, which holds 40 * 16 = 640 values.
    ASSERT_EQ(grid.size(), xs.size() * ys.size());
    for (size_t j = 0; j < ys.size(); ++j) {
      for (size_t i = 0; i < xs.size(); ++i) {
        // The grid is stored row by row, x running fastest. The comparison has no tolerance, so a
        // change to the order of the float arithmetic in either function can break it.
        ASSERT_EQ(grid[j * xs.size() + i], FractalNoise(xs[i], ys[j], settings))
            << "frequency " << c.frequency << " at (" << xs[i] << ", " << ys[j] << ")";
      }
    }
  }
}

TEST(TextureRecipes, BadRecipesSayWhy) {
  // The expected texts are fragments of the message. For a bad field the fragment includes its
  // JSON pointer, such as /colour for the misspelt key.
  const std::pair<const char*, const char*> cases[] = {
      {R"({"color": "#fff"})", "needs \"recipe\""},
      {R"({"recipe": "plaid"})", "unknown texture recipe \"plaid\""},
      {R"({"recipe": "solid", "colour": "#ffffff"})", "/colour: unknown field"},
      {R"({"recipe": "solid", "color": "red"})", "/color: expected a colour"},
      {R"({"recipe": "solid", "width": 0})", "width and height"},
      {R"({"recipe": "stripes", "colors": []})", "at least one colour"},
      {R"({"recipe": "spots", "minRadius": 0.5, "maxRadius": 0.1})", "minRadius <= maxRadius"},
  };
  for (const auto& [recipe, reason] : cases) {
    std::string error;
    EXPECT_FALSE(BuildTexture(Json::parse(recipe), error)) << recipe;
    EXPECT_NE(error.find(reason), std::string::npos) << recipe << " -> " << error;
  }
}

TEST(TextureRecipes, PicturesDecodeAndBadBytesAreRefused) {
  // A 1x1 red PNG.
  const unsigned char png[] = {0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48,
                               0x44, 0x52, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x02, 0x00, 0x00,
                               0x00, 0x90, 0x77, 0x53, 0xde, 0x00, 0x00, 0x00, 0x0c, 0x49, 0x44, 0x41, 0x54, 0x78,
                               0x9c, 0x63, 0xf8, 0xcf, 0xc0, 0x00, 0x00, 0x03, 0x01, 0x01, 0x00, 0xc9, 0xfe, 0x92,
                               0xef, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
  // Starting at 4x4 and blue means that a width of 1 and a red pixel can come only from the
  // decoded picture.
  Texture texture(4, 4, Color(0.f, 0.f, 1.f, 1.f));
  std::string error;
  ASSERT_TRUE(texture.LoadImage(png, sizeof(png), error)) << error;
  EXPECT_EQ(texture.Width(), 1);
  EXPECT_EQ(texture.GetPixel(0, 0), Color(1.f, 0.f, 0.f, 1.f));
  // Taken after the good load, so the check below sees whether the failed one counts as a change.
  const uint64_t revision = texture.Revision();

  const char garbage[] = "not a picture at all";
  EXPECT_FALSE(texture.LoadImage(garbage, sizeof(garbage), error));
  EXPECT_NE(error.find("not a readable PNG or JPEG"), std::string::npos) << error;
  EXPECT_EQ(texture.Width(), 1) << "a failed decode leaves the texture as it was";
  EXPECT_EQ(texture.Revision(), revision);
}

TEST(TextureRecipes, ContentDefinitionsLoadFilesAndRenderTargetsButStayInsideContent) {
  const TempFolder folder("prowl-texture-content");
  const auto root = folder.Path();
  std::filesystem::create_directories(root / "textures");
  // One bundle file defines four textures: a render target, a path that climbs out of the folder,
  // a picture file that does not exist and a recipe.
  std::ofstream(root / "textures" / "defs.json") << R"({"assets": {
      "Map": {"renderTarget": true, "width": 128, "height": 64},
      "Escape": {"file": "../../etc/passwd"},
      "Missing": {"file": "nothing.png"},
      "Sky": {"recipe": "solid", "color": "#8090a0", "filter": "Point"}}})";
  AssetRegistry registry(root);
  std::string error;
  auto map = registry.Load<Texture>("Map", error);
  ASSERT_TRUE(map) << error;
  EXPECT_TRUE(map->IsRenderTarget());
  EXPECT_EQ(map->Width(), 128);
  // A render target gets its size from the definition but has no content right after loading.
  EXPECT_FALSE(map->HasContent());
  EXPECT_FALSE(registry.Load<Texture>("Escape", error));
  // The two failing definitions must give different reasons, and the shared error string is read
  // straight after the load that set it.
  EXPECT_NE(error.find("inside the content folder"), std::string::npos) << error;
  EXPECT_FALSE(registry.Load<Texture>("Missing", error));
  EXPECT_NE(error.find("cannot read picture"), std::string::npos) << error;
  auto sky = registry.Load<Texture>("Sky", error);
  ASSERT_TRUE(sky) << error;
  EXPECT_EQ(sky->Filter(), FilterMode::Point);
}

}  // namespace
}  // namespace prowl
