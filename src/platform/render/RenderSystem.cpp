/*
 * Turns the registered renderers, cameras, lights, particle systems and settings into one
 * RenderPass per camera and hands the passes to the backend. Particles are simulated in the
 * Animation phase. In the Render phase the cameras are ordered, then the items are gathered once
 * and culled and batched anew for each camera. In a headless run the passes are only marked as
 * pending and get built when something asks for them or their statistics. Batch slots, sort
 * buffers and spare lists are members shared by all passes, so passes must be built one after
 * another.
 */
#include "platform/render/RenderSystem.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/core/World.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRecipes.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/ShadowCascades.h"
#include "platform/render/TextureRecipes.h"
#include "platform/scene/Config.h"
#include "platform/scene/SceneDump.h"

namespace prowl {

namespace {

// Adding an item twice leaves one entry, so it is not drawn or simulated twice. The list keeps the
// order of registration, which later decides ties in sorting and which light comes first.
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
    // Both colours are white and only the alpha falls, from ff to 00, so a tint keeps its hue out
    // to the rim.
    auto texture = BuildTexture(Json{{"recipe", "radial"},
                                     {"from", "#ffffffff"},
                                     {"to", "#ffffff00"},
                                     {"width", 32},
                                     {"height", 32},
                                     {"wrap", "Clamp"}},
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

// The six planes that bound a view-projection matrix's volume, with normals pointing inwards. It
// serves the cameras' views as well as the shadow cascades' light boxes.
struct Frustum {
  Vec4 planes[6];

  explicit Frustum(const Mat4& m) {
    // glm stores matrices by column, so a row has to be picked out of the four columns.
    const auto row = [&](int i) { return Vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
    const Vec4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    // A point is inside when its clip coordinates lie between -w and w. Each of those limits is a
    // plane: x >= -w, for example, is the same as dot(r3 + r0, point) >= 0.
    const Vec4 raw[6] = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    for (int i = 0; i < 6; ++i) {
      const float length = glm::length(Vec3(raw[i]));
      // Dividing by the normal's length makes plane distances come out in world units, so they can
      // be compared with a radius. A normal of zero length is left as it is, to avoid dividing by
      // zero.
      planes[i] = length > 0.f ? raw[i] / length : raw[i];
    }
  }

  bool Touches(const Vec3& center, float radius) const {
    for (const Vec4& plane : planes) {
      // The sum is the signed distance to the plane, negative outside. With a radius of 2, a
      // centre 1.5 outside still touches and one 2.5 outside does not. A sphere near a corner can
      // pass without being in the volume, which costs a needless draw but loses nothing visible.
      if (glm::dot(Vec3(plane), center) + plane.w < -radius) return false;
    }
    return true;
  }
};

// The first three columns are the object's axes with their scale in them. Taking the longest keeps
// a bounding sphere large enough under uneven scale: radius 1 with scale (1, 3, 2) becomes 3.
float MaxScale(const Mat4& m) {
  return std::max({glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2]))});
}

Json ColorJson(const Color& c) { return Json::array({c.r, c.g, c.b, c.a}); }

// `--dump scene` shows the render settings, the main light and the cameras.
[[maybe_unused]] const bool kRenderDump =
    SceneDump::RegisterSection("render", [](World& world) { return world.System<RenderSystem>().DumpState(); });

}  // namespace

// Multiplying the mesh's hash first makes the two pointers count differently. The material may be
// null, as it is for most shadow casters, and hashes like any other pointer.
size_t RenderSystem::BatchKeyHash::operator()(const BatchKey& key) const {
  return std::hash<const void*>()(key.mesh) * 31u ^ std::hash<const void*>()(key.material);
}

RenderSystem::RenderSystem(World& world) : world_(world) {}
RenderSystem::~RenderSystem() = default;

