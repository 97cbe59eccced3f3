#pragma once
// The backend that draws in the window, with OpenGL 3.3 core or OpenGL ES
// 3.0 (the same code; shaders get their version line at start). Meshes and
// textures are uploaded on first use (textures again after each change) and
// released when their asset is gone. Every batch is one instanced draw; the
// sky is one full-screen triangle; blended batches, blob shadows and
// particles come after the opaque ones without writing depth; the sun's
// shadow maps, when a pass has them, are drawn before it. GL errors are
// checked once a frame and logged.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/render/RenderBackend.h"

namespace prowl {

class GlRenderer final : public RenderBackend {
 public:
  GlRenderer();
  ~GlRenderer() override;
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  // Compiles the shaders; needs the context current. False with a reason.
  bool Init(const char* glslVersion, bool gles, std::string& error);

  void BeginFrame(int pixelWidth, int pixelHeight) override;
  void DrawPass(const RenderPass& pass) override;
  void ClearTarget(Texture& target) override;
  void EndFrame() override;
  uintptr_t NativeTexture(Texture& texture) override;

  // GL errors seen so far (each is logged once a frame).
  int ErrorCount() const { return errors_; }

 private:
  struct Programs;
  struct GpuMesh;
  struct GpuTexture;
  struct Target;
  struct ShadowMap;

  GpuMesh& Upload(const std::shared_ptr<const Mesh>& mesh);
  GpuTexture& Upload(Texture& texture);
  Target& TargetFor(Texture& texture);
  void DrawSky(const RenderPass& pass);
  void UseMaterial(const Material& material);
  void Draw(const DrawBatch& batch);
  void DrawInstances(const DrawBatch& batch);
  ShadowMap& ShadowMapFor(int width, int height);
  void DrawShadowMaps(const RenderPass& pass);
  void UseShadowMaps(const RenderPass& pass);
  void DrawVertices(const std::vector<ColoredVertex>& vertices, unsigned mode);
  void CheckErrors(const char* where);

  std::unique_ptr<Programs> programs_;
  std::unordered_map<const Mesh*, std::unique_ptr<GpuMesh>> meshes_;
  std::unordered_map<uint64_t, std::unique_ptr<GpuTexture>> textures_;
  std::unordered_map<uint64_t, std::unique_ptr<Target>> targets_;
  std::unique_ptr<Texture> white_;
  std::unique_ptr<ShadowMap> shadowMap_;
  const QualityLevel* passQuality_ = nullptr;  // of the pass being drawn
  unsigned instanceBuffer_ = 0;
  unsigned dynamicVao_ = 0;
  unsigned dynamicBuffer_ = 0;
  unsigned emptyVao_ = 0;
  int frameWidth_ = 0;
  int frameHeight_ = 0;
  int errors_ = 0;
};

}  // namespace prowl
