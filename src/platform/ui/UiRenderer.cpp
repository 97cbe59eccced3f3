/*
 * Uploads the font atlas and turns UiPainter's draw data into OpenGL draw calls. The constructor
 * builds the shader program first, and without it nothing else is made and Render returns at once.
 * In a frame, Render lets the painter run, uploads the atlas again if painting rebuilt it, then
 * draws each command list with one shared vertex array and two buffers that are refilled per list.
 * SavedState wraps that drawing so that the GL state it records is as before when Render returns.
 * Everything here needs the GL context to be current, the destructor included.
 */
#include "platform/ui/UiRenderer.h"

#include <epoxy/gl.h>
#include <imgui.h>

#include <cstddef>

#include "platform/core/Log.h"
#include "platform/render/GlShader.h"

namespace prowl {

namespace {
// Neither shader carries a #version line: CreateProgram passes the version separately, so one
// source serves desktop GL and ES. The input names are looked up by the constructor and the
// uniform names by CreateProgram, so a rename has to be made in both places.
constexpr const char* kVertexShader = R"(
uniform mat4 projection;
in vec2 position;
in vec2 uv;
in vec4 color;
out vec2 fragmentUv;
out vec4 fragmentColor;
void main() {
  fragmentUv = uv;
  fragmentColor = color;
  gl_Position = projection * vec4(position, 0.0, 1.0);
}
)";

// ES has no default float precision in fragment shaders, hence the precision line. The vertex
// colour multiplies the texel; the atlas is white with its coverage in alpha, so glyphs take the
// text's colour.
constexpr const char* kFragmentShader = R"(
precision mediump float;
uniform sampler2D picture;
in vec2 fragmentUv;
in vec4 fragmentColor;
out vec4 outColor;
void main() { outColor = fragmentColor * texture(picture, fragmentUv); }
)";

// The GL state the interface pass changes, put back afterwards.
class SavedState {
 public:
  SavedState() {
    glGetIntegerv(GL_CURRENT_PROGRAM, &program_);
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &vertexArray_);
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &arrayBuffer_);
    // The active unit is read before switching to unit 0, because the texture binding read next
    // belongs to whichever unit is active.
    glGetIntegerv(GL_ACTIVE_TEXTURE, &activeTexture_);
    glActiveTexture(GL_TEXTURE0);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture_);
    glGetIntegerv(GL_VIEWPORT, viewport_);
    blend_ = glIsEnabled(GL_BLEND);
    cull_ = glIsEnabled(GL_CULL_FACE);
    depth_ = glIsEnabled(GL_DEPTH_TEST);
    scissor_ = glIsEnabled(GL_SCISSOR_TEST);
    glGetIntegerv(GL_BLEND_SRC_RGB, &blendSourceRgb_);
    glGetIntegerv(GL_BLEND_DST_RGB, &blendDestinationRgb_);
    glGetIntegerv(GL_BLEND_SRC_ALPHA, &blendSourceAlpha_);
    glGetIntegerv(GL_BLEND_DST_ALPHA, &blendDestinationAlpha_);
  }
  ~SavedState() {
    glUseProgram(static_cast<GLuint>(program_));
    glBindVertexArray(static_cast<GLuint>(vertexArray_));
    glBindBuffer(GL_ARRAY_BUFFER, static_cast<GLuint>(arrayBuffer_));
    // Unit 0 is still active here, so its texture goes back first and the caller's active unit
    // after it. The other order would bind the texture to the wrong unit.
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(texture_));
    glActiveTexture(static_cast<GLenum>(activeTexture_));
    glViewport(viewport_[0], viewport_[1], viewport_[2], viewport_[3]);
    Set(GL_BLEND, blend_);
    Set(GL_CULL_FACE, cull_);
    Set(GL_DEPTH_TEST, depth_);
    Set(GL_SCISSOR_TEST, scissor_);
    glBlendFuncSeparate(static_cast<GLenum>(blendSourceRgb_), static_cast<GLenum>(blendDestinationRgb_),
                        static_cast<GLenum>(blendSourceAlpha_), static_cast<GLenum>(blendDestinationAlpha_));
  }
  SavedState(const SavedState&) = delete;
  SavedState& operator=(const SavedState&) = delete;

 private:
  static void Set(GLenum capability, GLboolean on) {
    if (on) glEnable(capability);
    else glDisable(capability);
  }
  GLint program_ = 0, vertexArray_ = 0, arrayBuffer_ = 0, activeTexture_ = 0, texture_ = 0;
  GLint viewport_[4] = {};
  GLint blendSourceRgb_ = 0, blendDestinationRgb_ = 0, blendSourceAlpha_ = 0, blendDestinationAlpha_ = 0;
  GLboolean blend_ = GL_FALSE, cull_ = GL_FALSE, depth_ = GL_FALSE, scissor_ = GL_FALSE;
};
}  // namespace

UiRenderer::UiRenderer(const std::string& glslVersion, UiPainter::TextureResolver resolver)
    : painter_(std::move(resolver)) {
  // On failure the GL names stay 0, which the destructor skips.
  if (!CreateProgram(glslVersion)) return;
  glGenVertexArrays(1, &vertexArray_);
  glGenBuffers(1, &vertexBuffer_);
  glGenBuffers(1, &indexBuffer_);
  glBindVertexArray(vertexArray_);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  // The vertex array remembers this index buffer binding, so it must be bound while the vertex
  // array is.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
  const auto stride = static_cast<GLsizei>(sizeof(ImDrawVert));
  const GLuint position = static_cast<GLuint>(glGetAttribLocation(program_, "position"));
  const GLuint uv = static_cast<GLuint>(glGetAttribLocation(program_, "uv"));
  const GLuint color = static_cast<GLuint>(glGetAttribLocation(program_, "color"));
  glEnableVertexAttribArray(position);
  glEnableVertexAttribArray(uv);
  glEnableVertexAttribArray(color);
  glVertexAttribPointer(position, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(ImDrawVert, pos)));
  glVertexAttribPointer(uv, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(ImDrawVert, uv)));
  // ImGui packs a colour into four bytes; normalising maps 0..255 to 0..1, so a byte of 51 reaches
  // the shader as 0.2.
  glVertexAttribPointer(color, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                        reinterpret_cast<void*>(offsetof(ImDrawVert, col)));
  glBindVertexArray(0);
  UploadFont();
}

