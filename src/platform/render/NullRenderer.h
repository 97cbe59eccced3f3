#pragma once
// The backend of headless runs and tests: draws nothing, keeps what it was
// asked to draw in the last frame so tests can look at it.

#include <vector>

#include "platform/render/RenderBackend.h"

namespace prowl {

class NullRenderer final : public RenderBackend {
 public:
  struct PassSummary {
    bool toTexture = false;
    int drawCalls = 0;
    int64_t triangles = 0;
    Lighting lighting;
  };

  void BeginFrame(int pixelWidth, int pixelHeight) override;
  void DrawPass(const RenderPass& pass) override;
  void ClearTarget(Texture& target) override;
  void EndFrame() override {}
  uintptr_t NativeTexture(Texture&) override { return 0; }

  const std::vector<PassSummary>& LastFrame() const { return passes_; }
  int FramesBegun() const { return frames_; }

 private:
  std::vector<PassSummary> passes_;
  int frames_ = 0;
};

}  // namespace prowl
