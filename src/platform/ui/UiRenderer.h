#pragma once
// Draws the interface in the window with Dear ImGui's OpenGL 3 backend. The
// window owner creates it once its GL context is current and hands it to the
// UiSystem (SetRenderer); from then on each frame's widgets and
// immediate-mode windows are drawn at the end of the interface pass, over the
// 3D pass, so the window presents after World::Step returns.

#include <string>

#include "platform/ui/UiPainter.h"

namespace prowl {

class UiRenderer {
 public:
  // `glslVersion`: "#version 330 core" on the desktop, "#version 300 es" on phones.
  explicit UiRenderer(UiPainter::TextureResolver resolver, const std::string& glslVersion = "#version 330 core");
  ~UiRenderer();
  UiRenderer(const UiRenderer&) = delete;
  UiRenderer& operator=(const UiRenderer&) = delete;

  bool Ready() const { return ready_; }
  void Render(const UiDrawList& list);

 private:
  UiPainter painter_;
  bool ready_ = false;
};

}  // namespace prowl