// Batches are keyed by the material's address, so users of the default have to share this one
// instance to end up in the same draw call.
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
  // Keeps the list sorted by the objects' serial numbers, whatever order the components are
  // enabled in. With 3 and 8 in the list, a new 5 goes in front of the 8.
  auto later =
      std::upper_bound(settings_.begin(), settings_.end(), settings.Object().Serial(),
                       [](uint64_t serial, const RenderSettings* other) { return serial < other->Object().Serial(); });
  settings_.insert(later, &settings);
}

int RenderSystem::AddDebugProvider(DebugProvider provider) {
  // The entry is stored under the same number that is returned; the counter moves on only
  // afterwards, so the next provider gets a fresh id.
  debugProviders_.emplace_back(nextProviderId_, std::move(provider));
  return nextProviderId_++;
}

void RenderSystem::RemoveDebugProvider(int id) {
  std::erase_if(debugProviders_, [id](const auto& entry) { return entry.first == id; });
}

// Several directional lights may be active; the first one registered wins. Null means the scene is
// drawn without a main light and, as AddShadowCascades checks, without sun shadows.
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
  simulating_ = particles_;
  for (ParticleSystem* system : simulating_) {
    // Checked when its turn comes, because the step of an earlier system may have switched this
    // one off since the list was copied.
    if (system->IsActiveAndEnabled()) system->Simulate(dt);
  }
}

Lighting RenderSystem::CurrentLighting() const {
  Lighting lighting;
  // Stands in when the scene has no settings. It belongs to no object, so reading the lighting
  // adds nothing to the scene.
  static const RenderSettings defaults;
  const RenderSettings* found = CurrentSettings();
  const RenderSettings& settings = found ? *found : defaults;
  lighting.ambient = settings.ambientLight;
  lighting.fog = settings.fog;
  lighting.fogMode = settings.fogMode;
  lighting.fogColor = settings.fogColor;
  // A NaN or infinite density turns into 0 and a negative one is raised to 0, so the backend gets
  // a finite number to compute fog with.
  lighting.fogDensity = std::isfinite(settings.fogDensity) ? std::max(settings.fogDensity, 0.f) : 0.f;
  lighting.skyTop = settings.skyTopColor;
  lighting.skyHorizon = settings.skyHorizonColor;
  lighting.skyBottom = settings.skyGroundColor;
  if (const Light* light = MainLight()) {
    lighting.hasLight = true;
    const Vec3 direction = SafeNormalize(light->GetTransform().Forward());
    // Falls back to straight down when no direction can be had, because the frame promises a unit
    // vector and the cascades are fitted along it.
    lighting.lightDirection = direction == Vec3(0.f) ? Vec3(0.f, -1.f, 0.f) : direction;
    // The intensity is folded into the colour here, so components may exceed 1: a red of 0.8 at
    // intensity 2 becomes 1.6. Negative and non-finite intensities give a black light.
    const float intensity = std::isfinite(light->intensity) ? std::max(light->intensity, 0.f) : 0.f;
    lighting.lightColor =
        Color(light->color.r * intensity, light->color.g * intensity, light->color.b * intensity, 1.f);
  }
  return lighting;
}

namespace {

// Orders equal elements as they came: for the few cameras of a frame, and
// without the temporary buffer std::stable_sort takes from the heap.
template <class T, class Before>
void InsertionSort(std::vector<T>& list, Before before) {
  for (size_t i = 1; i < list.size(); ++i) {
    // `before` must be a strict comparison: equal elements then never swap, which is what keeps
    // their order.
    for (size_t j = i; j > 0 && before(list[j], list[j - 1]); --j) std::swap(list[j], list[j - 1]);
  }
}

}  // namespace

