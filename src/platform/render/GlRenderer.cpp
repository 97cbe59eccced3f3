/*
 * Draws prepared render passes with OpenGL. Init links the surface, shadow and sky programs and
 * must succeed before the rest is used; a frame then runs BeginFrame, DrawPass for each pass, and
 * EndFrame. A pass fills its shadow maps first, clears its target, paints the sky, and then draws
 * solid batches, blended ones, particles and debug lines. Meshes, textures and render targets get
 * their GPU copies on first use and lose them in EndFrame once their source is gone. DrawPass sets
 * passQuality_, which the drawing helpers read, and the GL context must be current throughout,
 * destructor included.
 */
#include "platform/render/GlRenderer.h"

#include <epoxy/gl.h>

#include <cstddef>
#include <cstring>
#include <iomanip>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/render/GlShader.h"

namespace prowl {

namespace {

// Attribute locations shared by every program.
enum Attribute : GLuint { kPosition = 0, kNormal = 1, kColor = 2, kUv = 3, kModel = 4, kTint = 8 };

// One interleaved vertex as it lies in a mesh's buffer: 12 floats, 48 bytes. Upload describes each
// field to GL by its offset, so a new field also needs an attribute pointer there and a location
// in the shaders.
struct GpuVertex {
  float position[3];
  float normal[3];
  float color[4];
  float uv[2];
};

// Wind: a point moves sideways in proportion to its height above its
// object's origin, each object on its own phase. Shared by the surface and
// the shadow programs, so shadows move with the crowns.
const char* const kSwayChunk = R"(
uniform float uTime;
uniform float uSway;
vec3 Swayed(vec3 local, mat4 model) {
  vec3 world = (model * vec4(local, 1.0)).xyz;
  if (uSway <= 0.0) return world;
  float height = max(world.y - model[3].y, 0.0);
  float phase = model[3].x * 0.37 + model[3].z * 0.23;
  float gust = sin(uTime * 1.3 + phase) + 0.35 * sin(uTime * 2.9 + phase * 1.7 + world.y);
  return world + vec3(0.8, 0.0, 0.5) * (uSway * height * gust);
}
)";

// The one place where a lit colour becomes a screen colour: exposure and a
// soft shoulder (bright sums roll off instead of clipping) and a touch of
// saturation, at the levels with tone mapping; as it is otherwise.
const char* const kFinishChunk = R"(
uniform int uTone;
vec3 Finish(vec3 c) {
  if (uTone == 0) return c;
  c *= 1.04;
  vec3 over = max(c - 0.8, 0.0);
  c = min(c, 0.8) + 0.2 * (1.0 - exp(-over / 0.2));
  float luma = dot(c, vec3(0.299, 0.587, 0.114));
  return clamp(mix(vec3(luma), c, 1.1), 0.0, 1.0);
}
)";

// The layout numbers must match the Attribute enum. Texture coordinates go out twice: vUv is
// scaled so the main texture can tile, while vMeshUv stays as the mesh has it, so the path mask
// covers the ground once.
const char* const kSurfaceVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
layout(location = 4) in mat4 aModel;
layout(location = 8) in vec4 aTint;
uniform mat4 uViewProjection;
uniform vec2 uTextureScale;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
out vec4 vTint;
out vec2 vUv;
out vec2 vMeshUv;
void main() {
  vec4 world = vec4(Swayed(aPosition, aModel), 1.0);
  vWorld = world.xyz;
  vNormal = mat3(aModel) * aNormal;
  vColor = aColor;
  vTint = aTint;
  vUv = aUv * uTextureScale;
  vMeshUv = aUv;
  gl_Position = uViewProjection * world;
}
)";

// Works in a fixed order: albedo, light, fog, then Finish. Fog comes before Finish, as in the sky
// shader, so distant surfaces and the sky get the same tone curve. Unlit surfaces skip the light
// but still take fog and tone. The shadow map is sampled only where the sun reaches the face. Its
// cascades lie side by side, so with two of them x = 0.5 in the second is read at (0.5 + 1) / 2 =
// 0.75. Over the last 15 percent of the range shadows fade out instead of ending at a hard line.
const char* const kSurfaceFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
in vec4 vTint;
in vec2 vUv;
in vec2 vMeshUv;
uniform vec4 uBaseColor;
uniform sampler2D uTexture;
uniform int uVertexColors;
uniform int uShading;  // 0 flat, 1 smooth, 2 unlit
uniform vec3 uCameraPosition;
uniform vec3 uCameraForward;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform int uFogMode;  // 0 off, 1 exponential, 2 exponential squared
uniform float uFogDensity;
uniform vec3 uFogColor;
uniform int uTerrain;  // 1: ground shading (height, slope, detail, paths)
uniform vec3 uSteepColor;
uniform vec2 uSteep;  // slope where the steep colour starts and is whole
uniform float uRipples;
uniform int uHasPath;
uniform sampler2D uPathTexture;
uniform vec3 uPathColor;
uniform int uShadowCount;  // 0: no sun shadow maps
uniform mat4 uShadowMatrix0;
uniform mat4 uShadowMatrix1;
uniform vec2 uShadowFar;         // (m) along the view, where each cascade ends
uniform vec2 uShadowTexelWorld;  // (m) one map texel of each cascade
uniform float uShadowTexel;      // one texel of the whole map, in its x coordinate
uniform highp sampler2DShadow uShadowMap;
out vec4 fragColor;

