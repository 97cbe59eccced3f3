// Rounded and outlined images, and bold text: what the widgets put in the
// draw list and what the painter makes of it headless.

#include <imgui.h>

#include "UiTestFixture.h"
#include "platform/ui/UiPainter.h"

namespace prowl::test {
namespace {

// Starts inside out so that the first vertex replaces all four limits; without vertices, min stays
// above max.
struct Bounds {
  float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
};

// Measures vertices in every draw list and ignores clip rectangles, so geometry that is clipped
// away still counts.
Bounds VertexBounds(ImDrawData* data) {
  Bounds b;
  for (int i = 0; i < data->CmdListsCount; ++i) {
    for (const ImDrawVert& v : data->CmdLists[i]->VtxBuffer) {
      b.minX = std::min(b.minX, v.pos.x), b.maxX = std::max(b.maxX, v.pos.x);
      b.minY = std::min(b.minY, v.pos.y), b.maxY = std::max(b.maxY, v.pos.y);
    }
  }
  return b;
}

// Calls Draw on the component directly with a fixed rect, so no canvas, layout pass or Step is
// involved.
class RoundedImage : public ::testing::Test {
 protected:
  Image& MakeImage() {
    Image& made = world.CreateObject("Panel").AddComponent<Image>();
    made.color = Color(0.2f, 0.3f, 0.4f, 1.f);
    made.cornerRadius = 20.f;
    made.outlineColor = Color(1.f, 1.f, 1.f, 0.5f);
    made.outlineWidth = 3.f;
    return made;
  }
  // The default tint leaves colours as they are, which lets a test compare a command's colour with
  // the image's own.
  UiDrawList Draw(const Image& made, const Color& tint = Color()) {
    UiDrawList list;
    made.Draw(list, rect, tint, UiDrawCommand{}.clip);
    return list;
  }

