/*
 * Builds models, which are trees of named parts kept in one flat list, and answers questions about
 * their rest pose. The registered loader walks the JSON through ReadPart, which adds each part
 * before its children, so a parent's index is always lower than its child's. RestPose and Bounds
 * follow those parent indices. The first error ends the load, and the half-built model is dropped.
 */
#include "platform/render/Model.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/MeshRecipes.h"
#include "platform/scene/AssetRegistry.h"

namespace prowl {

// Tries full paths over the whole list before bare names, so "leg" finds a top-level leg even when
// "body/leg" comes first. Among equal names the earliest part wins; -1 means none.
int Model::FindPart(std::string_view nameOrPath) const {
  for (size_t i = 0; i < parts.size(); ++i) {
    if (parts[i].path == nameOrPath) return static_cast<int>(i);
  }
  for (size_t i = 0; i < parts.size(); ++i) {
    if (parts[i].name == nameOrPath) return static_cast<int>(i);
  }
  return -1;
}

// An index that is not an existing part makes this a top-level part. The path is built from the
// parent's, so the parent must be added first.
int Model::AddPart(ModelPart part, int parent) {
  part.parent = parent >= 0 && parent < static_cast<int>(parts.size()) ? parent : -1;
  part.path = part.parent < 0 ? part.name : parts[static_cast<size_t>(part.parent)].path + "/" + part.name;
  parts.push_back(std::move(part));
  return static_cast<int>(parts.size() - 1);
}

// Walks up to the root, putting each parent's transform on the left. Scale is left out, so a
// part's scale does not reach its children. An index of -1 gives the identity.
Mat4 Model::RestPose(int part) const {
  Mat4 pose(1.f);
  for (int i = part; i >= 0; i = parts[static_cast<size_t>(i)].parent) {
    const ModelPart& p = parts[static_cast<size_t>(i)];
    pose = glm::translate(Mat4(1.f), p.position) * glm::mat4_cast(p.rotation) * pose;
  }
  return pose;
}

void Model::Bounds(Vec3& min, Vec3& max) const {
  bool any = false;
  min = max = Vec3(0.f);
  for (size_t i = 0; i < parts.size(); ++i) {
    if (!parts[i].mesh) continue;
    Vec3 meshMin, meshMax;
    parts[i].mesh->Bounds(meshMin, meshMax);
    // The part's own scale is added here because RestPose omits it.
    const Mat4 pose = RestPose(static_cast<int>(i)) * glm::scale(Mat4(1.f), parts[i].scale);
    // The bits of `corner` choose max or min per axis: 5 is max x, min y, max z. All eight are
    // needed, since a rotation can make any of them the outermost.
    for (int corner = 0; corner < 8; ++corner) {
      const Vec3 local((corner & 1) ? meshMax.x : meshMin.x, (corner & 2) ? meshMax.y : meshMin.y,
                       (corner & 4) ? meshMax.z : meshMin.z);
      const Vec3 p = Vec3(pose * Vec4(local, 1.f));
      min = any ? glm::min(min, p) : p;
      max = any ? glm::max(max, p) : p;
      // Until a mesh is seen the box stays at zero; the first point then replaces it, so the
      // origin is not included by accident.
      any = true;
    }
  }
}

namespace {

bool ReadPart(const Json& json, Model& model, int parent, AssetRegistry& registry, const std::string& pointer,
              std::string& error) {
  if (!json.is_object() || !json.contains("name") || !json["name"].is_string()) {
    error = pointer + ": a part needs a \"name\"";
    return false;
  }
  ModelPart part;
  part.name = json["name"].get<std::string>();
  if (part.name.empty() || part.name.find('/') != std::string::npos) {
    error = pointer + "/name: a part name is not empty and has no '/'";
    return false;
  }
  ReadContext context;
  for (const auto& [key, value] : json.items()) {
    ReadContext::Scope scope(context, key);
    bool ok = true;
    // The name is read above, and the children must wait until this part has an index.
    if (key == "name" || key == "children") {
      continue;
    } else if (key == "mesh") {
      std::string meshError;
      if (value.is_string()) {
        part.mesh = registry.Load<Mesh>(value.get<std::string>(), meshError);
      } else {
        part.mesh = BuildMesh(value, meshError);
      }
      ok = part.mesh != nullptr || context.Fail(meshError);
    } else if (key == "position") {
      ok = ValueCodec<Vec3>::Read(part.position, value, context);
    } else if (key == "rotation") {
      ok = ValueCodec<Quat>::Read(part.rotation, value, context);
    } else if (key == "scale") {
      ok = ValueCodec<Vec3>::Read(part.scale, value, context);
    } else if (key == "color") {
      ok = ValueCodec<Color>::Read(part.color, value, context);
    } else {
      ok = context.Fail("unknown part field \"" + key + "\" (mesh, position, rotation, scale, color, children)");
    }
    if (!ok) {
      error = pointer + context.errorPointer + ": " + context.error;
      return false;
    }
  }
  // Siblings with one name would share a path, and FindPart could only reach the first.
  for (const ModelPart& sibling : model.parts) {
    if (sibling.parent == parent && sibling.name == part.name) {
      error = pointer + "/name: two parts named \"" + part.name + "\" under one parent";
      return false;
    }
  }
  const int index = model.AddPart(std::move(part), parent);
  if (json.contains("children")) {
    const Json& children = json["children"];
    if (!children.is_array()) {
      error = pointer + "/children: expected a list of parts";
      return false;
    }
    for (size_t i = 0; i < children.size(); ++i) {
      if (!ReadPart(children[i], model, index, registry, pointer + "/children/" + std::to_string(i), error)) {
        return false;
      }
    }
  }
  return true;
}

[[maybe_unused]] const bool kModelKind = AssetRegistry::RegisterKind(
    Model::kKind, "models", [](const AssetSource& source, std::string& error) -> std::shared_ptr<Asset> {
      const Json& definition = source.definition;
      if (!definition.is_object() || !definition.contains("parts") || !definition["parts"].is_array()) {
        error = "a model needs \"parts\": a list of parts";
        return nullptr;
      }
      auto model = std::make_shared<Model>();
      AssetRegistry& registry = *source.registry;
      const Json& parts = definition["parts"];
      for (size_t i = 0; i < parts.size(); ++i) {
        if (!ReadPart(parts[i], *model, -1, registry, "/parts/" + std::to_string(i), error)) return nullptr;
      }
      return model;
    });

}  // namespace

}  // namespace prowl