// 1 in sunlight, 0 in shadow, soft at the edges (four filtered taps).
float Sunlit(vec3 n, float depth) {
  if (uShadowCount == 0 || depth > uShadowFar[uShadowCount - 1]) return 1.0;
  int cascade = depth < uShadowFar.x || uShadowCount == 1 ? 0 : 1;
  float texelWorld = cascade == 0 ? uShadowTexelWorld.x : uShadowTexelWorld.y;
  // Pushed off the surface along its normal: no acne, and no gap under feet.
  vec3 lifted = vWorld + n * texelWorld * 1.5;
  vec4 clip = (cascade == 0 ? uShadowMatrix0 : uShadowMatrix1) * vec4(lifted, 1.0);
  vec3 p = clip.xyz * 0.5 + 0.5;
  if (p.z >= 1.0 || p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0) return 1.0;
  float count = float(uShadowCount);
  p.x = (p.x + float(cascade)) / count;
  float dx = uShadowTexel * 0.75, dy = uShadowTexel * count * 0.75;
  float lit = texture(uShadowMap, vec3(p.x - dx, p.y - dy, p.z)) + texture(uShadowMap, vec3(p.x + dx, p.y - dy, p.z)) +
              texture(uShadowMap, vec3(p.x - dx, p.y + dy, p.z)) + texture(uShadowMap, vec3(p.x + dx, p.y + dy, p.z));
  float fade = smoothstep(uShadowFar[uShadowCount - 1] * 0.85, uShadowFar[uShadowCount - 1], depth);
  return mix(lit * 0.25, 1.0, fade);
}

vec3 GroundAlbedo(vec3 n) {
  vec3 base = uBaseColor.rgb * vTint.rgb * vColor.rgb;
  base = mix(base, uSteepColor, smoothstep(uSteep.x, uSteep.y, 1.0 - n.y));
  if (uHasPath == 1) base = mix(base, uPathColor, texture(uPathTexture, vMeshUv).r);
  // The detail texture again at a scale of tens of metres: lighter, drier
  // patches and darker ones, so wide ground does not read as one colour.
  vec2 noise = vec2(texture(uTexture, vWorld.xz * 0.011).r, texture(uTexture, vWorld.zx * 0.031 + 0.5).r);
  vec2 broad = clamp((noise - 0.72) / 0.28, 0.0, 1.0);
  base = mix(base, base * vec3(1.22, 1.12, 0.72), smoothstep(0.5, 0.9, broad.x) * 0.7);
  base *= 0.78 + 0.4 * broad.y;
  if (uRipples > 0.0) {
    // Ripples across the wind, darker where the ground lies low.
    float ripple = sin(dot(vWorld.xz, vec2(1.9, 0.7)) + broad.x * 9.0);
    float low = 1.0 - smoothstep(-1.5, 2.5, vWorld.y);
    base *= 1.0 - uRipples * smoothstep(0.2, 1.0, ripple) * (0.35 + 0.65 * low);
  }
  return base * texture(uTexture, vUv).rgb;
}

void main() {
  vec4 albedo = uBaseColor * vTint * texture(uTexture, vUv);
  if (uVertexColors == 1) albedo *= vColor;
  vec3 color = albedo.rgb;
  if (uShading != 2) {
    vec3 n;
    if (uShading == 0 && uTerrain == 0) {
      // One normal per face from the screen-space slopes; it always faces the eye.
      n = normalize(cross(dFdy(vWorld), dFdx(vWorld)));
    } else {
      n = normalize(vNormal);
      if (!gl_FrontFacing) n = -n;
    }
    if (uTerrain == 1) color = GroundAlbedo(n);
    float diffuse = max(dot(n, -uLightDirection), 0.0);
    if (diffuse > 0.0) diffuse *= Sunlit(n, dot(vWorld - uCameraPosition, uCameraForward));
    color = color * (uAmbient + uLightColor * diffuse);
  }
  if (uFogMode != 0) {
    float d = length(uCameraPosition - vWorld) * uFogDensity;
    float visible = uFogMode == 1 ? exp(-d) : exp(-d * d);
    color = mix(uFogColor, color, clamp(visible, 0.0, 1.0));
  }
  fragColor = vec4(Finish(color), albedo.a);
}
)";

// Depth only, from the sun: the casters of one shadow cascade.
const char* const kShadowVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 4) in mat4 aModel;
uniform mat4 uViewProjection;
void main() { gl_Position = uViewProjection * vec4(Swayed(aPosition, aModel), 1.0); }
)";

// Depth is written without help from the fragment stage, and the shadow framebuffer has no colour
// to fill.
const char* const kShadowFragment = R"(
void main() {}
)";

// Makes one oversized triangle from the vertex number alone: 0, 1 and 2 give (-1,-1), (3,-1) and
// (-1,3), which covers the whole viewport without a seam. No vertex buffer is read.
const char* const kSkyVertex = R"(
out vec2 vNdc;
void main() {
  vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  vNdc = corner;
  gl_Position = vec4(corner, 1.0, 1.0);
}
)";

// The view direction is the difference of the pixel's unprojected far and near points, so the
// camera's position cancels out. The sun disc is full within about 1.6 degrees of its centre and
// gone by about 2.1, with a wide faint glow around it. For fog of density 0.01, d is 1.5 and thick
// about 0.89: nearly all fog at the horizon, but at h = 0.5 only a sixteenth of that.
const char* const kSkyFragment = R"(
in vec2 vNdc;
uniform mat4 uInverseViewProjection;
uniform vec3 uCameraPosition;
uniform vec3 uSkyTop;
uniform vec3 uSkyHorizon;
uniform vec3 uSkyBottom;
uniform int uFogMode;
uniform float uFogDensity;
uniform vec3 uFogColor;
uniform int uSunDisc;
uniform vec3 uSunDirection;  // toward the sun
uniform vec3 uSunColor;
out vec4 fragColor;
void main() {
  vec4 far = uInverseViewProjection * vec4(vNdc, 1.0, 1.0);
  vec4 near = uInverseViewProjection * vec4(vNdc, -1.0, 1.0);
  vec3 direction = normalize(far.xyz / far.w - near.xyz / near.w);
  float h = direction.y;
  vec3 color = h >= 0.0 ? mix(uSkyHorizon, uSkyTop, pow(h, 0.6)) : mix(uSkyHorizon, uSkyBottom, pow(-h, 0.4));
  if (uSunDisc == 1) {
    float toward = max(dot(direction, uSunDirection), 0.0);
    color += uSunColor * (smoothstep(0.9993, 0.9996, toward) * 1.2 + pow(toward, 90.0) * 0.35);
  }
  if (uFogMode != 0) {
    // Fog thickens toward the horizon, as if 150 m of it lay in front of the sky there.
    float d = uFogDensity * 150.0;
    float thick = 1.0 - exp(-d * d);
    color = mix(color, uFogColor, thick * pow(1.0 - abs(h), 4.0));
  }
  fragColor = vec4(Finish(color), 1.0);
}
)";