// The instance and vertex lists of the last frame's passes go back to the
// spares, so a steady frame fills storage it already has.
void RenderSystem::Recycle(RenderPass& pass) {
  auto keep = [this](DrawBatch& batch) {
    // clear() keeps the vector's capacity, and that capacity is what the spare list is for.
    // NewBatch relies on the lists it takes from there being empty.
    batch.instances.clear();
    spareInstances_.push_back(std::move(batch.instances));
  };
  for (DrawBatch& batch : pass.opaque) keep(batch);
  for (DrawBatch& batch : pass.blended) keep(batch);
  for (ShadowCascade& cascade : pass.shadows) {
    for (DrawBatch& batch : cascade.casters) keep(batch);
    // The cascade entries themselves stay; AddShadowCascades resizes them or BuildPasses clears
    // them. Their casters must be emptied here, or the next frame would append to old ones.
    cascade.casters.clear();
  }
  for (ParticleDraw& draw : pass.particles) {
    draw.vertices.clear();
    spareVertices_.push_back(std::move(draw.vertices));
  }
  pass.opaque.clear();
  pass.blended.clear();
  pass.particles.clear();
  // Letting go of the mesh and material also makes the batch count no triangles if the next frame
  // has no blob shadows.
  pass.blobShadows.mesh.reset();
  pass.blobShadows.material.reset();
  pass.blobShadows.instances.clear();
  pass.debugLines.clear();
}

DrawBatch RenderSystem::NewBatch(const RenderItem& item) {
  // The batch shares ownership of the mesh and material, so a pass kept after the frame still has
  // valid ones even if their renderer is gone.
  DrawBatch batch{item.mesh, item.material, {}};
  if (!spareInstances_.empty()) {
    batch.instances = std::move(spareInstances_.back());
    spareInstances_.pop_back();
  }
  return batch;
}

// Fills one camera's pass with what its view touches. Opaque items sharing mesh and material are
// merged into one batch, while blended ones are sorted by distance first and get a batch each. The
// pass must have been through Recycle, since batches are appended to its lists.
void RenderSystem::BuildPass(const Camera& camera, const std::vector<RenderItem>& items, const Lighting& lighting,
                             RenderPass& pass) {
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
  pass.quality = &CurrentQuality();
  pass.time = static_cast<float>(world_.time.realtimeSinceStartup);

  const Frustum frustum(pass.projection * pass.view);
  // Batch slots live on between passes; a slot counts in this pass only when
  // stamped with it. Slots of meshes long gone are dropped now and then.
  ++passSerial_;
  // Clearing is possible only here, before this pass has stamped any slot. With 100 items the map
  // may grow to 4 * 100 + 256 = 656 slots before it is emptied.
  if (batchSlots_.size() > 4 * items.size() + 256) batchSlots_.clear();
  blendedOrder_.clear();
  for (size_t i = 0; i < items.size(); ++i) {
    const RenderItem& item = items[i];
    const float radius = item.bounds.radius * MaxScale(item.model);
    const Vec3 center = Vec3(item.model * Vec4(item.bounds.center, 1.f));
    if (!frustum.Touches(center, radius)) {
      ++stats_.culled;
      continue;
    }
    if (item.material->IsBlended()) {
      // Remembers the index rather than the item, both to keep sorting cheap and to settle equal
      // distances.
      blendedOrder_.push_back({glm::length(center - pass.cameraPosition), i});
      continue;
    }
    BatchSlot& slot = batchSlots_[BatchKey{item.mesh.get(), item.material.get()}];
    // An old stamp means the slot's index belongs to another list. Items A, B, A thus open batch 0
    // for A and batch 1 for B, and the third item joins batch 0.
    if (slot.pass != passSerial_) {
      slot = {passSerial_, pass.opaque.size()};
      pass.opaque.push_back(NewBatch(item));
    }
    pass.opaque[slot.index].instances.push_back({item.model, item.tint});
  }
  // Back to front; equal distances keep the renderers' order.
  std::sort(blendedOrder_.begin(), blendedOrder_.end(),
            [](const auto& a, const auto& b) { return a.first != b.first ? a.first > b.first : a.second < b.second; });
  for (const auto& [distance, index] : blendedOrder_) {
    // Items with the same mesh and material are not merged here, because another blended item may
    // lie between them and the order from far to near would be lost.
    pass.blended.push_back(NewBatch(items[index]));
    pass.blended.back().instances.push_back({items[index].model, items[index].tint});
  }
}

