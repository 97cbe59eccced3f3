#include "platform/ui/UiRenderer.h"

#include <backends/imgui_impl_opengl3.h>
#include <imgui.h>

#include "platform/core/Log.h"

namespace prowl {

UiRenderer::UiRenderer(const std::string& glslVersion, UiPainter::TextureResolver resolver)
    : painter_(std::move(resolver)) {
  painter_.MakeCurrent();
  ready_ = ImGui_ImplOpenGL3_Init(glslVersion.c_str());
  if (!ready_) LogError("The interface renderer could not start on this GL context; nothing of the interface is drawn");
}

UiRenderer::~UiRenderer() {
  if (ready_) {
    painter_.MakeCurrent();
    ImGui_ImplOpenGL3_Shutdown();
  }
}

void UiRenderer::Render(const UiDrawList& list) {
  if (!ready_) return;
  painter_.MakeCurrent();
  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplOpenGL3_RenderDrawData(painter_.Paint(list));
}

}  // namespace prowl
