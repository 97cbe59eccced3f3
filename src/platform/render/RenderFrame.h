#pragma once
// What one camera draws in a frame, gathered by the RenderSystem and handed
// to the backend (GL or null). Everything here is plain data in world space,
// so culling, batching, sorting and the draw-call count are the same code
// headless and in a window.

#include <memory>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Mesh.h"
#include "platform/render/Material.h"
#include "platform/render/RenderQuality.h"
#include "platform/render/Texture.h"

namespace prowl {

enum class FogMode { Exponential, ExponentialSquared };
PROWL_ENUM(FogMode, {"Exponential", 0}, {"ExponentialSquared", 1})

struct InstanceData {
  Mat4 model{1.f};
  Color tint;
};

// One draw call: a mesh and a material at one or more places.
struct DrawBatch {
  std::shared_ptr<const Mesh> mesh;
  std::shared_ptr<const Material> material;
  std::vector<InstanceData> instances;
};

struct ColoredVertex {
  Vec3 position{0.f};
  Color color;
  Vec2 uv{0.f};
};

// Camera-facing quads of one particle system, six vertices each.
struct ParticleDraw {
  std::shared_ptr<const Material> material;
  std::vector<ColoredVertex> vertices;
};

struct Lighting {
  bool hasLight = false;
  Vec3 lightDirection{0.f, -1.f, 0.f};  // unit, the way the light travels
  Color lightColor;                     // colour times intensity
  Color ambient{0.2f, 0.2f, 0.2f, 1.f};
  bool fog = false;
  FogMode fogMode = FogMode::ExponentialSquared;
  Color fogColor{0.5f, 0.5f, 0.5f, 1.f};
  float fogDensity = 0.01f;  // per metre
  Color skyTop;
  Color skyHorizon;
  Color skyBottom;
};

// One sun shadow map: the depth of the casters seen from the light.
struct ShadowCascade {
  Mat4 viewProjection{1.f};  // world to the light's clip space
  float farDistance = 0.f;   // (m) along the camera's view, where the next cascade takes over
  std::vector<DrawBatch> casters;
};

enum class ClearMode { Sky, SolidColor, DepthOnly };

struct RenderPass {
  Mat4 view{1.f};
  Mat4 projection{1.f};
  Vec3 cameraPosition{0.f};
  std::shared_ptr<Texture> target;  // null: the window
  int pixelWidth = 0;
  int pixelHeight = 0;
  ClearMode clear = ClearMode::Sky;
  Color background;
  Lighting lighting;
  const QualityLevel* quality = nullptr;  // what this pass draws beyond the plain look; null: plain
  float time = 0.f;                       // (s) for wind and water, game time

  std::vector<ShadowCascade> shadows;  // drawn first, into the shadow maps; empty: none
  int shadowMapSize = 0;               // (texels) per side of each cascade's map
  std::vector<DrawBatch> opaque;
  std::vector<DrawBatch> blended;  // back to front, after the opaque ones
  DrawBatch blobShadows;           // ground quads under characters
  std::vector<ParticleDraw> particles;
  std::vector<ColoredVertex> debugLines;  // pairs of points

  int DrawCalls() const;
  int64_t Triangles() const;
};

struct FrameStats {
  int passes = 0;
  int drawCalls = 0;
  int64_t triangles = 0;
  int instances = 0;
  int culled = 0;  // renderer parts outside every view
};

}  // namespace prowl