// The sun's shadow maps for a camera's pass: one or two cascades over the
// view out to the level's shadow distance (the first cascade takes the
// nearest 30 % when there are two), each with the casters its light box
// holds, batched by mesh (and by material only where the wind moves it).
void RenderSystem::AddShadowCascades(const Camera& camera, const std::vector<RenderItem>& items, RenderPass& pass) {
  const QualityLevel& quality = CurrentQuality();
  // Orthographic cameras get no cascades, as the slices below are described by a field of view. A
  // count of 0 also removes the cascades left from an earlier frame.
  const int count = pass.lighting.hasLight && !camera.orthographic ? quality.shadowCascades : 0;
  pass.shadows.resize(static_cast<size_t>(count));
  if (count == 0) return;
  pass.shadowMapSize = quality.shadowMapSize;
  ViewSlice slice;
  slice.cameraToWorld = glm::inverse(pass.view);
  // The clamp keeps the tangent finite and positive: at 180 degrees the half angle would be 90,
  // where it has no usable value. A field of view of 60 degrees gives about 0.577.
  slice.tanHalfFov = std::tan(glm::radians(std::clamp(camera.fieldOfView, 1.f, 179.f)) * 0.5f);
  slice.aspect = static_cast<float>(pass.pixelWidth) / static_cast<float>(std::max(pass.pixelHeight, 1));
  const float distance = std::min(quality.shadowDistance, camera.farClipPlane);
  slice.nearDistance = std::max(camera.nearClipPlane, 0.01f);
  for (int i = 0; i < count; ++i) {
    ShadowCascade& cascade = pass.shadows[static_cast<size_t>(i)];
    // With a distance of 45, a near plane of 0.3 and two cascades, the first reaches 13.5 and the
    // second runs from there to 45. The lower limit keeps the first slice at least one metre deep
    // when the shadow distance is short.
    slice.farDistance = i + 1 < count ? std::max(distance * 0.3f, slice.nearDistance + 1.f) : distance;
    cascade.farDistance = slice.farDistance;
    cascade.viewProjection = FitShadowCascade(slice, pass.lighting.lightDirection, quality.shadowMapSize);
    slice.nearDistance = slice.farDistance;
    const Frustum box(cascade.viewProjection);
    // Each cascade takes a serial of its own, so slots stamped by the camera's pass or the
    // previous cascade are not mistaken for indices into this caster list.
    ++passSerial_;
    for (const RenderItem& item : items) {
      if (!item.castsShadow || item.material->IsBlended()) continue;
      const Vec3 center = Vec3(item.model * Vec4(item.bounds.center, 1.f));
      // Tested against the light's box and not the camera's view, so an object off screen can
      // still throw its shadow into the picture.
      if (!box.Touches(center, item.bounds.radius * MaxScale(item.model))) continue;
      // Materials that neither sway nor are double-sided share the null key: one mesh in ten such
      // materials makes a single caster batch, which carries the material of the first item. The
      // others keep their own batch because they change how the depth is drawn.
      const Material* keyed = item.material->sway > 0.f || item.material->doubleSided ? item.material.get() : nullptr;
      BatchSlot& slot = batchSlots_[BatchKey{item.mesh.get(), keyed}];
      if (slot.pass != passSerial_) {
        slot = {passSerial_, cascade.casters.size()};
        cascade.casters.push_back(NewBatch(item));
      }
      cascade.casters[slot.index].instances.push_back({item.model, item.tint});
    }
  }
}

void RenderSystem::AddBlobShadows(RenderPass& pass) const {
  if (blobs_.empty()) return;
  pass.blobShadows.mesh = GroundQuad();
  pass.blobShadows.material = BlobShadowMaterial();
  // Copied, not moved, since the passes of the remaining cameras need the same list.
  pass.blobShadows.instances = blobs_;
}

