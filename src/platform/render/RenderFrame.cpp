/*
 * Counts the draw calls and triangles of a pass from its lists alone, without asking a backend.
 */
#include "platform/render/RenderFrame.h"

namespace prowl {

namespace {
int64_t BatchTriangles(const DrawBatch& batch) {
  // A pass without blob shadows has no mesh in that batch, hence the null check.
  return batch.mesh ? static_cast<int64_t>(batch.mesh->TriangleCount() * batch.instances.size()) : 0;
}
}  // namespace

int RenderPass::DrawCalls() const {
  int calls = clear == ClearMode::Sky ? 1 : 0;
  calls += static_cast<int>(opaque.size() + blended.size() + particles.size());
  if (!blobShadows.instances.empty()) ++calls;
  if (!debugLines.empty()) ++calls;
  // A caster held by two cascades counts twice, once for each shadow map.
  for (const ShadowCascade& cascade : shadows) calls += static_cast<int>(cascade.casters.size());
  return calls;
}

int64_t RenderPass::Triangles() const {
  int64_t triangles = clear == ClearMode::Sky ? 1 : 0;
  for (const DrawBatch& batch : opaque) triangles += BatchTriangles(batch);
  for (const DrawBatch& batch : blended) triangles += BatchTriangles(batch);
  triangles += BatchTriangles(blobShadows);
  // Three vertices make a triangle, so a particle quad's six count as two.
  for (const ParticleDraw& draw : particles) triangles += static_cast<int64_t>(draw.vertices.size() / 3);
  for (const ShadowCascade& cascade : shadows) {
    for (const DrawBatch& batch : cascade.casters) triangles += BatchTriangles(batch);
  }
  return triangles;
}

}  // namespace prowl
