/*
 * Follows an image from its fill settings to the vertices handed to ImGui, without a window. An
 * Image writes commands into a UiDrawList, and a UiPainter turns that list into ImGui draw data,
 * whose corners and counts the tests measure. Canvas units become device pixels only in the
 * painter, so sizes there depend on the global screen size. The later tests check glyph sharpness
 * and which textures are left out.
 */
#include <imgui.h>

#include <cmath>

#include "UiTestFixture.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/Texture.h"
#include "platform/ui/UiPainter.h"

namespace prowl::test {
namespace {

TEST(ImageFill, AmountReadsClampedAndNaNReadsZero) {
  World world;
  Image& image = world.CreateObject("Bar").AddComponent<Image>();
  const std::pair<float, float> cases[] = {
      {0.25f, 0.25f}, {2.f, 1.f}, {-1.f, 0.f}, {std::nanf(""), 0.f}, {INFINITY, 1.f}};
  for (const auto& [set, read] : cases) {
    // Any value can be assigned; what is read back is kept between 0 and 1. NaN needs its own case
    // because comparisons with it are false, so a plain clamp could let it through.
    image.fillAmount = set;
    EXPECT_EQ(static_cast<float>(image.fillAmount), read) << set;
  }
  std::string error;
  // Setting the amount by field name obeys the same limit: 1.5 is accepted and reads back as 1.
  ASSERT_TRUE(SetField(image, "fillAmount", 1.5, nullptr, &error)) << error;
  EXPECT_EQ(GetField(image, "fillAmount"), 1.f);
}

TEST(ImageShape, DiscIsTheLargestCircleInsideAPlainImageOnly) {
  World world;
  Image& image = world.CreateObject("Button").AddComponent<Image>();
  std::string error;
  ASSERT_TRUE(SetField(image, "shape", "Disc", nullptr, &error)) << error;
  auto kindDrawn = [&image] {
    UiDrawList list;
    image.Draw(list, {100.f, 100.f, 120.f, 80.f}, Color(), UiDrawCommand{}.clip);
    EXPECT_EQ(list.Commands().size(), 1u);
    // An empty list yields Text, a kind that neither check below expects, so the test fails
    // cleanly instead of indexing past the end.
    return list.Commands().empty() ? UiDrawCommand::Kind::Text : list.Commands()[0].kind;
  };
  EXPECT_EQ(kindDrawn(), UiDrawCommand::Kind::Circle);
  image.type = ImageType::Filled;  // a gauge keeps its fill
  EXPECT_EQ(kindDrawn(), UiDrawCommand::Kind::Quad);
}

// Painted headless: the ImGui vertices of one image, in device pixels.
std::vector<ImVec2> PaintedCorners(const UiDrawList& list) {
  UiPainter painter;
  ImDrawData* data = painter.Paint(list);
  std::vector<ImVec2> points;
  for (int i = 0; i < data->CmdListsCount; ++i) {
    // Positions are copied out because the painter ends with this function, and the draw data
    // should not be relied on after that.
    for (const ImDrawVert& vertex : data->CmdLists[i]->VtxBuffer) points.push_back(vertex.pos);
  }
  return points;
}

class FilledImage : public ::testing::Test {
 protected:
  // The pixel size is global, so it is set back after each test to keep a 1920x1080 screen from
  // reaching the next one.
  ~FilledImage() override { Screen::SetPixelSize(1280, 720); }
  // Returns the commands for a 200x20 bar at (100, 100). The world and the image end here, and the
  // list is handed back by value.
  UiDrawList Draw(FillMethod method, int origin, float amount) {
    World world;
    Image& image = world.CreateObject("Bar").AddComponent<Image>();
    image.type = ImageType::Filled;
    image.fillMethod = method;
    image.fillOrigin = origin;
    image.fillAmount = amount;
    UiDrawList list;
    image.Draw(list, {100.f, 100.f, 200.f, 20.f}, Color(), UiDrawCommand{}.clip);
    return list;
  }
};

TEST_F(FilledImage, LinearFillsShowTheirPartScaledToTheScreen) {
  Screen::SetPixelSize(1920, 1080);  // 1.5 device pixels per canvas unit
  struct Case {
    FillMethod method;
    int origin;
    float amount;
    float minX, maxX, minY, maxY;  // device pixels
  };
  // At 1.5 pixels per unit the whole bar covers 150 to 450 across and 150 to 180 down. Origin 1
  // fills from the right: a quarter is 50 units, so 250 to 300 becomes 375 to 450. The vertical
  // half is the lower 10 units, 110 to 120, which becomes 165 to 180.
  const Case cases[] = {
      {FillMethod::Horizontal, 0, 0.5f, 150.f, 300.f, 150.f, 180.f},
      {FillMethod::Horizontal, 1, 0.25f, 375.f, 450.f, 150.f, 180.f},
      {FillMethod::Vertical, 0, 0.5f, 150.f, 450.f, 165.f, 180.f},  // from the bottom
  };
  for (const Case& c : cases) {
    const auto points = PaintedCorners(Draw(c.method, c.origin, c.amount));
    ASSERT_EQ(points.size(), 4u);
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (const ImVec2& p : points) {
      minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
      minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    EXPECT_FLOAT_EQ(minX, c.minX);
    EXPECT_FLOAT_EQ(maxX, c.maxX);
    EXPECT_FLOAT_EQ(minY, c.minY);
    EXPECT_FLOAT_EQ(maxY, c.maxY);
  }
  // An amount of 0 adds no command at all, not a quad of zero width.
  EXPECT_TRUE(Draw(FillMethod::Horizontal, 0, 0.f).Commands().empty());
}

TEST(RadialFill, SweepsClockwiseFromTheTopThroughTheCorners) {
  auto near = [](Vec2 a, Vec2 b) { return glm::length(a - b) < 1e-5f; };
  // Points lie in a unit square with y down, and index 0 is the centre. A quarter turn from the
  // top ends at the middle of the right side and takes in the corner between them.
  const auto quarter = RadialFillPolygon(0.25f, 0);
  ASSERT_EQ(quarter.size(), 4u);  // centre, top middle, top-right corner, right middle
  EXPECT_TRUE(near(quarter[1], {0.5f, 0.f}));
  EXPECT_TRUE(near(quarter[2], {1.f, 0.f}));
  EXPECT_TRUE(near(quarter[3], {1.f, 0.5f}));
  // Seven points: the centre, the top middle, four corners and the top middle again to close the
  // turn.
  EXPECT_EQ(RadialFillPolygon(1.f, 0).size(), 7u);  // all four corners, back to the top
  // Origin 2 starts the sweep at the bottom middle.
  const auto fromBottom = RadialFillPolygon(0.1f, 2);
  EXPECT_TRUE(near(fromBottom[1], {0.5f, 1.f}));
  // Only the centre is left, so there is no area to fill.
  EXPECT_EQ(RadialFillPolygon(0.f, 0).size(), 1u);
}

TEST(Painter, DrawsTextWithTheDejaVuFontAndSkipsBlankTextures) {
  UiPainter painter([](Asset&) -> uintptr_t { return 0; });  // every texture blank
  EXPECT_NE(painter.FontFile().find("DejaVuSans.ttf"), std::string::npos);
  UiDrawList list;
  list.AddText({0.f, 0.f, 400.f, 50.f}, "Zoë", 20.f, Color(), TextAnchor::MiddleCenter, true, UiDrawCommand{}.clip);
  UiDrawCommand camera;
  // The command carries a texture, but the lookup above answers 0 for it, so the painter is
  // expected to leave out its quad.
  camera.texture = std::make_shared<Asset>();
  list.Add(camera);
  ImDrawData* data = painter.Paint(list);
  EXPECT_EQ(data->TotalVtxCount, 3 * 4);  // three glyph quads, no camera image
}

TEST(Painter, LargeTextComesFromAnAtlasOfItsSizeSmallTextFromTheSmallerOne) {
  UiPainter painter([](Asset&) -> uintptr_t { return 0; });
  // Device pixels of a glyph over texels of the atlas: 1 is sharp, 2 is blurred.
  auto magnification = [&painter](float fontSize) {
    UiDrawList list;
    list.AddText({0.f, 0.f, 400.f, 100.f}, "H", fontSize, Color(), TextAnchor::MiddleCenter, false,
                 UiDrawCommand{}.clip);
    ImDrawData* data = painter.Paint(list);
    EXPECT_EQ(data->TotalVtxCount, 4);
    const ImVector<ImDrawVert>& glyph = data->CmdLists[0]->VtxBuffer;
    // Vertices 0 and 2 of a glyph quad are opposite corners, so their difference in y is the drawn
    // height.
    const float pixels = glyph[2].pos.y - glyph[0].pos.y;
    // Texture coordinates run from 0 to 1 over the atlas, so they are multiplied by its height to
    // get texels. The height is read after painting, because painting can rebuild the atlas.
    const float texels = (glyph[2].uv.y - glyph[0].uv.y) * static_cast<float>(ImGui::GetIO().Fonts->TexHeight);
    return pixels / texels;
  };
  EXPECT_NEAR(magnification(64.f), 1.f, 0.05f);
  EXPECT_NEAR(magnification(32.f), 1.f, 0.05f);
  // Text of 16 is shown at half size from the same glyphs that 32 uses one to one: 16 / 32 = 0.5.
  EXPECT_NEAR(magnification(16.f), 0.5f, 0.05f);
}

// A backend that names every texture 7 and draws nothing.
class NamingBackend final : public RenderBackend {
 public:
  void BeginFrame(int, int) override {}
  void DrawPass(const RenderPass&) override {}
  void ClearTarget(Texture&) override {}
  void EndFrame() override {}
  // Not 0, so when an image is left out the cause cannot be a missing native texture.
  uintptr_t NativeTexture(Texture&) override { return 7; }
};

TEST(Painter, CameraViewImageIsBlankWhileItsCameraDrawsNothing) {
  NamingBackend backend;
  RenderBackend::SetActive(&backend);
  auto view = Texture::CreateRenderTarget(64, 64);
  World world;
  Image& image = world.CreateObject("Minimap").AddComponent<Image>();
  image.SetPicture(view);
  UiDrawList list;
  image.Draw(list, {0.f, 0.f, 64.f, 64.f}, Color(), UiDrawCommand{}.clip);
  UiPainter painter;                                 // textures through the active backend
  // The same list is painted before and after the content flag changes, so whether the image is
  // blank is decided while painting, not when the command was recorded.
  EXPECT_EQ(painter.Paint(list)->TotalVtxCount, 0);  // camera off
  view->SetHasContent(true);
  ImDrawData* drawn = painter.Paint(list);
  ASSERT_EQ(drawn->TotalVtxCount, 4);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(drawn->CmdLists[0]->CmdBuffer.back().TextureId), 7u);
  // The active backend is a plain pointer to a local object, so it is cleared before that object's
  // scope ends.
  RenderBackend::SetActive(nullptr);
}

}  // namespace
}  // namespace prowl::test
