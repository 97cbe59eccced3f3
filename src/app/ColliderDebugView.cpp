/*
 * Registers a callback that redraws the world's colliders as coloured lines each time the debug
 * view asks for them. Shapes are built anew on each call from the collider's current scale and
 * pose, so nothing is cached.
 */
#include "app/ColliderDebugView.h"

#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ColliderShape.h"
#include "platform/render/RenderSystem.h"

namespace prowl {

namespace {
const Color kSolid{0.2f, 1.f, 0.3f, 1.f};
const Color kTrigger{1.f, 0.9f, 0.2f, 1.f};

// An axis outside 0 to 2 falls back to 1, the y axis.
Vec3 Axis(int axis) {
  Vec3 direction(0.f);
  direction[axis >= 0 && axis < 3 ? axis : 1] = 1.f;
  return direction;
}

void DrawMesh(DebugLines& lines, const ColliderShape& shape, const Vec3& position, const Quat& rotation,
              const Color& color) {
  const Mesh& mesh = *shape.mesh;
  const auto world = [&](uint32_t index) { return position + rotation * (mesh.positions[index] * shape.meshScale); };
  // Stopping at i + 2 leaves out an incomplete last triangle.
  for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    const Vec3 a = world(mesh.indices[i]), b = world(mesh.indices[i + 1]), c = world(mesh.indices[i + 2]);
    lines.Line(a, b, color);
    lines.Line(b, c, color);
    lines.Line(c, a, color);
  }
}

void DrawColliders(World& world, DebugLines& lines) {
  for (const Collider* collider : world.FindAllComponents<Collider>()) {
    if (!collider->IsActiveAndEnabled()) continue;
    ColliderShape shape;
    if (!collider->BuildShape(collider->GetTransform().LossyScale(), shape)) continue;
    Vec3 position;
    Quat rotation;
    collider->WorldPose(position, rotation);
    const Color& color = collider->isTrigger ? kTrigger : kSolid;
    switch (shape.kind) {
      case ColliderShape::Kind::Box: lines.Box(position, shape.halfExtents, rotation, color); break;
      case ColliderShape::Kind::Sphere: lines.Sphere(position, shape.radius, color); break;
      case ColliderShape::Kind::Capsule: {
        // From the centre to each cap's centre: height 2 and radius 0.5 give 0.5. A height below
        // the diameter gives 0, so the ends coincide.
        const Vec3 half = rotation * Axis(shape.axis) * std::max(0.f, shape.height * 0.5f - shape.radius);
        lines.Capsule(position - half, position + half, shape.radius, color);
        break;
      }
      case ColliderShape::Kind::Mesh:
        if (shape.mesh) DrawMesh(lines, shape, position, rotation, color);
        break;
    }
  }
}
}  // namespace

void AddColliderDebugView(World& world) {
  // The callback keeps a reference to the world, which must still exist whenever it runs.
  world.System<RenderSystem>().AddDebugProvider([&world](DebugLines& lines) { DrawColliders(world, lines); });
}

}  // namespace prowl
