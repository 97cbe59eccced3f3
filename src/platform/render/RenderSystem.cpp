#include "platform/render/RenderSystem.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRecipes.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/RenderSettings.h"
#include "platform/core/Screen.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/TextureRecipes.h"
#include "platform/scene/SceneDump.h"

namespace prowl {

namespace {

template <class T>
void AddOnce(std::vector<T*>& list, T& item) {
  if (std::find(list.begin(), list.end(), &item) == list.end()) list.push_back(&item);
}

template <class T>
void RemoveFrom(std::vector<T*>& list, T& item) {
  list.erase(std::remove(list.begin(), list.end(), &item), list.end());
}

// White disc fading to transparent at the rim: particles and blob shadows.
std::shared_ptr<Texture> SoftDotTexture() {
  static const std::shared_ptr<Texture> dot = [] {
    std::string error;
    auto texture = BuildTexture(Json{{"recipe", "radial"}, {"from", "#ffffffff"}, {"to", "#ffffff00"},
                                     {"width", 32}, {"height", 32}, {"wrap", "Clamp"}},
                                error);
    texture->SetName("SoftDot");
    return texture;
  }();
  return dot;
}

std::shared_ptr<const Material> UnlitBlended(const char* name, const Color& color) {
  auto material = std::make_shared<Material>();
  material->SetName(name);
  material->color = color;
  material->mainTexture = AssetRef<Texture>(SoftDotTexture());
  material->shading = Shading::Unlit;
  material->renderMode = RenderMode::Transparent;
  return material;
}

std::shared_ptr<const Material> ParticleMaterial() {
  static const auto material = UnlitBlended("DefaultParticle", Color());
  return material;
}

std::shared_ptr<const Material> BlobShadowMaterial() {
  static const auto material = UnlitBlended("BlobShadow", Color(0.f, 0.f, 0.f, 0.45f));
  return material;
}

std::shared_ptr<const Mesh> GroundQuad() {
  static const auto quad = std::make_shared<const Mesh>(MakeGroundQuad());
  return quad;
}

struct Frustum {
  Vec4 planes[6];

  explicit Frustum(const Mat4& m) {
    const auto row = [&](int i) { return Vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
    const Vec4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    const Vec4 raw[6] = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    for (int i = 0; i < 6; ++i) {
      const float length = glm::length(Vec3(raw[i]));
      planes[i] = length > 0.f ? raw[i] / length : raw[i];
    }
  }

  bool Touches(const Vec3& center, float radius) const {
    for (const Vec4& plane : planes) {
      if (glm::dot(Vec3(plane), center) + plane.w < -radius) return false;
    }
    return true;
  }
};

float MaxScale(const Mat4& m) {
  return std::max({glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2]))});
}

struct BatchKey {
  const Mesh* mesh;
  const Material* material;
  bool operator==(const BatchKey&) const = default;
};

struct BatchKeyHash {
  size_t operator()(const BatchKey& key) const {
    return std::hash<const void*>()(key.mesh) * 31u ^ std::hash<const void*>()(key.material);
  }
};

Json ColorJson(const Color& c) { return Json::array({c.r, c.g, c.b, c.a}); }

// `--dump scene` shows the render settings, the main light and the cameras.
[[maybe_unused]] const bool kRenderDump =
    SceneDump::RegisterSection("render", [](World& world) { return world.System<RenderSystem>().DumpState(); });

}  // namespace

RenderSystem::RenderSystem(World& world) : world_(world) {}
RenderSystem::~RenderSystem() = default;

std::shared_ptr<const Material> RenderSystem::DefaultMaterial() {
  static const auto material = [] {
    auto white = std::make_shared<Material>();
    white->SetName("Default");
    return std::shared_ptr<const Material>(white);
  }();
  return material;
}

