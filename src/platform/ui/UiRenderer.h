#pragma once
// Draws the interface in the window with Dear ImGui's OpenGL 3 backend. The
// window owner creates it once its GL context is current and calls Render
// with the world's UiSystem::DrawList() from a render hook: after the frame's
// 3D pass, before the picture is shown.

#include <string>

#include "platform/ui/UiPainter.h"

namespace prowl {

class UiRenderer {
 public:
  // `glslVersion`: "#version 330 core" on the desktop, "#version 300 es" on phones.
  explicit UiRenderer(const std::string& glslVersion = "#version 330 core", UiPainter::TextureResolver resolver = {});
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
