#pragma once
// Draws the interface in the window: Dear ImGui draw data (from UiPainter)
// through a small GL program of our own that runs on OpenGL 3.3 core and
// OpenGL ES 3.0 alike (the packaged ImGui GL backend is built for desktop GL
// only). The window owner creates it once its GL context is current and calls
// Render with the world's UiSystem::DrawList() from a render hook: after the
// frame's 3D pass, before the picture is shown.

#include <cstdint>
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

  bool Ready() const { return program_ != 0; }
  void Render(const UiDrawList& list);

 private:
  bool CreateProgram(const std::string& glslVersion);
  void UploadFont();

  UiPainter painter_;
  unsigned program_ = 0;
  unsigned vertexArray_ = 0;
  unsigned vertexBuffer_ = 0;
  unsigned indexBuffer_ = 0;
  unsigned fontTexture_ = 0;
  int uploadedGeneration_ = -1;
  int projectionLocation_ = -1;
  int textureLocation_ = -1;
};

}  // namespace prowl
