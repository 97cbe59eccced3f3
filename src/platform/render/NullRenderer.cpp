/*
 * Records a summary of each pass instead of drawing it, and holds the active backend of the whole
 * program, with a null renderer standing in while none is set.
 */
#include "platform/render/NullRenderer.h"

namespace prowl {

void NullRenderer::BeginFrame(int, int) {
  passes_.clear();
  ++frames_;
}

void NullRenderer::DrawPass(const RenderPass& pass) {
  passes_.push_back({pass.target != nullptr, pass.DrawCalls(), pass.Triangles(), pass.lighting});
}

void NullRenderer::ClearTarget(Texture&) {}

namespace {
// A local static is initialised on first call, so even other static initialisers can use it.
RenderBackend*& ActivePointer() {
  static RenderBackend* active = nullptr;
  return active;
}
}  // namespace

RenderBackend& RenderBackend::Active() {
  static NullRenderer fallback;
  return ActivePointer() ? *ActivePointer() : fallback;
}

void RenderBackend::SetActive(RenderBackend* backend) { ActivePointer() = backend; }

bool RenderBackend::Headless() { return ActivePointer() == nullptr; }

}  // namespace prowl
