#pragma once
// The world's renderer front end. Cameras, renderers, lights, render settings
// and particle systems register while they are active and enabled. Each frame it
// simulates particles (Animation phase, game time) and, in the Render phase,
// builds one RenderPass per enabled camera (render-target cameras first,
// then screen cameras by depth): culls against the view, batches equal
// mesh+material pairs into instanced draws, sorts blended ones back to front,
// adds blob shadows, particles and the debug view, and hands each pass to
// the active backend (GL in a window, null headless). Headless, with no
// backend set, a frame only keeps render targets' content up to date: its
// passes are built when first asked for (LastPasses, LastFrameStats, the
// dump), from the scene as it is then.

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/DebugLines.h"
#include "platform/render/RenderFrame.h"
#include "platform/render/RenderQuality.h"
#include "platform/render/Renderer.h"

namespace prowl {

class Camera;
class Light;
class RenderBackend;
class ParticleSystem;
class RenderSettings;
class SkinnedMeshRenderer;
class World;

class RenderSystem final : public EngineSystem {
 public:
  explicit RenderSystem(World& world);
  ~RenderSystem() override;

  void OnPhase(FramePhase phase, World& world) override;

  void Add(Renderer& renderer);
  void Remove(Renderer& renderer);
  void Add(Camera& camera);
  void Remove(Camera& camera);
  void Add(Light& light);
  void Remove(Light& light);
  void Add(ParticleSystem& particles);
  void Remove(ParticleSystem& particles);
  void Add(RenderSettings& settings);
  void Remove(RenderSettings& settings);

  // The enabled render settings created first, or null.
  RenderSettings* CurrentSettings() const { return settings_.empty() ? nullptr : settings_.front(); }

  // The first enabled directional light, or null.
  Light* MainLight() const;
  // The passes of the last frame, in drawing order.
  const std::vector<RenderPass>& LastPasses() const;
  const FrameStats& LastFrameStats() const;

  // The debug view (F3): providers add their shapes each frame while it is on.
  bool DebugViewEnabled() const { return debugView_; }
  void SetDebugView(bool enabled) { debugView_ = enabled; }
  using DebugProvider = std::function<void(DebugLines&)>;
  int AddDebugProvider(DebugProvider provider);
  void RemoveDebugProvider(int id);

  // The graphics quality levels' names, as content lists them (low first).
  std::vector<std::string> QualityLevels() const;
  // The level in use: the stored choice (preference kQualityPref) when it
  // names a level, else the content's default.
  const std::string& Quality() const { return CurrentQuality().name; }
  const QualityLevel& CurrentQuality() const;
  // Uses that level from the next frame on and stores the choice. An unknown
  // name changes nothing (a log line says so).
  void SetQuality(std::string_view name);
  static constexpr const char* kQualityPref = "settings.graphicsQuality";

  // Render settings, the main light and the cameras, for `--dump scene`.
  Json DumpState() const;

  // The material of renderers that have none: white, flat-shaded.
  static std::shared_ptr<const Material> DefaultMaterial();

 private:
  struct BatchKey {
    const Mesh* mesh;
    const Material* material;
    bool operator==(const BatchKey&) const = default;
  };
  struct BatchKeyHash {
    size_t operator()(const BatchKey& key) const;
  };
  struct BatchSlot {
    uint64_t pass = 0;  // the pass that last used it
    size_t index = 0;   // in that pass's opaque batches
  };

  void SimulateParticles(float dt);
  void Render();
  void OrderCameras();
  void BuildPasses(RenderBackend* backend);
  void BuildIfPending() const;
  void UpdateTargets(RenderBackend& backend);
  void Recycle(RenderPass& pass);
  DrawBatch NewBatch(const RenderItem& item);
  void BuildPass(const Camera& camera, const std::vector<RenderItem>& items, const Lighting& lighting,
                 RenderPass& pass);
  void AddBlobShadows(RenderPass& pass) const;
  void AddShadowCascades(const Camera& camera, const std::vector<RenderItem>& items, RenderPass& pass);
  void AddParticles(RenderPass& pass);
  Lighting CurrentLighting() const;
  const QualitySettings& Qualities() const;

  [[maybe_unused]] World& world_;
  std::vector<Renderer*> renderers_;
  std::vector<Camera*> cameras_;
  std::vector<Light*> lights_;
  std::vector<ParticleSystem*> particles_;
  std::vector<RenderSettings*> settings_;              // by object creation order
  std::vector<std::weak_ptr<Texture>> renderTargets_;  // every target a camera drew into
  std::vector<std::pair<int, DebugProvider>> debugProviders_;
  int nextProviderId_ = 1;
  bool debugView_ = false;
  std::set<std::string> misconfigured_;  // cameras already reported
  std::vector<RenderPass> passes_;
  FrameStats stats_;
  bool pending_ = false;  // headless: this frame's passes not built yet
  // Kept from frame to frame for their storage: a steady frame allocates nothing.
  std::vector<RenderItem> items_;
  std::vector<InstanceData> blobs_;
  std::vector<Camera*> cameraOrder_;  // this frame's, those that draw
  std::vector<const Texture*> drawnTargets_;
  std::vector<ParticleSystem*> simulating_;
  std::vector<std::pair<float, size_t>> blendedOrder_;   // distance, item
  std::vector<std::pair<float, size_t>> particleOrder_;  // distance, index
  std::vector<std::vector<InstanceData>> spareInstances_;
  std::vector<std::vector<ColoredVertex>> spareVertices_;
  std::unordered_map<BatchKey, BatchSlot, BatchKeyHash> batchSlots_;
  uint64_t passSerial_ = 0;
  // Read from the configuration and the stored choice when first asked for.
  mutable std::unique_ptr<QualitySettings> qualities_;
  mutable size_t quality_ = 0;  // index in qualities_->levels
};

}  // namespace prowl