void RenderSystem::Add(Renderer& renderer) { AddOnce(renderers_, renderer); }
void RenderSystem::Remove(Renderer& renderer) { RemoveFrom(renderers_, renderer); }
void RenderSystem::Add(Camera& camera) { AddOnce(cameras_, camera); }
void RenderSystem::Remove(Camera& camera) { RemoveFrom(cameras_, camera); }
void RenderSystem::Add(Light& light) { AddOnce(lights_, light); }
void RenderSystem::Remove(Light& light) { RemoveFrom(lights_, light); }
void RenderSystem::Add(ParticleSystem& particles) { AddOnce(particles_, particles); }
void RenderSystem::Remove(ParticleSystem& particles) { RemoveFrom(particles_, particles); }
void RenderSystem::Remove(RenderSettings& settings) { RemoveFrom(settings_, settings); }

void RenderSystem::Add(RenderSettings& settings) {
  if (std::find(settings_.begin(), settings_.end(), &settings) != settings_.end()) return;
  auto later = std::upper_bound(settings_.begin(), settings_.end(), settings.Object().Serial(),
                                [](uint64_t serial, const RenderSettings* other) { return serial < other->Object().Serial(); });
  settings_.insert(later, &settings);
}

int RenderSystem::AddDebugProvider(DebugProvider provider) {
  debugProviders_.emplace_back(nextProviderId_, std::move(provider));
  return nextProviderId_++;
}

void RenderSystem::RemoveDebugProvider(int id) {
  std::erase_if(debugProviders_, [id](const auto& entry) { return entry.first == id; });
}

Light* RenderSystem::MainLight() const {
  for (Light* light : lights_) {
    if (light->type == LightType::Directional && light->IsActiveAndEnabled()) return light;
  }
  return nullptr;
}

void RenderSystem::OnPhase(FramePhase phase, World& world) {
  if (phase == FramePhase::Animation) SimulateParticles(world.time.DeltaTime());
  if (phase == FramePhase::Render) Render();
}

void RenderSystem::SimulateParticles(float dt) {
  // A finishing system may switch itself off (and leave the list) as it goes.
  const std::vector<ParticleSystem*> systems = particles_;
  for (ParticleSystem* system : systems) {
    if (system->IsActiveAndEnabled()) system->Simulate(dt);
  }
}

Lighting RenderSystem::CurrentLighting() const {
  Lighting lighting;
  static const RenderSettings defaults;
  const RenderSettings* found = CurrentSettings();
  const RenderSettings& settings = found ? *found : defaults;
  lighting.ambient = settings.ambientLight;
  lighting.fog = settings.fog;
  lighting.fogMode = settings.fogMode;
  lighting.fogColor = settings.fogColor;
  lighting.fogDensity = std::isfinite(settings.fogDensity) ? std::max(settings.fogDensity, 0.f) : 0.f;
  lighting.skyTop = settings.skyTopColor;
  lighting.skyHorizon = settings.skyHorizonColor;
  lighting.skyBottom = settings.skyGroundColor;
  if (const Light* light = MainLight()) {
    lighting.hasLight = true;
    const Vec3 direction = SafeNormalize(light->GetTransform().Forward());
    lighting.lightDirection = direction == Vec3(0.f) ? Vec3(0.f, -1.f, 0.f) : direction;
    const float intensity = std::isfinite(light->intensity) ? std::max(light->intensity, 0.f) : 0.f;
    lighting.lightColor = Color(light->color.r * intensity, light->color.g * intensity, light->color.b * intensity, 1.f);
  }
  return lighting;
}

float RenderSystem::BoundingRadius(const std::shared_ptr<const Mesh>& mesh, Vec3& center) {
  MeshBounds& entry = bounds_[mesh.get()];
  // The same live mesh: one control block, not expired (cheaper than a lock per item).
  const bool same = !entry.mesh.owner_before(mesh) && !mesh.owner_before(entry.mesh) && !entry.mesh.expired();
  if (!same) {
    Vec3 min, max;
    mesh->Bounds(min, max);
    entry.mesh = mesh;
    entry.center = (min + max) * 0.5f;
    entry.radius = glm::length(max - min) * 0.5f;
  }
  center = entry.center;
  return entry.radius;
}