void RenderSystem::AddParticles(RenderPass& pass) {
  const Mat4 cameraToWorld = glm::inverse(pass.view);
  // The first two columns of the camera's world matrix are its right and up axes; quads spanned by
  // them face the camera.
  const Vec3 right = Vec3(cameraToWorld[0]), up = Vec3(cameraToWorld[1]);
  for (const ParticleSystem* system : particles_) {
    if (!system->IsActiveAndEnabled() || system->ParticleCount() == 0) continue;
    ParticleDraw draw;
    draw.material = system->material ? system->material.Shared() : ParticleMaterial();
    if (!spareVertices_.empty()) {
      draw.vertices = std::move(spareVertices_.back());
      spareVertices_.pop_back();
    }
    const auto& particles = system->Particles();
    particleOrder_.clear();
    for (size_t i = 0; i < particles.size(); ++i) {
      particleOrder_.push_back({glm::length(system->WorldPosition(particles[i]) - pass.cameraPosition), i});
    }
    // Additive colours sum to the same result in whatever order they are drawn, so those systems
    // skip the sort.
    if (draw.material->renderMode != RenderMode::Additive) {
      // Back to front; equal distances keep the particles' order.
      std::sort(particleOrder_.begin(), particleOrder_.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first > b.first : a.second < b.second;
      });
    }
    draw.vertices.reserve(particleOrder_.size() * 6);
    for (const auto& [distance, index] : particleOrder_) {
      const auto& particle = particles[index];
      const Vec3 center = system->WorldPosition(particle);
      const float half = system->SizeOf(particle) * 0.5f;
      const Color color = system->ColorOf(particle);
      // Half the size goes to each side of the centre: a particle of size 2 reaches 1 along both
      // axes.
      const Vec3 r = right * half, u = up * half;
      const ColoredVertex a{center - r - u, color, {0.f, 0.f}}, b{center + r - u, color, {1.f, 0.f}};
      const ColoredVertex c{center + r + u, color, {1.f, 1.f}}, d{center - r + u, color, {0.f, 1.f}};
      // The corners run a bottom left, b bottom right, c top right, d top left. Both triangles,
      // a-d-c and a-c-b, turn clockwise as the camera sees them and share the diagonal a-c.
      draw.vertices.insert(draw.vertices.end(), {a, d, c, a, c, b});
    }
    pass.particles.push_back(std::move(draw));
  }
}

// The cameras are ordered first because both the passes and UpdateTargets walk that order.
// Headless, the targets are still brought up to date, so whether one has content is right even if
// the passes are never built.
void RenderSystem::Render() {
  OrderCameras();
  RenderBackend& backend = RenderBackend::Active();
  pending_ = RenderBackend::Headless();
  if (pending_) {
    UpdateTargets(backend);
    return;
  }
  backend.BeginFrame(Screen::PixelWidth(), Screen::PixelHeight());
  BuildPasses(&backend);
  UpdateTargets(backend);
  backend.EndFrame();
}

// The cameras that draw this frame: render-target cameras first, then by
// depth, equal ones in the order they came.
void RenderSystem::OrderCameras() {
  cameraOrder_ = cameras_;
  InsertionSort(cameraOrder_, [](const Camera* a, const Camera* b) {
    const bool aTexture = static_cast<bool>(a->targetTexture), bTexture = static_cast<bool>(b->targetTexture);
    if (aTexture != bTexture) return aTexture;
    return a->depth < b->depth;
  });
  // Cameras whose target texture cannot be drawn into are dropped from this frame's order, though
  // they stay registered. Inserting the path into the set succeeds only the first time, so the log
  // gets one line per camera path instead of one per frame.
  std::erase_if(cameraOrder_, [this](const Camera* camera) {
    if (!camera->targetTexture || camera->targetTexture->IsRenderTarget()) return false;
    if (misconfigured_.insert(camera->Object().Path()).second) {
      Log("Camera ", camera->Object().Path(), ": target texture ", camera->targetTexture.Name(),
          " is not a render target (define it with \"renderTarget\": true); the camera draws nothing");
    }
    return true;
  });
}