// With a buffer bound, GL reads the pointer argument of glVertexAttribPointer as a byte offset
// into that buffer.
const void* Offset(size_t bytes) { return reinterpret_cast<const void*>(bytes); }

void SetColor3(GLint location, const Color& c) { glUniform3f(location, c.r, c.g, c.b); }

// The numbers are the ones the shaders test in uFogMode. Fog without density would leave colours
// unchanged, so it counts as off.
int FogUniform(const Lighting& lighting) {
  if (!lighting.fog || lighting.fogDensity <= 0.f) return 0;
  return lighting.fogMode == FogMode::Exponential ? 1 : 2;
}

// Constant per-instance values for draws without an instance buffer.
void DefaultInstance() {
  // Enabling and disabling belongs to the bound vertex array, so the caller binds its own first.
  // The four columns form an identity matrix, which means vertices drawn this way must already be
  // in world space.
  for (GLuint column = 0; column < 4; ++column) {
    glDisableVertexAttribArray(kModel + column);
    const float unit[4] = {column == 0 ? 1.f : 0.f, column == 1 ? 1.f : 0.f, column == 2 ? 1.f : 0.f,
                           column == 3 ? 1.f : 0.f};
    glVertexAttrib4fv(kModel + column, unit);
  }
  glDisableVertexAttribArray(kTint);
  glVertexAttrib4f(kTint, 1.f, 1.f, 1.f, 1.f);
}

}  // namespace

// Program names and the uniform locations looked up once in Init. Locations belong to one program,
// hence the separate sets for surface, shadow and sky even where the uniform names are the same.
struct GlRenderer::Programs {
  GLuint surface = 0;
  GLint viewProjection, textureScale, baseColor, texture, vertexColors, shading, cameraPosition, cameraForward,
      lightDirection, lightColor, ambient, fogMode, fogDensity, fogColor, time, sway, tone;
  GLint terrain, steepColor, steep, ripples, hasPath, pathTexture, pathColor;
  GLint shadowCount, shadowMatrix0, shadowMatrix1, shadowFar, shadowTexelWorld, shadowTexel, shadowMap;
  GLuint shadow = 0;
  GLint shadowViewProjection, shadowTime, shadowSway;
  GLuint sky = 0;
  GLint skyInverse, skyCamera, skyTop, skyHorizon, skyBottom, skyFogMode, skyFogDensity, skyFogColor, skySunDisc,
      skySunDirection, skySunColor, skyTone;
};

// The sun's shadow maps side by side in one depth texture.
struct GlRenderer::ShadowMap {
  GLuint framebuffer = 0, depth = 0;
  int width = 0, height = 0;
  ~ShadowMap() {
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteTextures(1, &depth);
  }
};

struct GlRenderer::GpuMesh {
  // Weak, so the GPU copy does not keep the mesh alive; Upload and EndFrame both use it to notice
  // that the mesh has gone.
  std::weak_ptr<const Mesh> source;
  GLuint vao = 0, vertices = 0, indices = 0;
  GLsizei count = 0;
  ~GpuMesh() {
    glDeleteVertexArrays(1, &vao);
    glDeleteBuffers(1, &vertices);
    glDeleteBuffers(1, &indices);
  }
};

struct GlRenderer::GpuTexture {
  std::weak_ptr<const Texture> source;
  // Without a shared owner the weak pointer is expired from the start and says nothing about
  // lifetime. Such entries are kept until the renderer itself goes.
  bool tracked = false;  // owned by a shared pointer, so it can be seen to go
  GLuint name = 0;
  // Revision of the pixels last sent. It starts at 0, so the first upload relies on the texture's
  // own revision being something else.
  uint64_t revision = 0;
  ~GpuTexture() { glDeleteTextures(1, &name); }
};

// A framebuffer for a texture that cameras draw into. The colour is a texture because materials
// and the interface sample it; the depth is a renderbuffer because it is only needed while
// drawing.
struct GlRenderer::Target {
  std::weak_ptr<const Texture> source;
  bool tracked = false;
  GLuint framebuffer = 0, color = 0, depth = 0;
  ~Target() {
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteTextures(1, &color);
    glDeleteRenderbuffers(1, &depth);
  }
};

GlRenderer::GlRenderer() = default;

GlRenderer::~GlRenderer() {
  meshes_.clear();
  textures_.clear();
  targets_.clear();
  shadowMap_.reset();
  // Null when Init stopped at a program that failed to link.
  if (programs_) {
    glDeleteProgram(programs_->surface);
    glDeleteProgram(programs_->shadow);
    glDeleteProgram(programs_->sky);
  }
  glDeleteBuffers(1, &instanceBuffer_);
  glDeleteBuffers(1, &dynamicBuffer_);
  glDeleteVertexArrays(1, &dynamicVao_);
  glDeleteVertexArrays(1, &emptyVao_);
}