RenderPass RenderSystem::BuildPass(const Camera& camera, const std::vector<RenderItem>& items, const Lighting& lighting) {
  RenderPass pass;
  pass.view = camera.ViewMatrix();
  pass.projection = camera.ProjectionMatrix();
  pass.cameraPosition = camera.GetTransform().Position();
  pass.target = camera.targetTexture.Shared();
  pass.pixelWidth = pass.target ? pass.target->Width() : Screen::PixelWidth();
  pass.pixelHeight = pass.target ? pass.target->Height() : Screen::PixelHeight();
  pass.clear = camera.clearFlags == CameraClearFlags::Skybox       ? ClearMode::Sky
               : camera.clearFlags == CameraClearFlags::SolidColor ? ClearMode::SolidColor
                                                                   : ClearMode::DepthOnly;
  pass.background = camera.backgroundColor;
  pass.lighting = lighting;

  const Frustum frustum(pass.projection * pass.view);
  std::unordered_map<BatchKey, size_t, BatchKeyHash> batchIndex;
  std::vector<std::pair<float, DrawBatch>> blended;
  for (const RenderItem& item : items) {
    Vec3 localCenter;
    const float radius = BoundingRadius(item.mesh, localCenter) * MaxScale(item.model);
    const Vec3 center = Vec3(item.model * Vec4(localCenter, 1.f));
    if (!frustum.Touches(center, radius)) {
      ++stats_.culled;
      continue;
    }
    if (item.material->IsBlended()) {
      blended.emplace_back(glm::length(center - pass.cameraPosition),
                           DrawBatch{item.mesh, item.material, {{item.model, item.tint}}});
      continue;
    }
    const BatchKey key{item.mesh.get(), item.material.get()};
    auto [found, isNew] = batchIndex.try_emplace(key, pass.opaque.size());
    if (isNew) pass.opaque.push_back({item.mesh, item.material, {}});
    pass.opaque[found->second].instances.push_back({item.model, item.tint});
  }
  std::stable_sort(blended.begin(), blended.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  for (auto& [distance, batch] : blended) pass.blended.push_back(std::move(batch));
  return pass;
}

namespace {

void AddBlobShadows(RenderPass& pass, const std::vector<InstanceData>& blobs) {
  if (blobs.empty()) return;
  pass.blobShadows.mesh = GroundQuad();
  pass.blobShadows.material = BlobShadowMaterial();
  pass.blobShadows.instances = blobs;
}

void AddParticles(RenderPass& pass, const std::vector<ParticleSystem*>& systems) {
  const Mat4 cameraToWorld = glm::inverse(pass.view);
  const Vec3 right = Vec3(cameraToWorld[0]), up = Vec3(cameraToWorld[1]);
  for (const ParticleSystem* system : systems) {
    if (!system->IsActiveAndEnabled() || system->ParticleCount() == 0) continue;
    ParticleDraw draw;
    draw.material = system->material ? system->material.Shared() : ParticleMaterial();
    std::vector<std::pair<float, const ParticleSystem::Particle*>> order;
    for (const auto& particle : system->Particles()) {
      order.emplace_back(glm::length(system->WorldPosition(particle) - pass.cameraPosition), &particle);
    }
    if (draw.material->renderMode != RenderMode::Additive) {
      std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    }
    draw.vertices.reserve(order.size() * 6);
    for (const auto& [distance, particle] : order) {
      const Vec3 center = system->WorldPosition(*particle);
      const float half = system->SizeOf(*particle) * 0.5f;
      const Color color = system->ColorOf(*particle);
      const Vec3 r = right * half, u = up * half;
      const ColoredVertex a{center - r - u, color, {0.f, 0.f}}, b{center + r - u, color, {1.f, 0.f}};
      const ColoredVertex c{center + r + u, color, {1.f, 1.f}}, d{center - r + u, color, {0.f, 1.f}};
      draw.vertices.insert(draw.vertices.end(), {a, d, c, a, c, b});
    }
    pass.particles.push_back(std::move(draw));
  }
}

}  // namespace

void RenderSystem::Render() {
  std::vector<RenderItem> items;
  std::vector<InstanceData> blobs;
  for (const Renderer* renderer : renderers_) {
    renderer->CollectItems(items);
    const auto* skinned = dynamic_cast<const SkinnedMeshRenderer*>(renderer);
    if (skinned && skinned->blobShadow) {
      const float radius = skinned->ShadowRadius();
      if (radius > 0.f) {
        const Vec3 ground = skinned->GetTransform().Position() + Vec3(0.f, 0.03f, 0.f);
        blobs.push_back({glm::translate(Mat4(1.f), ground) * glm::scale(Mat4(1.f), Vec3(radius * 2.f, 1.f, radius * 2.f)),
                         Color()});
      }
    }
  }
  DebugLines lines;
  if (debugView_) {
    for (auto& [id, provider] : debugProviders_) provider(lines);
  }

  std::vector<Camera*> order = cameras_;
  std::stable_sort(order.begin(), order.end(), [](const Camera* a, const Camera* b) {
    const bool aTexture = static_cast<bool>(a->targetTexture), bTexture = static_cast<bool>(b->targetTexture);
    if (aTexture != bTexture) return aTexture;
    return a->depth < b->depth;
  });

  RenderBackend& backend = RenderBackend::Active();
  backend.BeginFrame(Screen::PixelWidth(), Screen::PixelHeight());
  passes_.clear();
  stats_ = FrameStats{};
  const Lighting lighting = CurrentLighting();
  std::vector<const Texture*> drawnTargets;
  for (const Camera* camera : order) {
    if (camera->targetTexture && !camera->targetTexture->IsRenderTarget()) {
      if (misconfigured_.insert(camera->Object().Path()).second) {
        Log("Camera ", camera->Object().Path(), ": target texture ", camera->targetTexture.Name(),
            " is not a render target (define it with \"renderTarget\": true); the camera draws nothing");
      }
      continue;
    }
    RenderPass pass = BuildPass(*camera, items, lighting);
    AddBlobShadows(pass, blobs);
    AddParticles(pass, particles_);
    if (!pass.target) pass.debugLines = lines.Vertices();
    backend.DrawPass(pass);
    if (pass.target) {
      pass.target->SetHasContent(true);
      drawnTargets.push_back(pass.target.get());
      const bool known = std::any_of(renderTargets_.begin(), renderTargets_.end(),
                                     [&](const auto& seen) { return seen.lock() == pass.target; });
      if (!known) renderTargets_.push_back(pass.target);
    }
    ++stats_.passes;
    stats_.drawCalls += pass.DrawCalls();
    stats_.triangles += pass.Triangles();
    for (const DrawBatch& batch : pass.opaque) stats_.instances += static_cast<int>(batch.instances.size());
    stats_.instances += static_cast<int>(pass.blended.size());
    passes_.push_back(std::move(pass));
  }
  std::erase_if(renderTargets_, [](const auto& seen) { return seen.expired(); });
  for (const auto& seen : renderTargets_) {
    const std::shared_ptr<Texture> target = seen.lock();
    if (std::find(drawnTargets.begin(), drawnTargets.end(), target.get()) != drawnTargets.end()) continue;
    if (target->HasContent()) {
      target->SetHasContent(false);
      backend.ClearTarget(*target);
    }
  }
  backend.EndFrame();
}

Json RenderSystem::DumpState() const {
  Json out = Json::object();
  const RenderSettings* settings = CurrentSettings();
  static const RenderSettings defaults;
  Json renderSettings = WriteFields(RenderSettings::StaticType(), settings ? settings : &defaults);
  renderSettings["object"] = settings ? Json(settings->Object().Path()) : Json(nullptr);
  out["renderSettings"] = std::move(renderSettings);
  if (const Light* light = MainLight()) {
    out["mainLight"] = {{"object", light->Object().Path()},
                        {"color", ColorJson(light->color)},
                        {"intensity", light->intensity}};
  } else {
    out["mainLight"] = nullptr;
  }
  Json cameras = Json::array();
  for (const Camera* camera : cameras_) {
    cameras.push_back({{"object", camera->Object().Path()},
                       {"tag", camera->Tag()},
                       {"orthographic", camera->orthographic},
                       {"targetTexture", camera->targetTexture ? Json(std::string(camera->targetTexture.Name())) : Json(nullptr)}});
  }
  out["cameras"] = std::move(cameras);
  out["lastFrame"] = {{"passes", stats_.passes}, {"drawCalls", stats_.drawCalls}, {"triangles", stats_.triangles}};
  return out;
}

}  // namespace prowl
