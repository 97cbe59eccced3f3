#pragma once
// The debug view's colliders (F3 in the window): every active, enabled
// collider drawn as lines — solid ones green, triggers yellow, controllers'
// capsules too. Mesh colliders show their triangles' edges.

namespace prowl {

class World;

// Adds the colliders to the world's RenderSystem debug view.
void AddColliderDebugView(World& world);

}  // namespace prowl