bool GlRenderer::Init(const char* glslVersion, bool gles, std::string& error) {
  // The two chunks go in front of each shader, so Swayed and Finish can be called from any of
  // them. On ES the precision lines follow glslVersion directly, so that string has to end with a
  // line break.
  const std::string header = std::string(glslVersion) + (gles ? "precision highp float;\nprecision highp int;\n" : "") +
                             kSwayChunk + kFinishChunk;
  auto programs = std::make_unique<Programs>();
  programs->surface = LinkShaderProgram(header, kSurfaceVertex, kSurfaceFragment, error);
  if (!programs->surface) return false;
  programs->shadow = LinkShaderProgram(header, kShadowVertex, kShadowFragment, error);
  if (!programs->shadow) return false;
  programs->sky = LinkShaderProgram(header, kSkyVertex, kSkyFragment, error);
  if (!programs->sky) return false;
  const GLuint s = programs->surface;
  // A uniform the linker dropped as unused yields -1, and GL ignores values set at -1, so no
  // lookup needs a check.
  const auto at = [](GLuint program, const char* name) { return glGetUniformLocation(program, name); };
  programs->viewProjection = at(s, "uViewProjection");
  programs->textureScale = at(s, "uTextureScale");
  programs->baseColor = at(s, "uBaseColor");
  programs->texture = at(s, "uTexture");
  programs->vertexColors = at(s, "uVertexColors");
  programs->shading = at(s, "uShading");
  programs->cameraPosition = at(s, "uCameraPosition");
  programs->cameraForward = at(s, "uCameraForward");
  programs->lightDirection = at(s, "uLightDirection");
  programs->lightColor = at(s, "uLightColor");
  programs->ambient = at(s, "uAmbient");
  programs->fogMode = at(s, "uFogMode");
  programs->fogDensity = at(s, "uFogDensity");
  programs->fogColor = at(s, "uFogColor");
  programs->time = at(s, "uTime");
  programs->sway = at(s, "uSway");
  programs->tone = at(s, "uTone");
  programs->terrain = at(s, "uTerrain");
  programs->steepColor = at(s, "uSteepColor");
  programs->steep = at(s, "uSteep");
  programs->ripples = at(s, "uRipples");
  programs->hasPath = at(s, "uHasPath");
  programs->pathTexture = at(s, "uPathTexture");
  programs->pathColor = at(s, "uPathColor");
  programs->shadowCount = at(s, "uShadowCount");
  programs->shadowMatrix0 = at(s, "uShadowMatrix0");
  programs->shadowMatrix1 = at(s, "uShadowMatrix1");
  programs->shadowFar = at(s, "uShadowFar");
  programs->shadowTexelWorld = at(s, "uShadowTexelWorld");
  programs->shadowTexel = at(s, "uShadowTexel");
  programs->shadowMap = at(s, "uShadowMap");
  const GLuint d = programs->shadow;
  programs->shadowViewProjection = at(d, "uViewProjection");
  programs->shadowTime = at(d, "uTime");
  programs->shadowSway = at(d, "uSway");
  const GLuint k = programs->sky;
  programs->skyInverse = at(k, "uInverseViewProjection");
  programs->skyCamera = at(k, "uCameraPosition");
  programs->skyTop = at(k, "uSkyTop");
  programs->skyHorizon = at(k, "uSkyHorizon");
  programs->skyBottom = at(k, "uSkyBottom");
  programs->skyFogMode = at(k, "uFogMode");
  programs->skyFogDensity = at(k, "uFogDensity");
  programs->skyFogColor = at(k, "uFogColor");
  programs->skySunDisc = at(k, "uSunDisc");
  programs->skySunDirection = at(k, "uSunDirection");
  programs->skySunColor = at(k, "uSunColor");
  programs->skyTone = at(k, "uTone");
  // Handed over only after all three programs have linked, so programs_ never holds a partial set.
  programs_ = std::move(programs);

  glGenBuffers(1, &instanceBuffer_);
  glGenVertexArrays(1, &emptyVao_);
  glGenVertexArrays(1, &dynamicVao_);
  glGenBuffers(1, &dynamicBuffer_);
  // The vertex array remembers the layout and the buffer given here. DrawVertices can therefore
  // refill dynamicBuffer_ each time without describing it again.
  glBindVertexArray(dynamicVao_);
  glBindBuffer(GL_ARRAY_BUFFER, dynamicBuffer_);
  glEnableVertexAttribArray(kPosition);
  glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, sizeof(ColoredVertex),
                        Offset(offsetof(ColoredVertex, position)));
  glEnableVertexAttribArray(kColor);
  glVertexAttribPointer(kColor, 4, GL_FLOAT, GL_FALSE, sizeof(ColoredVertex), Offset(offsetof(ColoredVertex, color)));
  glEnableVertexAttribArray(kUv);
  glVertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, sizeof(ColoredVertex), Offset(offsetof(ColoredVertex, uv)));
  glBindVertexArray(0);
  // Bound for materials without a main texture, so the shader can sample without a branch. No
  // shared pointer owns it, so its GPU copy is untracked and EndFrame leaves it alone.
  white_ = std::make_unique<Texture>(1, 1, Color());
  // Each sampler on a unit of its own: a depth sampler sharing a unit with a
  // colour one fails every draw.
  glUseProgram(programs_->surface);
  // glUniform calls act on the program in use, hence the glUseProgram around them. The unit
  // numbers must match the glActiveTexture calls in UseMaterial and UseShadowMaps.
  glUniform1i(programs_->texture, 0);
  glUniform1i(programs_->shadowMap, 1);
  glUniform1i(programs_->pathTexture, 2);
  glUseProgram(0);
  CheckErrors("start-up");
  // GL keeps errors until they are asked for, so one raised earlier on this context also makes
  // start-up fail here.
  if (errors_ > 0) {
    error = "OpenGL reported errors while starting (see the log)";
    return false;
  }
  return true;
}

