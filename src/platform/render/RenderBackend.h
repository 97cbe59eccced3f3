#pragma once
// Where frames go: the GL renderer in a window, the null renderer headless
// (the default). Game code never sees which one runs; the window installs
// its renderer with SetActive while it is open.

#include <cstdint>

#include "platform/render/RenderFrame.h"

namespace prowl {

class RenderBackend {
 public:
  virtual ~RenderBackend() = default;

  // Frame of `pixelWidth` x `pixelHeight` drawable pixels.
  virtual void BeginFrame(int pixelWidth, int pixelHeight) = 0;
  // Passes come in drawing order: render-target cameras first, then the
  // screen's cameras by depth.
  virtual void DrawPass(const RenderPass& pass) = 0;
  // A render target no camera drew into this frame (its camera is off): it
  // shows nothing until a camera draws into it again.
  virtual void ClearTarget(Texture& target) = 0;
  virtual void EndFrame() = 0;
  // The native handle of a texture for the interface drawer (a GL texture
  // name; 0 when the backend draws nothing). Uploads it when needed.
  virtual uintptr_t NativeTexture(Texture& texture) = 0;

  static RenderBackend& Active();
  // Null goes back to the null renderer.
  static void SetActive(RenderBackend* backend);
  // True while none is set: frames go to the null renderer of headless runs,
  // which nothing reads.
  static bool Headless();
};

}  // namespace prowl
