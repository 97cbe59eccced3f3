/*
 * Turns a JSON texture definition into a Texture. LoadTextureDefinition tells render targets and
 * picture files apart by their keys and leaves everything else to BuildTexture, which finds the
 * builder for the "recipe" name in a table. Each builder gives Painted a record type and a paint
 * function; Painted reads the record, lets the function fill a buffer of RGBA bytes and moves that
 * into the texture. A failure at any step comes back as a null pointer with the reason in the
 * error string.
 */
#include "platform/render/TextureRecipes.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include "platform/core/Random.h"
#include "platform/render/Noise.h"
#include "platform/scene/AssetRegistry.h"

namespace prowl {

namespace {

enum class Direction { Horizontal, Vertical };
PROWL_ENUM(Direction, {"Horizontal", 0}, {"Vertical", 1})

// Settings every kind of texture definition takes.
struct TextureCommon {
  int width = 64;
  int height = 64;
  FilterMode filter = FilterMode::Bilinear;
  TextureWrapMode wrap = TextureWrapMode::Repeat;

  // T is the derived record, so the inherited settings are registered on that record's own
  // builder. Each record's Register calls this first, then adds its own fields.
  template <class T>
  static void RegisterCommon(TypeBuilder<T>& t) {
    t.Field("width", &TextureCommon::width)
        .Field("height", &TextureCommon::height)
        .Field("filter", &TextureCommon::filter)
        .Field("wrap", &TextureCommon::wrap);
  }
};

struct SolidRecipe : TextureCommon {
  PROWL_RECORD(SolidRecipe)
  Color color;
  static void Register(TypeBuilder<SolidRecipe>& t) {
    RegisterCommon(t);
    t.Field("color", &SolidRecipe::color);
  }
};

struct GradientRecipe : TextureCommon {
  PROWL_RECORD(GradientRecipe)
  Color from{0.f, 0.f, 0.f, 1.f};
  Color to;
  Direction direction = Direction::Vertical;
  static void Register(TypeBuilder<GradientRecipe>& t) {
    RegisterCommon(t);
    t.Field("from", &GradientRecipe::from)
        .Field("to", &GradientRecipe::to)
        .Field("direction", &GradientRecipe::direction);
  }
};

struct StripesRecipe : TextureCommon {
  PROWL_RECORD(StripesRecipe)
  std::vector<Color> colors{Color(0.f, 0.f, 0.f, 1.f), Color()};
  int count = 4;  // stripes across the texture
  Direction direction = Direction::Horizontal;
  static void Register(TypeBuilder<StripesRecipe>& t) {
    RegisterCommon(t);
    t.Field("colors", &StripesRecipe::colors)
        .Field("count", &StripesRecipe::count)
        .Field("direction", &StripesRecipe::direction);
  }
};

struct SpotsRecipe : TextureCommon {
  PROWL_RECORD(SpotsRecipe)
  Color background;
  Color color{0.f, 0.f, 0.f, 1.f};
  int count = 8;
  float minRadius = 0.05f;  // fractions of the width
  // Also a fraction of the width, not of the height, so a spot stays round on a texture that is
  // not square.
  float maxRadius = 0.1f;
  int seed = 0;
  static void Register(TypeBuilder<SpotsRecipe>& t) {
    RegisterCommon(t);
    t.Field("background", &SpotsRecipe::background)
        .Field("color", &SpotsRecipe::color)
        .Field("count", &SpotsRecipe::count)
        .Field("minRadius", &SpotsRecipe::minRadius)
        .Field("maxRadius", &SpotsRecipe::maxRadius)
        .Field("seed", &SpotsRecipe::seed);
  }
};

struct NoiseRecipe : TextureCommon {
  PROWL_RECORD(NoiseRecipe)
  Color from{0.f, 0.f, 0.f, 1.f};
  Color to;
  NoiseSettings noise;  // frequency: cells across the texture
  static void Register(TypeBuilder<NoiseRecipe>& t) {
    RegisterCommon(t);
    t.Field("from", &NoiseRecipe::from).Field("to", &NoiseRecipe::to).Field("noise", &NoiseRecipe::noise);
  }
};

struct RadialRecipe : TextureCommon {
  PROWL_RECORD(RadialRecipe)
  Color from;                    // at the centre
  Color to{1.f, 1.f, 1.f, 0.f};  // at the rim and beyond (the corners)
  static void Register(TypeBuilder<RadialRecipe>& t) {
    RegisterCommon(t);
    t.Field("from", &RadialRecipe::from).Field("to", &RadialRecipe::to);
  }
};

struct FileTexture : TextureCommon {
  PROWL_RECORD(FileTexture)
  std::string file;
  static void Register(TypeBuilder<FileTexture>& t) {
    RegisterCommon(t);
    t.Field("file", &FileTexture::file);
  }
};

struct RenderTargetTexture : TextureCommon {
  PROWL_RECORD(RenderTargetTexture)
  bool renderTarget = true;
  // The larger default is in place before ReadRecipe runs, so a width or height in the definition
  // still replaces it.
  RenderTargetTexture() { width = height = 256; }
  static void Register(TypeBuilder<RenderTargetTexture>& t) {
    RegisterCommon(t);
    t.Field("renderTarget", &RenderTargetTexture::renderTarget);
  }
};

// Mixes alpha the same way as the colour channels. t is not clamped here, so callers keep it
// within 0..1: Gradient through its divisor, the noise and radial recipes by clamping first.
Color Lerp(const Color& a, const Color& b, float t) {
  return Color(a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t);
}

// Reads a definition over a record that already holds its defaults, so fields left out keep them.
// Callers must have checked that the definition is an object.
template <class Recipe>
bool ReadRecipe(Recipe& recipe, const Json& definition, std::string& error) {
  Json fields = definition;
  // The recipe name has done its work in BuildTexture and no record registers it as a field, so it
  // is taken out of a copy before the fields are read.
  fields.erase("recipe");
  ReadContext context;
  if (!ReadFields(RecordTypeOf<Recipe>(), &recipe, fields, context)) {
    // Where the reader reports the place it failed at, that place goes in front of the reason.
    error = (context.errorPointer.empty() ? "" : context.errorPointer + ": ") + context.error;
    return false;
  }
  // Checked before a buffer is allocated. The painters rely on it too: they divide by width and
  // height, which must not be zero.
  if (recipe.width < 1 || recipe.height < 1 || recipe.width > Texture::kMaxSize || recipe.height > Texture::kMaxSize) {
    error = "width and height must be 1.." + std::to_string(Texture::kMaxSize);
    return false;
  }
  return true;
}

std::shared_ptr<Texture> Finish(std::shared_ptr<Texture> texture, const TextureCommon& common) {
  texture->SetFilter(common.filter);
  texture->SetWrap(common.wrap);
  return texture;
}

// The path all painted recipes share: read, allocate, paint, upload, apply the sampling settings.
// Callers name Recipe and the compiler deduces Paint. A paint function that returns false must
// have put its reason in the error string, as nothing is added here.
template <class Recipe, class Paint>
std::shared_ptr<Texture> Painted(const Json& definition, std::string& error, Paint paint) {
  Recipe recipe;
  if (!ReadRecipe(recipe, definition, error)) return nullptr;
  auto texture = std::make_shared<Texture>(recipe.width, recipe.height);
  // Four bytes a pixel, rows without padding. The cast comes first so that the whole product is
  // computed in size_t.
  std::vector<uint8_t> pixels(static_cast<size_t>(recipe.width) * recipe.height * 4);
  if (!paint(recipe, pixels, error)) return nullptr;
  texture->SetPixels(recipe.width, recipe.height, std::move(pixels));
  return Finish(std::move(texture), recipe);
}

// Writes one pixel without a bounds check, so x and y must lie inside the texture. At width 64,
// pixel (3, 2) starts at byte (2 * 64 + 3) * 4 = 524.
void Put(std::vector<uint8_t>& pixels, int width, int x, int y, const Color& color) {
  uint8_t* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
  p[0] = ColorChannelToByte(color.r);
  p[1] = ColorChannelToByte(color.g);
  p[2] = ColorChannelToByte(color.b);
  p[3] = ColorChannelToByte(color.a);
}

// Asks shade for a colour once per pixel, row by row, so the whole buffer gets written.
template <class Recipe, class Shade>
void Fill(const Recipe& recipe, std::vector<uint8_t>& pixels, Shade shade) {
  for (int y = 0; y < recipe.height; ++y) {
    for (int x = 0; x < recipe.width; ++x) Put(pixels, recipe.width, x, y, shade(x, y));
  }
}

std::shared_ptr<Texture> Solid(const Json& definition, std::string& error) {
  return Painted<SolidRecipe>(definition, error, [](const SolidRecipe& r, std::vector<uint8_t>& pixels, std::string&) {
    Fill(r, pixels, [&](int, int) { return r.color; });
    return true;
  });
}

std::shared_ptr<Texture> Gradient(const Json& definition, std::string& error) {
  return Painted<GradientRecipe>(
      definition, error, [](const GradientRecipe& r, std::vector<uint8_t>& pixels, std::string&) {
        const bool vertical = r.direction == Direction::Vertical;
        // Dividing by one less than the size gives the first and last lines the exact end colours:
        // at height 64, row 0 gives 0 / 63 = 0 and row 63 gives 1. The lower bound of 1 avoids a
        // division by zero on a texture one pixel across, which gets `from`.
        const int steps = std::max(1, (vertical ? r.height : r.width) - 1);
        Fill(r, pixels, [&](int x, int y) { return Lerp(r.from, r.to, static_cast<float>(vertical ? y : x) / steps); });
        return true;
      });
}

std::shared_ptr<Texture> Stripes(const Json& definition, std::string& error) {
  return Painted<StripesRecipe>(definition, error,
                                [](const StripesRecipe& r, std::vector<uint8_t>& pixels, std::string& why) {
                                  // An empty list would make the modulo below divide by zero, and
                                  // a count under 1 would give a negative stripe.
                                  if (r.colors.empty() || r.count < 1) {
                                    why = "stripes need at least one colour and a count of 1 or more";
                                    return false;
                                  }
                                  // The direction says which way the bands run, so horizontal ones
                                  // are counted down the height.
                                  const bool bands = r.direction == Direction::Horizontal;
                                  const int across = bands ? r.height : r.width;
                                  Fill(r, pixels, [&](int x, int y) {
                                    // Integer division spreads the remainder over the stripes.
                                    // With 6 stripes on 64 rows, row 10 gives 60 / 64 = 0 and row
                                    // 11 gives 66 / 64 = 1, so stripes are 10 or 11 rows thick.
                                    const int stripe = std::min(r.count - 1, (bands ? y : x) * r.count / across);
                                    // The colours repeat when there are more stripes than colours:
                                    // two colours and four stripes give 0, 1, 0, 1.
                                    return r.colors[static_cast<size_t>(stripe) % r.colors.size()];
                                  });
                                  return true;
                                });
}

std::shared_ptr<Texture> Spots(const Json& definition, std::string& error) {
  return Painted<SpotsRecipe>(definition, error,
                              [](const SpotsRecipe& r, std::vector<uint8_t>& pixels, std::string& why) {
                                // The radii must be in order because they are the two ends of a
                                // random range. A count of 0 is allowed and leaves the plain
                                // background.
                                if (r.count < 0 || r.minRadius < 0.f || r.maxRadius < r.minRadius) {
                                  why = "spots need a count of 0 or more and 0 <= minRadius <= maxRadius";
                                  return false;
                                }
                                Fill(r, pixels, [&](int, int) { return r.background; });
                                // A generator of its own makes the picture depend on the
                                // definition alone. Each spot draws its x, y and radius in that
                                // order, in separate statements; another draw or a new order would
                                // change existing textures, while a higher count only adds spots
                                // after the earlier ones.
                                Random random(static_cast<uint64_t>(r.seed));
                                for (int spot = 0; spot < r.count; ++spot) {
                                  const float cx = random.Range(0.f, static_cast<float>(r.width));
                                  const float cy = random.Range(0.f, static_cast<float>(r.height));
                                  // At width 64 the default radii give spots of 3.2 to 6.4 pixels.
                                  const float radius = random.Range(r.minRadius, r.maxRadius) * r.width;
                                  // Rounded up so the square of pixels tested holds the whole
                                  // disc: a radius of 3.2 tests offsets -4 to 4.
                                  const int reach = static_cast<int>(std::ceil(radius));
                                  for (int dy = -reach; dy <= reach; ++dy) {
                                    for (int dx = -reach; dx <= reach; ++dx) {
                                      // Distance from the spot's centre to the pixel's centre:
                                      // with cx = 10.3 and dx = 0 it is 10 + 0.5 - 10.3 = 0.2. It
                                      // is measured before wrapping, so a spot across an edge
                                      // keeps its shape.
                                      const float px = std::floor(cx) + dx + 0.5f - cx;
                                      const float py = std::floor(cy) + dy + 0.5f - cy;
                                      if (px * px + py * py > radius * radius) continue;
                                      // Wrap around the edges so the texture tiles.
                                      const int x = ((static_cast<int>(cx) + dx) % r.width + r.width) % r.width;
                                      // The % operator keeps the sign of its left side, hence the
                                      // added height and second %. With 64 rows, row -3 becomes 61
                                      // and row 66 becomes 2.
                                      const int y = ((static_cast<int>(cy) + dy) % r.height + r.height) % r.height;
                                      Put(pixels, r.width, x, y, r.color);
                                    }
                                  }
                                }
                                return true;
                              });
}

std::shared_ptr<Texture> NoiseTexture(const Json& definition, std::string& error) {
  return Painted<NoiseRecipe>(definition, error, [](const NoiseRecipe& r, std::vector<uint8_t>& pixels, std::string&) {
    // Sampled on a torus-like blend of four shifted copies so the pattern
    // tiles: copy b is shifted back by a period across, c up, d both; one
    // grid over the columns of a and b and the rows of a and c holds all four.
    NoiseSettings settings = r.noise;
    // The frequency moves into the coordinates and the noise itself runs at 1, so a shift by
    // `period` is exactly one texture width or height. At frequency 8 and width 64, xs runs from 0
    // to 7.875 and its shifted half from -8 to -0.125.
    const float period = settings.frequency;
    settings.frequency = 1.f;
    // The first half of each axis holds the plain coordinates, the second half the shifted ones.
    std::vector<float> xs(2 * static_cast<size_t>(r.width)), ys(2 * static_cast<size_t>(r.height));
    for (int x = 0; x < r.width; ++x) {
      const float u = static_cast<float>(x) / r.width;
      xs[x] = u * period;
      xs[r.width + x] = (u - 1.f) * period;
    }
    for (int y = 0; y < r.height; ++y) {
      const float v = static_cast<float>(y) / r.height;
      ys[y] = v * period;
      ys[r.height + y] = (v - 1.f) * period;
    }
    std::vector<float> noise;
    FractalNoiseGrid(xs, ys, settings, noise);
    // The result is read as rows of `across` values, so a and b share a row, `width` columns
    // apart, and c and d lie `height` rows further down.
    const size_t across = xs.size();
    Fill(r, pixels, [&](int x, int y) {
      const float u = static_cast<float>(x) / r.width;
      const float v = static_cast<float>(y) / r.height;
      const size_t row = static_cast<size_t>(y) * across, shiftedRow = static_cast<size_t>(r.height + y) * across;
      const float a = noise[row + x];
      const float b = noise[row + r.width + x];
      const float c = noise[shiftedRow + x];
      const float d = noise[shiftedRow + r.width + x];
      // The weights make opposite edges meet. Column 0 is all a, at coordinate 0; at width 64 and
      // frequency 8, column 63 takes 63/64 of its value from b at -0.125, right beside it in the
      // noise. The rows blend the same way.
      const float top = a * (1.f - u) + b * u;
      const float bottom = c * (1.f - u) + d * u;
      // Lerp does not clamp, so the blended noise is held to 0..1 here.
      return Lerp(r.from, r.to, std::clamp(top * (1.f - v) + bottom * v, 0.f, 1.f));
    });
    return true;
  });
}

std::shared_ptr<Texture> Radial(const Json& definition, std::string& error) {
  return Painted<RadialRecipe>(
      definition, error, [](const RadialRecipe& r, std::vector<uint8_t>& pixels, std::string&) {
        Fill(r, pixels, [&](int x, int y) {
          // Maps pixel centres to -1..1 on each axis by its own size, so the rim touches all four
          // edges and becomes an ellipse on a texture that is not square.
          const float dx = (x + 0.5f) / r.width * 2.f - 1.f, dy = (y + 0.5f) / r.height * 2.f - 1.f;
          // In the corners the distance exceeds 1, about 1.39 at 64 by 64, and the clamp gives
          // them `to`.
          const float t = std::clamp(std::sqrt(dx * dx + dy * dy), 0.f, 1.f);
          // Smoothstep: flat at both ends, so neither the centre nor the rim shows a crease. A
          // distance of 0.25 gives 0.0625 * 2.5 = 0.156.
          return Lerp(r.from, r.to, t * t * (3.f - 2.f * t));
        });
        return true;
      });
}

struct RecipeEntry {
  const char* name;
  std::shared_ptr<Texture> (*build)(const Json&, std::string&);
};

// A new recipe needs a row here, and its name in both of BuildTexture's messages, which spell the
// list out by hand.
constexpr RecipeEntry kRecipes[] = {
    {"solid", Solid}, {"gradient", Gradient},  {"stripes", Stripes},
    {"spots", Spots}, {"noise", NoiseTexture}, {"radial", Radial},
};

}  // namespace

std::shared_ptr<Texture> BuildTexture(const Json& definition, std::string& error) {
  // The order matters: each test makes the next one valid, and a const Json must not be indexed
  // with a key it lacks.
  if (!definition.is_object() || !definition.contains("recipe") || !definition["recipe"].is_string()) {
    error = "a texture recipe needs \"recipe\": one of solid, gradient, stripes, spots, noise, radial";
    return nullptr;
  }
  const std::string name = definition["recipe"].get<std::string>();
  for (const RecipeEntry& entry : kRecipes) {
    if (name == entry.name) return entry.build(definition, error);
  }
  error = "unknown texture recipe \"" + name + "\" (solid, gradient, stripes, spots, noise, radial)";
  return nullptr;
}

// The keys are tried in a fixed order, so "renderTarget" wins over "file" and "file" over
// "recipe". A definition that is no object reaches BuildTexture, which reports it.
std::shared_ptr<Texture> LoadTextureDefinition(const AssetSource& source, std::string& error) {
  const Json& definition = source.definition;
  if (definition.is_object() && definition.contains("renderTarget")) {
    RenderTargetTexture target;
    if (!ReadRecipe(target, definition, error)) return nullptr;
    return Finish(Texture::CreateRenderTarget(target.width, target.height), target);
  }
  if (definition.is_object() && definition.contains("file")) {
    FileTexture file;
    if (!ReadRecipe(file, definition, error)) return nullptr;
    // Pictures are looked up beside the definition's own file, or in the textures folder when the
    // definition has none.
    const std::filesystem::path base = source.file.empty() ? source.ContentPath("textures") : source.file.parent_path();
    const std::filesystem::path relative(file.file);
    // The check goes by whole path components: "a/../b.png" is refused, while "a..b.png" is an
    // ordinary name.
    if (relative.empty() || relative.is_absolute() ||
        std::any_of(relative.begin(), relative.end(), [](const auto& part) { return part == ".."; })) {
      error = "/file: \"" + file.file + "\" must be a path inside the content folder";
      return nullptr;
    }
    const std::filesystem::path path = base / relative;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
      error = "cannot read picture " + path.string();
      return nullptr;
    }
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto texture = std::make_shared<Texture>();
    if (!texture->LoadImage(bytes.data(), bytes.size(), error)) {
      error = path.string() + ": " + error;
      return nullptr;
    }
    return Finish(std::move(texture), file);
  }
  return BuildTexture(definition, error);
}

}  // namespace prowl