void GlRenderer::BeginFrame(int pixelWidth, int pixelHeight) {
  // Kept so that DrawPass can put the whole-frame viewport back when it ends.
  frameWidth_ = pixelWidth;
  frameHeight_ = pixelHeight;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, pixelWidth, pixelHeight);
  // glClear obeys the depth mask; with the mask off, the old depth would survive the clear.
  glDepthMask(GL_TRUE);
  glClearColor(0.f, 0.f, 0.f, 1.f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

GlRenderer::GpuMesh& GlRenderer::Upload(const std::shared_ptr<const Mesh>& mesh) {
  auto& slot = meshes_[mesh.get()];
  // The cache is keyed by address, and a new mesh can land where a deleted one lay. Comparing the
  // owner catches that and rebuilds the entry. A mesh edited in place still matches, so changes
  // made after its first upload do not reach the GPU.
  if (slot && slot->source.lock() == mesh) return *slot;
  slot = std::make_unique<GpuMesh>();
  slot->source = mesh;
  std::vector<GpuVertex> vertices(mesh->positions.size());
  for (size_t i = 0; i < vertices.size(); ++i) {
    const Vec3& p = mesh->positions[i];
    // Normals, colours and coordinates may be missing or shorter than the positions; the gaps are
    // filled with an upward normal, the default colour and (0, 0).
    const Vec3 n = i < mesh->normals.size() ? mesh->normals[i] : Vec3(0.f, 1.f, 0.f);
    const Color c = i < mesh->colors.size() ? mesh->colors[i] : Color();
    const Vec2 uv = i < mesh->uvs.size() ? mesh->uvs[i] : Vec2(0.f);
    vertices[i] = {{p.x, p.y, p.z}, {n.x, n.y, n.z}, {c.r, c.g, c.b, c.a}, {uv.x, uv.y}};
  }
  glGenVertexArrays(1, &slot->vao);
  glGenBuffers(1, &slot->vertices);
  glGenBuffers(1, &slot->indices);
  glBindVertexArray(slot->vao);
  glBindBuffer(GL_ARRAY_BUFFER, slot->vertices);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(GpuVertex)), vertices.data(),
               GL_STATIC_DRAW);
  glEnableVertexAttribArray(kPosition);
  glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, sizeof(GpuVertex), Offset(offsetof(GpuVertex, position)));
  glEnableVertexAttribArray(kNormal);
  glVertexAttribPointer(kNormal, 3, GL_FLOAT, GL_FALSE, sizeof(GpuVertex), Offset(offsetof(GpuVertex, normal)));
  glEnableVertexAttribArray(kColor);
  glVertexAttribPointer(kColor, 4, GL_FLOAT, GL_FALSE, sizeof(GpuVertex), Offset(offsetof(GpuVertex, color)));
  glEnableVertexAttribArray(kUv);
  glVertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, sizeof(GpuVertex), Offset(offsetof(GpuVertex, uv)));
  // Per-instance model matrix and tint, read from the shared instance buffer.
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  // A mat4 attribute takes four locations, one per column: 4 to 7, which is why the tint sits at
  // 8. Column 2, for example, starts 32 bytes into the matrix. A divisor of 1 advances the values
  // once per instance, not per vertex. The pointers hold on to instanceBuffer_ itself, so
  // refilling it later needs no new setup.
  for (GLuint column = 0; column < 4; ++column) {
    glEnableVertexAttribArray(kModel + column);
    glVertexAttribPointer(kModel + column, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                          Offset(offsetof(InstanceData, model) + sizeof(float) * 4 * column));
    glVertexAttribDivisor(kModel + column, 1);
  }
  glEnableVertexAttribArray(kTint);
  glVertexAttribPointer(kTint, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData), Offset(offsetof(InstanceData, tint)));
  glVertexAttribDivisor(kTint, 1);
  // The index buffer binding is stored in the vertex array, so it has to happen before that is
  // unbound.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, slot->indices);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->indices.size() * sizeof(uint32_t)),
               mesh->indices.data(), GL_STATIC_DRAW);
  glBindVertexArray(0);
  slot->count = static_cast<GLsizei>(mesh->indices.size());
  return *slot;
}

GlRenderer::GpuTexture& GlRenderer::Upload(Texture& texture) {
  auto& slot = textures_[texture.Id()];
  if (!slot) {
    slot = std::make_unique<GpuTexture>();
    slot->source = texture.weak_from_this();
    slot->tracked = !slot->source.expired();
    glGenTextures(1, &slot->name);
  }
  // Pixels are sent again only when the revision has moved, which makes this cheap to call for
  // every material.
  if (slot->revision == texture.Revision()) return *slot;
  slot->revision = texture.Revision();
  const int width = texture.Width(), height = texture.Height();
  // GL rows go bottom first: (0, 0) is the picture's bottom-left corner.
  std::vector<uint8_t> bottomUp(texture.Pixels().size());
  const size_t row = static_cast<size_t>(width) * 4;
  for (int y = 0; y < height; ++y) {
    // In a picture 4 rows high, row 0 of the copy is row 3 of the source. Four bytes per pixel are
    // assumed throughout.
    std::memcpy(&bottomUp[static_cast<size_t>(y) * row], &texture.Pixels()[static_cast<size_t>(height - 1 - y) * row],
                row);
  }
  // Binds on whichever texture unit is active, so callers choose the unit before they ask for a
  // texture.
  glBindTexture(GL_TEXTURE_2D, slot->name);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  const bool point = texture.Filter() == FilterMode::Point;
  // The smooth minifying filter reads mipmaps; without a full set the texture would be incomplete
  // and not sample properly. Point filtering uses the base level alone.
  if (!point) glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, point ? GL_NEAREST : GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, point ? GL_NEAREST : GL_LINEAR);
  const GLint wrap = texture.Wrap() == TextureWrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  return *slot;
}

GlRenderer::Target& GlRenderer::TargetFor(Texture& texture) {
  auto& slot = targets_[texture.Id()];
  // An existing target is returned as it is, so its size stays what the texture's was on first
  // use.
  if (slot) return *slot;
  slot = std::make_unique<Target>();
  slot->source = texture.weak_from_this();
  slot->tracked = !slot->source.expired();
  glGenTextures(1, &slot->color);
  glBindTexture(GL_TEXTURE_2D, slot->color);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.Width(), texture.Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  // GL's default minifying filter expects mipmaps, which a render target does not have.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glGenRenderbuffers(1, &slot->depth);
  glBindRenderbuffer(GL_RENDERBUFFER, slot->depth);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, texture.Width(), texture.Height());
  glGenFramebuffers(1, &slot->framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, slot->framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, slot->color, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, slot->depth);
  // Only logged: the entry stays in the map, so the message appears once and not each frame.
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    LogError("GL: render target ", texture.Name(), " (", texture.Width(), "x", texture.Height(), ") is incomplete");
  }
  // Blank until a camera draws into it.
  glClearColor(0.f, 0.f, 0.f, 0.f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  // Creating a target leaves the default framebuffer bound, so a caller that wants to draw into it
  // binds it afterwards.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return *slot;
}