  World world;
  // Position then size: it spans x 100 to 300 and y 100 to 200, the limits the painter test relies
  // on.
  const Rect rect{100.f, 100.f, 200.f, 100.f};
};

TEST_F(RoundedImage, RoundedImageDrawsItsFillThenATintedOutlineWhateverTheFill) {
  Image& image = MakeImage();
  const UiDrawList list = Draw(image, Color(1.f, 1.f, 1.f, 0.5f));
  // Commands are checked by index because their order is the paint order: the outline has to come
  // after the fill to lie on top.
  ASSERT_EQ(list.Commands().size(), 2u);
  const UiDrawCommand& fill = list.Commands()[0];
  const UiDrawCommand& outline = list.Commands()[1];
  EXPECT_EQ(fill.kind, UiDrawCommand::Kind::Quad);
  EXPECT_EQ(fill.rounding, 20.f);
  EXPECT_EQ(outline.kind, UiDrawCommand::Kind::Frame);
  EXPECT_EQ(outline.rect, rect);
  EXPECT_EQ(outline.rounding, 20.f);
  EXPECT_EQ(outline.thickness, 3.f);
  // The tint multiplies the outline's own alpha: 0.5 * 0.5 = 0.25.
  EXPECT_EQ(outline.color, Color(1.f, 1.f, 1.f, 0.25f));

  image.type = ImageType::Filled;  // an empty gauge keeps its outline
  image.fillAmount = 0.f;
  const UiDrawList empty = Draw(image);
  // A fill amount of zero emits no quad at all, leaving the frame as the only command.
  ASSERT_EQ(empty.Commands().size(), 1u);
  EXPECT_EQ(empty.Commands()[0].kind, UiDrawCommand::Kind::Frame);

  image.trackColor = Color(0.f, 0.f, 0.f, 0.5f);  // and its groove, under the fill
  image.fillAmount = 0.5f;
  const UiDrawList half = Draw(image);
  ASSERT_EQ(half.Commands().size(), 3u);
  EXPECT_EQ(half.Commands()[0].color, image.trackColor);
  // The groove spans the whole gauge, so it is not marked as filled; only the command above it is
  // cut to the fill amount.
  EXPECT_FALSE(half.Commands()[0].filled);
  EXPECT_EQ(half.Commands()[0].rounding, 20.f);
  EXPECT_TRUE(half.Commands()[1].filled);
  EXPECT_EQ(half.Commands()[2].kind, UiDrawCommand::Kind::Frame);
  // With groove, fill and then outline all turned off, nothing may be left in the list.
  image.trackColor = Color(0.f, 0.f, 0.f, 0.f);
  image.fillAmount = 0.f;

  image.outlineWidth = 0.f;
  EXPECT_TRUE(Draw(image).Commands().empty());
}

TEST_F(RoundedImage, DiscOutlineIsARing) {
  Image& image = MakeImage();
  image.shape = ImageShape::Disc;
  const UiDrawList list = Draw(image);
  ASSERT_EQ(list.Commands().size(), 2u);
  EXPECT_EQ(list.Commands()[0].kind, UiDrawCommand::Kind::Circle);
  EXPECT_EQ(list.Commands()[0].thickness, 0.f);  // solid
  EXPECT_EQ(list.Commands()[1].kind, UiDrawCommand::Kind::Circle);
  // Fill and ring share the Circle kind, so thickness alone tells them apart. The corner radius
  // set by MakeImage does not turn a disc into a quad.
  EXPECT_EQ(list.Commands()[1].thickness, 3.f);
}

TEST_F(RoundedImage, PainterCutsTheCornersAndClipsAFillToItsPart) {
  Image& image = MakeImage();
  // No outline, so the vertices measured belong to the fill alone.
  image.outlineWidth = 0.f;
  UiPainter painter;
  ImDrawData* whole = painter.Paint(Draw(image));
  const Bounds b = VertexBounds(whole);
  // A plain quad needs four vertices; more are needed to trace the corner arcs.
  EXPECT_GT(whole->TotalVtxCount, 4);
  // One pixel of slack on each side leaves room for an anti-aliased edge.
  EXPECT_GE(b.minX, 99.f);
  EXPECT_LE(b.maxX, 301.f);
  EXPECT_GE(b.minY, 99.f);
  EXPECT_LE(b.maxY, 201.f);
  for (const ImDrawVert& v : whole->CmdLists[0]->VtxBuffer) {
    // With radius 20 the arc passes about 20 * (1.414 - 1) = 8.3 from the corner, clear of the
    // limit of 5; a square corner would have a vertex at distance 0.
    EXPECT_GT(std::hypot(v.pos.x - 100.f, v.pos.y - 100.f), 5.f) << "the top-left corner is rounded off";
  }

  image.type = ImageType::Filled;
  image.fillAmount = 0.25f;
  ImDrawData* quarter = painter.Paint(Draw(image));
  ASSERT_EQ(quarter->CmdListsCount, 1);
  // ImGui stores a clip rectangle as left, top, right, bottom, so z is the right edge: 100 + 0.25
  // * 200 = 150.
  const ImVec4 clip = quarter->CmdLists[0]->CmdBuffer.back().ClipRect;
  EXPECT_FLOAT_EQ(clip.x, 100.f);
  EXPECT_FLOAT_EQ(clip.z, 150.f);  // a quarter of the width shows
  EXPECT_FLOAT_EQ(clip.y, 100.f);
  EXPECT_FLOAT_EQ(clip.w, 200.f);
}

TEST(BoldText, IsSetFromContentAndPaintedWiderThanRegular) {
  World world;
  Text& label = world.CreateObject("Title").AddComponent<Text>();
  std::string error;
  ASSERT_TRUE(SetField(label, "bold", true, nullptr, &error)) << error;
  label.text = "WWWW";
  label.fontSize = 40.f;
  UiDrawList bold;
  label.Draw(bold, {0.f, 0.f, 600.f, 60.f}, Color(), UiDrawCommand{}.clip);
  ASSERT_EQ(bold.Commands().size(), 1u);
  EXPECT_TRUE(bold.Commands()[0].bold);
  // Text, size and rect stay the same for the second draw, so any difference in width comes from
  // the bold flag.
  label.bold = false;
  UiDrawList regular;
  label.Draw(regular, {0.f, 0.f, 600.f, 60.f}, Color(), UiDrawCommand{}.clip);

  UiPainter painter;
  // Each paint is reduced to a number before the painter is used again.
  const float boldWidth = VertexBounds(painter.Paint(bold)).maxX;
  const float regularWidth = VertexBounds(painter.Paint(regular)).maxX;
  EXPECT_GT(boldWidth, regularWidth + 4.f);
}

}  // namespace
}  // namespace prowl::test
