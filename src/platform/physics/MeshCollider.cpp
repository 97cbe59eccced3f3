/*
 * Supplies a mesh collider's shape from its mesh, after checking that the triangles can be used.
 * The verdict is cached, and a bad mesh makes the collider take no part in collisions.
 */
#include "platform/physics/MeshCollider.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace prowl {

PROWL_REGISTER_COMPONENT(MeshCollider);

namespace {
const char* MeshProblem(const Mesh* mesh) {
  if (!mesh) return "has no mesh";
  if (mesh->TriangleCount() == 0 || mesh->indices.size() % 3 != 0) return "has a mesh without whole triangles";
  const size_t count = mesh->positions.size();
  // Indices count from zero: with 4 positions, 3 is the highest allowed.
  const bool inRange =
      std::all_of(mesh->indices.begin(), mesh->indices.end(), [count](uint32_t index) { return index < count; });
  return inRange ? nullptr : "has a mesh whose indices leave its positions";
}
}  // namespace

bool MeshCollider::BuildShape(const Vec3& lossyScale, ColliderShape& shape) const {
  const Mesh* current = mesh.Get();
  // Scanning every index is costly, so it is repeated only when the mesh pointer or one of its two
  // counts changes.
  if (current != checked_ || !current || current->indices.size() != checkedIndices_ ||
      current->positions.size() != checkedPositions_) {
    checked_ = current;
    checkedIndices_ = current ? current->indices.size() : 0;
    checkedPositions_ = current ? current->positions.size() : 0;
    problem_ = MeshProblem(current);
  }
  if (const char* problem = problem_) {
    // Logged once per component, however often the shape is requested.
    if (!reported_) Log("MeshCollider on ", Object().Path(), " ", problem, "; it collides with nothing");
    reported_ = true;
    return false;
  }
  shape = {};
  shape.kind = ColliderShape::Kind::Mesh;
  shape.mesh = mesh.Shared();
  shape.meshScale = lossyScale;
  return true;
}

void MeshCollider::Register(TypeBuilder<MeshCollider>& t) { t.Field("mesh", &MeshCollider::mesh); }

}  // namespace prowl