uintptr_t GlRenderer::NativeTexture(Texture& texture) {
  // A render target's picture exists on the GPU, drawn by cameras, so its pixels are not uploaded.
  if (texture.IsRenderTarget()) return TargetFor(texture).color;
  return Upload(texture).name;
}

void GlRenderer::ClearTarget(Texture& target) {
  Target& slot = TargetFor(target);
  glBindFramebuffer(GL_FRAMEBUFFER, slot.framebuffer);
  glClearColor(0.f, 0.f, 0.f, 0.f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GlRenderer::DrawSky(const RenderPass& pass) {
  const Programs& p = *programs_;
  glUseProgram(p.sky);
  // Takes clip-space corners back to world space, from which the shader builds each pixel's view
  // direction.
  const Mat4 inverse = glm::inverse(pass.projection * pass.view);
  glUniformMatrix4fv(p.skyInverse, 1, GL_FALSE, &inverse[0][0]);
  glUniform3f(p.skyCamera, pass.cameraPosition.x, pass.cameraPosition.y, pass.cameraPosition.z);
  SetColor3(p.skyTop, pass.lighting.skyTop);
  SetColor3(p.skyHorizon, pass.lighting.skyHorizon);
  SetColor3(p.skyBottom, pass.lighting.skyBottom);
  glUniform1i(p.skyFogMode, FogUniform(pass.lighting));
  glUniform1f(p.skyFogDensity, pass.lighting.fogDensity);
  SetColor3(p.skyFogColor, pass.lighting.fogColor);
  const QualityLevel& quality = *passQuality_;
  glUniform1i(p.skySunDisc, quality.sunDisc && pass.lighting.hasLight ? 1 : 0);
  // lightDirection is the way the light travels; the shader wants the way toward the sun.
  const Vec3 sun = -pass.lighting.lightDirection;
  glUniform3f(p.skySunDirection, sun.x, sun.y, sun.z);
  SetColor3(p.skySunColor, pass.lighting.lightColor);
  glUniform1i(p.skyTone, quality.toneMapping ? 1 : 0);
  // The sky neither tests nor writes depth, so whatever is drawn next covers it. DrawPass turns
  // the test back on, and UseMaterial sets the depth mask, blending and culling for each material.
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  // Core profiles refuse to draw without a vertex array, even when no attribute is read.
  glBindVertexArray(emptyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
}

// Expects the surface program in use and passQuality_ set. It states blending, culling and the
// depth mask for each material in full, so no material depends on the one before it.
void GlRenderer::UseMaterial(const Material& material) {
  const Programs& p = *programs_;
  glUniform4f(p.baseColor, material.color.r, material.color.g, material.color.b, material.color.a);
  glUniform2f(p.textureScale, material.textureScale.x, material.textureScale.y);
  glUniform1i(p.vertexColors, material.vertexColors ? 1 : 0);
  glUniform1i(p.shading, static_cast<int>(material.shading));
  glActiveTexture(GL_TEXTURE0);
  Texture* texture = material.mainTexture.Get();
  // NativeTexture may upload and bind on its own, but as an argument it finishes before this bind
  // takes effect.
  glBindTexture(GL_TEXTURE_2D, texture ? static_cast<GLuint>(NativeTexture(*texture)) : Upload(*white_).name);
  const QualityLevel& quality = *passQuality_;
  glUniform1f(p.sway, quality.sway ? material.sway : 0.f);
  // Both the material and the quality level must ask for ground shading. Otherwise the steep,
  // ripple and path uniforms keep old values, which the shader does not read while uTerrain is 0.
  const bool terrain = material.terrain && quality.terrainShading;
  glUniform1i(p.terrain, terrain ? 1 : 0);
  if (terrain) {
    SetColor3(p.steepColor, material.steepColor);
    // smoothstep is undefined when its edges meet or are reversed, so the end is kept at least
    // 0.001 above the start: 0.5 to 0.5 becomes 0.5 to 0.501.
    glUniform2f(p.steep, material.steepFrom, std::max(material.steepTo, material.steepFrom + 1e-3f));
    glUniform1f(p.ripples, material.ripples);
    Texture* paths = material.pathTexture.Get();
    glUniform1i(p.hasPath, paths ? 1 : 0);
    if (paths) {
      glActiveTexture(GL_TEXTURE2);
      glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(NativeTexture(*paths)));
      // Back to unit 0, so that later binds do not replace the path mask on unit 2.
      glActiveTexture(GL_TEXTURE0);
      SetColor3(p.pathColor, material.pathColor);
    }
  }
  if (material.doubleSided) {
    glDisable(GL_CULL_FACE);
  } else {
    glEnable(GL_CULL_FACE);
  }
  if (material.renderMode == RenderMode::Additive) {
    glEnable(GL_BLEND);
    // Adds the source, weighted by its alpha, to what is there; the result does not depend on
    // drawing order, unlike the mix below.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
  } else if (material.renderMode == RenderMode::Transparent) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  } else {
    glDisable(GL_BLEND);
  }
  // Blended surfaces leave depth alone so that they do not hide other blended ones behind them.
  // The depth test still hides them behind solid things.
  glDepthMask(material.IsBlended() ? GL_FALSE : GL_TRUE);
}

void GlRenderer::Draw(const DrawBatch& batch) {
  // The material is not checked here: a batch with something to draw must have one.
  if (!batch.mesh || batch.instances.empty() || batch.mesh->indices.empty()) return;
  UseMaterial(*batch.material);
  DrawInstances(batch);
}

// Sets neither program nor material, so the surface and shadow passes can share it. Upload comes
// first because building a new mesh changes the bound buffer and vertex array.
void GlRenderer::DrawInstances(const DrawBatch& batch) {
  GpuMesh& mesh = Upload(batch.mesh);
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  // All batches share one buffer. Giving it new storage each time lets draws already queued keep
  // reading their old data without a wait.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.instances.size() * sizeof(InstanceData)),
               batch.instances.data(), GL_STREAM_DRAW);
  glBindVertexArray(mesh.vao);
  glDrawElementsInstanced(GL_TRIANGLES, mesh.count, GL_UNSIGNED_INT, nullptr,
                          static_cast<GLsizei>(batch.instances.size()));
}