UiRenderer::~UiRenderer() {
  if (fontTexture_) glDeleteTextures(1, &fontTexture_);
  if (indexBuffer_) glDeleteBuffers(1, &indexBuffer_);
  if (vertexBuffer_) glDeleteBuffers(1, &vertexBuffer_);
  if (vertexArray_) glDeleteVertexArrays(1, &vertexArray_);
  if (program_) glDeleteProgram(program_);
}

bool UiRenderer::CreateProgram(const std::string& glslVersion) {
  std::string error;
  program_ = LinkShaderProgram(glslVersion + "\n", kVertexShader, kFragmentShader, error);
  if (!program_) {
    LogError("The interface shader does not build (", error, "); nothing of the interface is drawn");
    return false;
  }
  projectionLocation_ = glGetUniformLocation(program_, "projection");
  textureLocation_ = glGetUniformLocation(program_, "picture");
  return true;
}

void UiRenderer::UploadFont() {
  // ImGui::GetIO works on the current context, so the painter's own must be current before its
  // atlas is read.
  painter_.MakeCurrent();
  ImGuiIO& io = ImGui::GetIO();
  unsigned char* pixels = nullptr;
  int width = 0, height = 0;
  io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
  GLint previous = 0;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
  // The texture name is made once and kept; a later upload replaces the pixels under the same
  // name.
  if (!fontTexture_) glGenTextures(1, &fontTexture_);
  glBindTexture(GL_TEXTURE_2D, fontTexture_);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
  glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previous));
  io.Fonts->SetTexID(reinterpret_cast<ImTextureID>(static_cast<uintptr_t>(fontTexture_)));
  // Render compares this with the painter's count to notice a rebuilt atlas.
  uploadedGeneration_ = painter_.AtlasGeneration();
}

void UiRenderer::Render(const UiDrawList& list) {
  if (!Ready()) return;
  // Painting comes before the generation check because it can rebuild the atlas, and the new
  // glyphs must be uploaded before the draw calls below use them.
  ImDrawData* data = painter_.Paint(list);
  // Characters new to the atlas were added while painting.
  if (painter_.AtlasGeneration() != uploadedGeneration_) UploadFont();
  const float width = data->DisplaySize.x, height = data->DisplaySize.y;
  if (width <= 0.f || height <= 0.f || data->CmdListsCount == 0) return;

  SavedState saved;
  glViewport(0, 0, static_cast<GLsizei>(width), static_cast<GLsizei>(height));
  glEnable(GL_BLEND);
  // Alpha has its own source factor of ONE so an opaque target stays opaque: half-transparent over
  // 1 gives 0.5 + 1 * 0.5 = 1, where SRC_ALPHA would give 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);
  glEnable(GL_SCISSOR_TEST);
  glUseProgram(program_);
  // Pixels from the top left to clip space.
  const float projection[16] = {2.f / width, 0.f, 0.f,  0.f, 0.f,  -2.f / height, 0.f, 0.f,
                                0.f,         0.f, -1.f, 0.f, -1.f, 1.f,           0.f, 1.f};
  // The matrix is column by column. At a width of 800, x = 0 becomes -1 and x = 800 becomes 1; y
  // is negated, so the top row lands at 1.
  glUniformMatrix4fv(projectionLocation_, 1, GL_FALSE, projection);
  glUniform1i(textureLocation_, 0);
  glBindVertexArray(vertexArray_);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);

  const GLenum indexType = sizeof(ImDrawIdx) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT;
  for (int n = 0; n < data->CmdListsCount; ++n) {
    const ImDrawList* commands = data->CmdLists[n];
    // Each list's indices count from its own first vertex, so both buffers are replaced together
    // before its commands are drawn.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(commands->VtxBuffer.Size * sizeof(ImDrawVert)),
                 commands->VtxBuffer.Data, GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(commands->IdxBuffer.Size * sizeof(ImDrawIdx)),
                 commands->IdxBuffer.Data, GL_STREAM_DRAW);
    for (const ImDrawCmd& command : commands->CmdBuffer) {
      if (command.UserCallback || command.ElemCount == 0) continue;
      const ImVec4 clip = command.ClipRect;
      if (clip.z <= clip.x || clip.w <= clip.y) continue;
      // ImGui's clip counts y from the top, glScissor from the bottom. At a height of 600, a clip
      // from y 100 to 250 becomes a box starting at 350, 150 high.
      glScissor(static_cast<GLint>(clip.x), static_cast<GLint>(height - clip.w), static_cast<GLsizei>(clip.z - clip.x),
                static_cast<GLsizei>(clip.w - clip.y));
      glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(reinterpret_cast<uintptr_t>(command.TextureId)));
      // With an index buffer bound, the last argument is a byte offset: index 6 with 2-byte
      // indices is byte 12.
      glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(command.ElemCount), indexType,
                     reinterpret_cast<void*>(command.IdxOffset * sizeof(ImDrawIdx)));
    }
  }
  glBindVertexArray(0);
}

}  // namespace prowl
