#pragma once
// Turns a frame's draw list into Dear ImGui draw data: its own ImGui context
// with the DejaVu fonts, regular and bold (built on the CPU; the GL side
// uploads them), canvas units scaled to device pixels by Screen::Scale().
// Works without a GL context, so tests can look at the vertices.
//
// The atlas starts with Latin and punctuation. A character a frame's text
// needs that the atlas lacks is added before that frame is painted: from
// DejaVu when it has it, else from the fallback font (WenQuanYi Zen Hei:
// Chinese, Japanese and Korean), by building the atlas again with it.
// Each character is asked for once; one the fonts lack shows as "?". Only
// characters up to U+FFFF can be drawn (the packaged ImGui keeps 16-bit
// characters), so emoji show as "?".

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/UiDrawList.h"

struct ImGuiContext;
struct ImDrawData;
struct ImFont;

namespace prowl {

class UiPainter {
 public:
  // The GPU name of a texture asset, or 0 when it shows nothing.
  using TextureResolver = std::function<uintptr_t(Asset& texture)>;

  // Without a resolver, textures go through the active render backend
  // (RendererTexture).
  explicit UiPainter(TextureResolver resolver = {});
  ~UiPainter();
  UiPainter(const UiPainter&) = delete;
  UiPainter& operator=(const UiPainter&) = delete;

  // Builds this frame's ImGui draw data from the list; valid until the next call.
  ImDrawData* Paint(const UiDrawList& list);
  ImGuiContext* Context() const { return context_; }
  // The font file in use (DejaVu Sans, or ImGui's own font when it is missing).
  const std::string& FontFile() const { return fontFile_; }
  // Counts the atlas builds: the GL side uploads the atlas again when it changed.
  int AtlasGeneration() const { return atlasGeneration_; }
  // Whether the atlas draws `codePoint` with a glyph of its own (not "?").
  bool HasGlyph(unsigned codePoint) const;
  // Adds what the text needs to the atlas; true when the atlas was built again.
  bool EnsureGlyphs(std::string_view text);

  // Makes the painter's context current for the GL backend calls.
  void MakeCurrent() const;

 private:
  void PaintQuad(const UiDrawCommand& command, float scale);
  void PaintRoundedQuad(const UiDrawCommand& command, float scale, void* texture);
  void PaintText(const UiDrawCommand& command, float scale);
  void BuildAtlas();
  bool AskFor(std::string_view text);  // marks what the atlas lacks; true when something was

  ImGuiContext* context_ = nullptr;
  ImFont* font_ = nullptr;       // text up to 40 device px
  ImFont* largeFont_ = nullptr;  // larger text
  // The bold face at both sizes; the regular one when it is missing.
  ImFont* boldFont_ = nullptr;
  ImFont* largeBoldFont_ = nullptr;
  std::string fontFile_;
  TextureResolver resolver_;
  std::vector<bool> asked_;             // per code point up to U+FFFF: in the atlas's ranges
  std::vector<unsigned short> ranges_;  // ImGui glyph ranges: pairs, then 0
  int atlasGeneration_ = 0;
  std::vector<char> regularBytes_, boldBytes_, fallbackBytes_;
  bool fallbackTried_ = false;
};

// The render backend's name for a texture asset: 0 for what is not a
// renderer texture and for a camera's view while that camera is off (it
// draws nothing), and 0 headless (the null renderer draws nothing).
uintptr_t RendererTexture(Asset& texture);

// Outline of a radial fill in the unit square (y down), clockwise from the
// top (origin 0) or from the right, bottom, left (origins 1..3): the centre
// first, then the perimeter points up to `amount` of a full turn.
std::vector<Vec2> RadialFillPolygon(float amount, int origin);

}  // namespace prowl