void GlRenderer::DrawVertices(const std::vector<ColoredVertex>& vertices, unsigned mode) {
  if (vertices.empty()) return;
  glBindVertexArray(dynamicVao_);
  // Has to follow the vertex array bind, as it switches off attributes of the bound one.
  DefaultInstance();
  glDisableVertexAttribArray(kNormal);
  // These vertices carry no normal; lit materials see them all as facing up.
  glVertexAttrib3f(kNormal, 0.f, 1.f, 0.f);
  glBindBuffer(GL_ARRAY_BUFFER, dynamicBuffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(ColoredVertex)), vertices.data(),
               GL_STREAM_DRAW);
  glDrawArrays(mode, 0, static_cast<GLsizei>(vertices.size()));
}

GlRenderer::ShadowMap& GlRenderer::ShadowMapFor(int width, int height) {
  // One map is kept, and a change of quality or cascade count that alters its size replaces it.
  if (shadowMap_ && shadowMap_->width == width && shadowMap_->height == height) return *shadowMap_;
  shadowMap_ = std::make_unique<ShadowMap>();
  shadowMap_->width = width;
  shadowMap_->height = height;
  glGenTextures(1, &shadowMap_->depth);
  glBindTexture(GL_TEXTURE_2D, shadowMap_->depth);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, width, height, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
  // Filtered comparisons: each tap is already a 2x2 blend of lit and shadowed.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // sampler2DShadow needs comparison mode: a lookup returns 1 where the receiver's depth is no
  // greater than the stored depth, so 1 means lit.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glGenFramebuffers(1, &shadowMap_->framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, shadowMap_->framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowMap_->depth, 0);
  const GLenum none = GL_NONE;
  // There is no colour attachment, so drawing and reading colour are switched off. The setting
  // belongs to this framebuffer and is made once.
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    LogError("GL: the shadow map (", width, "x", height, ") is incomplete");
  }
  return *shadowMap_;
}

