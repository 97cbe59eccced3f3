// Characters beyond the atlas's first ranges are added when text needs them:
// from DejaVu where it has them, else from the fallback font; each is asked
// for once, so painting the same text again builds nothing.

#include <imgui.h>

#include "UiTestFixture.h"
#include "platform/ui/UiPainter.h"

namespace prowl::test {
namespace {

UiDrawList TextList(const std::string& text) {
  UiDrawList list;
  list.AddText({0.f, 0.f, 600.f, 60.f}, text, 32.f, Color(), TextAnchor::MiddleLeft, false, UiDrawCommand{}.clip);
  return list;
}

TEST(GlyphAtlas, TextInAnyScriptGetsItsGlyphsOnceWhenFirstPainted) {
  UiPainter painter;
  struct Script {
    const char* name;
    const char* text;
    unsigned codePoint;
  };
  const Script scripts[] = {
      {"Chinese (fallback font)", "张伟", 0x5F20}, {"Japanese kana (fallback font)", "さくら", 0x3055},
      {"Korean (fallback font)", "민준", 0xBBFC},  {"Arabic (DejaVu)", "مريم", 0x0645},
      {"Greek (DejaVu)", "Ζωή", 0x0396},           {"Cyrillic (DejaVu)", "Жанна", 0x0416},
  };
  for (const Script& script : scripts) {
    SCOPED_TRACE(script.name);
    EXPECT_FALSE(painter.HasGlyph(script.codePoint)) << "not in the first ranges";
    const int before = painter.AtlasGeneration();
    painter.Paint(TextList(script.text));
    EXPECT_EQ(painter.AtlasGeneration(), before + 1);
    EXPECT_TRUE(painter.HasGlyph(script.codePoint));
    painter.Paint(TextList(script.text));
    EXPECT_EQ(painter.AtlasGeneration(), before + 1) << "asked for once";
  }
  EXPECT_TRUE(painter.HasGlyph(0x5F20)) << "earlier characters stay in the atlas";
  EXPECT_TRUE(painter.HasGlyph('Z'));
}

TEST(GlyphAtlas, ACharacterNoFontHasIsAskedForOnceAndLatinNeedsNoBuild) {
  UiPainter painter;
  const int start = painter.AtlasGeneration();
  painter.Paint(TextList("Zoë Ångström – 12/16"));
  EXPECT_EQ(painter.AtlasGeneration(), start);
  const std::string unassigned = "\xcd\xb8";  // U+0378, in no font
  EXPECT_TRUE(painter.EnsureGlyphs(unassigned));
  EXPECT_FALSE(painter.HasGlyph(0x0378));
  EXPECT_FALSE(painter.EnsureGlyphs(unassigned));
  EXPECT_EQ(painter.AtlasGeneration(), start + 1);
}

}  // namespace
}  // namespace prowl::test