void RenderSystem::BuildPasses(RenderBackend* backend) {
  items_.clear();
  blobs_.clear();
  InstanceData shadow;
  const bool blobShadows = CurrentQuality().blobShadows;
  for (const Renderer* renderer : renderers_) {
    // Marks where this renderer's items begin, so that its castShadows setting is applied to those
    // and not to the ones gathered before.
    const size_t first = items_.size();
    renderer->CollectItems(items_);
    if (!renderer->castShadows) {
      for (size_t i = first; i < items_.size(); ++i) items_[i].castsShadow = false;
    }
    if (blobShadows && renderer->BlobShadow(shadow)) blobs_.push_back(shadow);
  }
  DebugLines lines;
  if (debugView_) {
    for (auto& [id, provider] : debugProviders_) provider(lines);
  }
  // Must come before the resize: going from two cameras to one destroys the second pass, and its
  // lists would be freed instead of becoming spares.
  for (RenderPass& pass : passes_) Recycle(pass);
  passes_.resize(cameraOrder_.size());
  // Reset before the loop because BuildPass already adds to the culled count.
  stats_ = FrameStats{};
  const Lighting lighting = CurrentLighting();
  for (size_t i = 0; i < cameraOrder_.size(); ++i) {
    RenderPass& pass = passes_[i];
    BuildPass(*cameraOrder_[i], items_, lighting, pass);
    // The sun's shadows fall in the screen's views, not in the minimap's.
    if (!pass.target) {
      AddShadowCascades(*cameraOrder_[i], items_, pass);
    } else {
      // This slot may have held a window camera's pass last frame, whose emptied cascades would
      // otherwise remain.
      pass.shadows.clear();
    }
    AddBlobShadows(pass);
    AddParticles(pass);
    if (!pass.target) pass.debugLines = lines.Vertices();
    if (backend) backend->DrawPass(pass);
    ++stats_.passes;
    stats_.drawCalls += pass.DrawCalls();
    stats_.triangles += pass.Triangles();
    for (const DrawBatch& batch : pass.opaque) stats_.instances += static_cast<int>(batch.instances.size());
    // Blended batches hold one instance each, so their number is the instance count. Shadow
    // casters, blob shadows and particles are left out of this figure.
    stats_.instances += static_cast<int>(pass.blended.size());
  }
}

// Drawn targets show what their camera drew; one no camera drew into this
// frame (its camera is off) goes blank.
void RenderSystem::UpdateTargets(RenderBackend& backend) {
  drawnTargets_.clear();
  for (const Camera* camera : cameraOrder_) {
    const std::shared_ptr<Texture> target = camera->targetTexture.Shared();
    if (!target) continue;
    target->SetHasContent(true);
    drawnTargets_.push_back(target.get());
    // Known targets are held by weak pointers, so remembering one does not keep its texture alive.
    const bool known = std::any_of(renderTargets_.begin(), renderTargets_.end(),
                                   [&](const auto& seen) { return seen.lock() == target; });
    if (!known) renderTargets_.push_back(target);
  }
  // Has to run before the loop below, which uses the result of lock() without a null check.
  std::erase_if(renderTargets_, [](const auto& seen) { return seen.expired(); });
  for (const auto& seen : renderTargets_) {
    const std::shared_ptr<Texture> target = seen.lock();
    if (std::find(drawnTargets_.begin(), drawnTargets_.end(), target.get()) != drawnTargets_.end()) continue;
    // The flag limits clearing to the first frame without a camera; after that the target is
    // already blank and is skipped.
    if (target->HasContent()) {
      target->SetHasContent(false);
      backend.ClearTarget(*target);
    }
  }
}

// Headless passes are built on demand; the render system is never const
// itself, only the view of it these getters give.
void RenderSystem::BuildIfPending() const {
  if (!pending_) return;
  auto& self = const_cast<RenderSystem&>(*this);
  // Lowered before the build, so a debug provider that asks for the last passes while they are
  // being made does not start a second build.
  self.pending_ = false;
  // Ordered again because cameras may have come or gone since Render ran. Passes built here show
  // the scene as it is when asked for, not as it was in the Render phase.
  self.OrderCameras();
  self.BuildPasses(nullptr);
}

