#pragma once
// A creature or prop model: a hierarchy of named parts, each with an
// optional mesh, placed relative to its parent. A SkinnedMeshRenderer turns
// the parts into child objects of the same names, so animation clips pose
// them by name ("Body/LegL1/LegL1Lower"). Defined in content/models/*.json:
//
//   {"parts": [
//     {"name": "Body", "mesh": "SpiderAbdomen", "position": [0, 0.5, -0.3],
//      "children": [
//        {"name": "Head", "mesh": {"shape": "sphere", "radius": 0.2}, "position": [0, 0.1, 0.5]},
//        {"name": "EyeL", "mesh": "Eye", "color": "#101010", "scale": [1, 1, 0.6]}]}]}
//
// "mesh" names a mesh asset or gives a recipe inline; "position" (m) and
// "rotation" (euler degrees) place the part's joint in its parent; "scale"
// sizes only the part's own mesh (children are not scaled with it); "color"
// tints the part over the renderer's material (eyes, claws).

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Asset.h"
#include "platform/core/Math.h"
#include "platform/core/Mesh.h"

namespace prowl {

struct ModelPart {
  std::string name;
  std::string path;            // names from the model root, "Body/Head"
  int parent = -1;             // index of the parent part; -1 for a root part
  std::shared_ptr<Mesh> mesh;  // null: a joint without geometry
  Vec3 position{0.f};
  Quat rotation{1.f, 0.f, 0.f, 0.f};
  Vec3 scale{1.f};
  Color color;
};

class Model : public Asset {
 public:
  static constexpr const char* kKind = "model";

  // Parents come before their children.
  std::vector<ModelPart> parts;

  // Index of the part with this name or path; -1 when there is none.
  int FindPart(std::string_view nameOrPath) const;
  // Adds a part under `parent` (-1: at the root) and returns its index.
  int AddPart(ModelPart part, int parent = -1);
  // Box around every part's mesh in the rest pose, in model space.
  void Bounds(Vec3& min, Vec3& max) const;
  // Rest-pose transform of a part relative to the model root.
  Mat4 RestPose(int part) const;
};

}  // namespace prowl
