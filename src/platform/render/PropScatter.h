#pragma once
// Scatters copies of a prop template (trees, rocks, bushes) over an area
// when it starts, standing on a ground renderer's surface: the copies become
// children of this object. Positions, turns and sizes come from the
// component's own seed, so a scene looks the same on every run and the
// game's random draws are not touched. Equal props share mesh and material,
// so each kind draws in one instanced call however many there are.

#include <memory>

#include "platform/core/Component.h"
#include "platform/render/MeshRenderer.h"

namespace prowl {

class GroundHeights;

class PropScatter : public Component {
  PROWL_COMPONENT(PropScatter, Component)

 public:
  // Copies one scatter may make: content asking for more is refused (each
  // copy is a whole object tree placed on the ground mesh).
  static constexpr int kMaxCount = 10000;

  Ref<SceneObject> prefab;  // usually a template
  int count = 20;           // 0..kMaxCount
  Vec2 area{50.f, 50.f};    // (m) along x and z, centred on this object
  float clearRadius = 0.f;  // (m) kept free around this object's position
  Vec2 scale{0.8f, 1.2f};   // uniform size factor, drawn between the two
  bool randomYaw = true;
  int seed = 0;
  Ref<MeshRenderer> ground;  // none: copies stand at this object's height

  void Start() override;
  // (m) world height of the ground's surface under (x, z); `found` false when
  // the point is off the ground.
  float GroundHeight(float x, float z, bool& found) const;

  static void Register(TypeBuilder<PropScatter>& t);

 private:
  // The ground's triangles bucketed by their ground plan, built on the first
  // height asked for and again when the ground's mesh or pose changed.
  mutable std::shared_ptr<const GroundHeights> grid_;
};

}  // namespace prowl