const std::vector<RenderPass>& RenderSystem::LastPasses() const {
  BuildIfPending();
  return passes_;
}

const FrameStats& RenderSystem::LastFrameStats() const {
  BuildIfPending();
  return stats_;
}

// Loads the levels on first use and keeps them, so the level pointers that passes and quality
// switches hold stay valid. A stored preference overrides the configured default only if it names
// an existing level.
const QualitySettings& RenderSystem::Qualities() const {
  if (qualities_) return *qualities_;
  qualities_ = std::make_unique<QualitySettings>(QualitySettings::FromConfig(Config::Of(world_)));
  std::string chosen = qualities_->defaultLevel;
  if (const Prefs* prefs = world_.FindService<Prefs>()) {
    const std::string stored = prefs->GetString(kQualityPref, "");
    if (qualities_->Find(stored)) {
      chosen = stored;
    } else if (!stored.empty()) {
      Log("Render quality: the stored \"", stored, "\" is not a level; using \"", chosen, "\"");
    }
  }
  // The choice is kept as an index, found by subtracting the start of the array: the second level
  // gives 1. Find cannot return null here, since `chosen` is either a name just found or the
  // default FromConfig has checked.
  quality_ = static_cast<size_t>(qualities_->Find(chosen) - qualities_->levels.data());
  return *qualities_;
}

// Qualities() is evaluated before the index is read, which matters on the first call because it is
// what sets quality_.
const QualityLevel& RenderSystem::CurrentQuality() const { return Qualities().levels[quality_]; }

std::vector<std::string> RenderSystem::QualityLevels() const {
  std::vector<std::string> names;
  for (const QualityLevel& level : Qualities().levels) names.push_back(level.name);
  return names;
}

void RenderSystem::SetQuality(std::string_view name) {
  const QualityLevel* level = Qualities().Find(name);
  if (!level) {
    Log("Render quality: no level \"", name, "\"; keeping \"", Quality(), "\"");
    return;
  }
  // Reading qualities_ directly is fine at this point, as the Qualities() call above has loaded
  // it.
  quality_ = static_cast<size_t>(level - qualities_->levels.data());
  Prefs::Of(world_).SetString(kQualityPref, name);
}

Json RenderSystem::DumpState() const {
  Json out = Json::object();
  out["quality"] = Quality();
  const RenderSettings* settings = CurrentSettings();
  static const RenderSettings defaults;
  // Writes the defaults when the scene has no settings, so the dump shows the values in use; the
  // null "object" tells the two cases apart.
  Json renderSettings = WriteFields(RenderSettings::StaticType(), settings ? settings : &defaults);
  renderSettings["object"] = settings ? Json(settings->Object().Path()) : Json(nullptr);
  out["renderSettings"] = std::move(renderSettings);
  if (const Light* light = MainLight()) {
    out["mainLight"] = {
        {"object", light->Object().Path()}, {"color", ColorJson(light->color)}, {"intensity", light->intensity}};
  } else {
    out["mainLight"] = nullptr;
  }
  Json cameras = Json::array();
  for (const Camera* camera : cameras_) {
    cameras.push_back(
        {{"object", camera->Object().Path()},
         {"tag", camera->Tag()},
         {"orthographic", camera->orthographic},
         {"targetTexture", camera->targetTexture ? Json(std::string(camera->targetTexture.Name())) : Json(nullptr)}});
  }
  out["cameras"] = std::move(cameras);
  // Goes through the getter so that a headless run builds its pending passes and reports this
  // frame's numbers.
  const FrameStats& stats = LastFrameStats();
  out["lastFrame"] = {{"passes", stats.passes}, {"drawCalls", stats.drawCalls}, {"triangles", stats.triangles}};
  return out;
}

}  // namespace prowl
