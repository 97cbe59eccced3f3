#pragma once
// Turns a frame's draw list into Dear ImGui draw data: its own ImGui context
// with the DejaVu fonts, regular and bold (built on the CPU; the GL side
// uploads them), canvas units scaled to device pixels by Screen::Scale().
// Works without a GL context, so tests can look at the vertices.

#include <cstdint>
#include <functional>
#include <string>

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

  // Makes the painter's context current for the GL backend calls.
  void MakeCurrent() const;

 private:
  void PaintQuad(const UiDrawCommand& command, float scale);
  void PaintRoundedQuad(const UiDrawCommand& command, float scale, void* texture);
  void PaintText(const UiDrawCommand& command, float scale);

  ImGuiContext* context_ = nullptr;
  ImFont* font_ = nullptr;       // text up to 40 device px
  ImFont* largeFont_ = nullptr;  // larger text
  // The bold face at both sizes; the regular one when it is missing.
  ImFont* boldFont_ = nullptr;
  ImFont* largeBoldFont_ = nullptr;
  std::string fontFile_;
  TextureResolver resolver_;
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