// Every cascade's casters into its part of the shadow map, depth only. Both
// faces draw (open meshes still block the sun); the slope-scaled offset and
// the receivers' lift along their normals keep lit faces free of acne.
void GlRenderer::DrawShadowMaps(const RenderPass& pass) {
  const Programs& p = *programs_;
  const int size = pass.shadowMapSize;
  // One square per cascade in a row: two cascades of 2048 make a map of 4096 x 2048.
  const ShadowMap& map = ShadowMapFor(size * static_cast<int>(pass.shadows.size()), size);
  glBindFramebuffer(GL_FRAMEBUFFER, map.framebuffer);
  glViewport(0, 0, map.width, map.height);
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Pushes the stored depth away from the sun, more so on slopes, where one texel spans a larger
  // range of depth.
  glPolygonOffset(1.5f, 2.f);
  glUseProgram(p.shadow);
  glUniform1f(p.shadowTime, pass.time);
  for (size_t i = 0; i < pass.shadows.size(); ++i) {
    const ShadowCascade& cascade = pass.shadows[i];
    // Cascade 1 at size 2048 starts at x = 2048. The surface shader computes the same offset when
    // it reads, so the two must change together.
    glViewport(static_cast<GLint>(i) * size, 0, size, size);
    glUniformMatrix4fv(p.shadowViewProjection, 1, GL_FALSE, &cascade.viewProjection[0][0]);
    for (const DrawBatch& batch : cascade.casters) {
      if (!batch.mesh || batch.instances.empty() || batch.mesh->indices.empty()) continue;
      // Must follow the same rule as UseMaterial, or shadows would part from the swaying shapes
      // that cast them.
      glUniform1f(p.shadowSway, passQuality_->sway ? batch.material->sway : 0.f);
      DrawInstances(batch);
    }
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
}

// The shadow maps' uniforms for the surface program of this pass.
void GlRenderer::UseShadowMaps(const RenderPass& pass) {
  const Programs& p = *programs_;
  const int count = static_cast<int>(pass.shadows.size());
  // The shader has room for two cascades, so a pass may bring at most two. With one, first and
  // last below are the same cascade.
  glUniform1i(p.shadowCount, count);
  if (count == 0) return;
  glActiveTexture(GL_TEXTURE1);
  // Relies on DrawShadowMaps having filled the map earlier in this pass.
  glBindTexture(GL_TEXTURE_2D, shadowMap_->depth);
  glActiveTexture(GL_TEXTURE0);
  const ShadowCascade& first = pass.shadows.front();
  const ShadowCascade& last = pass.shadows.back();
  glUniformMatrix4fv(p.shadowMatrix0, 1, GL_FALSE, &first.viewProjection[0][0]);
  glUniformMatrix4fv(p.shadowMatrix1, 1, GL_FALSE, &last.viewProjection[0][0]);
  glUniform2f(p.shadowFar, first.farDistance, last.farDistance);
  // An orthographic projection's x scale is 2 / width: one texel is width / size.
  const auto texelWorld = [&](const ShadowCascade& cascade) {
    const Mat4& m = cascade.viewProjection;
    // Takes the matrix's first row, since glm indexes by column first. The sun's rotation spreads
    // the x scale over its three entries, and their length recovers it. A cascade 40 m wide has
    // scale 0.05, so at size 2048 a texel is 2 / 0.05 / 2048, about 0.02 m.
    const float scale = glm::length(Vec3(m[0][0], m[1][0], m[2][0]));
    return 2.f / std::max(scale, 1e-6f) / static_cast<float>(pass.shadowMapSize);
  };
  glUniform2f(p.shadowTexelWorld, texelWorld(first), texelWorld(last));
  // Measured across the whole map: 1 / 4096 for two cascades of 2048. The shader multiplies by the
  // count to get the step in y.
  glUniform1f(p.shadowTexel, 1.f / static_cast<float>(pass.shadowMapSize * count));
}

void GlRenderer::DrawPass(const RenderPass& pass) {
  const Programs& p = *programs_;
  static const QualityLevel plain;
  // Set before any drawing, since the shadow, sky and material steps all read it. The fallback is
  // static, so the pointer stays valid after the call.
  passQuality_ = pass.quality ? pass.quality : &plain;
  // Comes first because it changes the framebuffer, viewport and culling, which the lines below
  // set again for the pass itself.
  if (!pass.shadows.empty() && pass.shadowMapSize > 0) DrawShadowMaps(pass);
  if (pass.target) {
    glBindFramebuffer(GL_FRAMEBUFFER, TargetFor(*pass.target).framebuffer);
  } else {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  }
  glViewport(0, 0, pass.pixelWidth, pass.pixelHeight);
  glDepthMask(GL_TRUE);
  const Color clear = pass.clear == ClearMode::Sky ? pass.lighting.skyHorizon : pass.background;
  // The screen is cleared opaque; a target keeps the background's alpha, so it can stay
  // see-through where nothing is drawn.
  glClearColor(clear.r, clear.g, clear.b, pass.target ? clear.a : 1.f);
  // DepthOnly keeps the colours already there, so this camera's picture lies over an earlier one.
  glClear(pass.clear == ClearMode::DepthOnly ? GL_DEPTH_BUFFER_BIT : GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (pass.clear == ClearMode::Sky) DrawSky(pass);

  // Left-handed frame: front faces wind clockwise on screen.
  glFrontFace(GL_CW);
  glCullFace(GL_BACK);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glUseProgram(p.surface);
  const Mat4 viewProjection = pass.projection * pass.view;
  glUniformMatrix4fv(p.viewProjection, 1, GL_FALSE, &viewProjection[0][0]);
  glUniform1i(p.texture, 0);
  glUniform3f(p.cameraPosition, pass.cameraPosition.x, pass.cameraPosition.y, pass.cameraPosition.z);
  const Lighting& lighting = pass.lighting;
  const Vec3 direction = lighting.lightDirection;
  glUniform3f(p.lightDirection, direction.x, direction.y, direction.z);
  // Black switches the sun off without a shader branch, leaving the ambient light.
  SetColor3(p.lightColor, lighting.hasLight ? lighting.lightColor : Color(0.f, 0.f, 0.f, 1.f));
  SetColor3(p.ambient, lighting.ambient);
  glUniform1i(p.fogMode, FogUniform(lighting));
  glUniform1f(p.fogDensity, lighting.fogDensity);
  SetColor3(p.fogColor, lighting.fogColor);
  // The view matrix's third row is the camera's forward axis in world space. The shader uses it to
  // measure depth along the view, the measure the cascade limits are in, rather than the distance
  // to the eye.
  const Vec3 forward(pass.view[0][2], pass.view[1][2], pass.view[2][2]);
  glUniform3f(p.cameraForward, forward.x, forward.y, forward.z);
  glUniform1f(p.time, pass.time);
  glUniform1i(p.tone, passQuality_->toneMapping ? 1 : 0);
  UseShadowMaps(pass);

  // Solid batches go first and fill the depth buffer that the blended draws are tested against.
  for (const DrawBatch& batch : pass.opaque) Draw(batch);
  if (!pass.blobShadows.instances.empty()) {
    glEnable(GL_POLYGON_OFFSET_FILL);
    // The negative offset pulls these flat shadows toward the camera, so they do not flicker
    // against the ground they lie on.
    glPolygonOffset(-1.f, -2.f);
    Draw(pass.blobShadows);
    glDisable(GL_POLYGON_OFFSET_FILL);
  }
  // Drawn in the order the pass gives them; nothing is sorted here.
  for (const DrawBatch& batch : pass.blended) Draw(batch);
  for (const ParticleDraw& draw : pass.particles) {
    UseMaterial(*draw.material);
    // Overrides what UseMaterial chose, so particle faces show whichever way they wind.
    glDisable(GL_CULL_FACE);
    DrawVertices(draw.vertices, GL_TRIANGLES);
  }
  if (!pass.debugLines.empty()) {
    Material lines;
    lines.shading = Shading::Unlit;
    UseMaterial(lines);
    // Debug lines show through everything, so shapes inside or behind objects can be seen.
    glDisable(GL_DEPTH_TEST);
    DrawVertices(pass.debugLines, GL_LINES);
  }
  // Blended draws may have left the mask off, which would keep the next clear from resetting
  // depth.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, frameWidth_, frameHeight_);
}

void GlRenderer::EndFrame() {
  // Meshes need no tracked flag, as Upload receives them by shared pointer. Erasing an entry runs
  // its destructor, which frees the GL objects.
  std::erase_if(meshes_, [](const auto& entry) { return entry.second->source.expired(); });
  std::erase_if(textures_, [](const auto& entry) { return entry.second->tracked && entry.second->source.expired(); });
  std::erase_if(targets_, [](const auto& entry) { return entry.second->tracked && entry.second->source.expired(); });
  // The interface draws after this with its own state; leave GL as it expects.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  CheckErrors("frame");
}

void GlRenderer::CheckErrors(const char* where) {
  // GL may hold several errors and gives one per call. The limit stops the loop if a broken
  // context keeps reporting them.
  for (int i = 0; i < 16; ++i) {
    const GLenum code = glGetError();
    if (code == GL_NO_ERROR) return;
    ++errors_;
    std::ostringstream hex;
    // Padded to four digits, the usual form in GL headers: 1282 prints as 0x0502.
    hex << "0x" << std::hex << std::setw(4) << std::setfill('0') << code;
    LogError("GL error ", hex.str(), " in ", where);
  }
}

}  // namespace prowl
