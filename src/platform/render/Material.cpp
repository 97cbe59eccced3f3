/*
 * Describes a material's fields to the type system, copies materials, and teaches the asset
 * registry to load them. Loading and Clone both work through the record type of Material, so a new
 * field has to be added to Register to take part in either. While a definition is read,
 * AssetOnlyResolver passes asset names back to the registry and refuses the other kinds of
 * reference.
 */
#include "platform/render/Material.h"

#include "platform/scene/AssetRegistry.h"

namespace prowl {

void Material::Register(TypeBuilder<Material>& t) {
  t.Field("color", &Material::color)
      .Field("mainTexture", &Material::mainTexture)
      .Field("textureScale", &Material::textureScale)
      .Field("vertexColors", &Material::vertexColors)
      .Field("shading", &Material::shading)
      .Field("renderMode", &Material::renderMode)
      .Field("doubleSided", &Material::doubleSided)
      .Field("sway", &Material::sway)
      .Field("terrain", &Material::terrain)
      .Field("steepColor", &Material::steepColor)
      .Field("steepFrom", &Material::steepFrom)
      .Field("steepTo", &Material::steepTo)
      .Field("ripples", &Material::ripples)
      .Field("pathTexture", &Material::pathTexture)
      .Field("pathColor", &Material::pathColor);
}

std::shared_ptr<Material> Material::Clone() const {
  auto copy = std::make_shared<Material>();
  CopyFields(RecordTypeOf<Material>(), copy.get(), this);
  // The suffix is added on each call, so a clone of a clone carries it twice.
  copy->SetName(Name() + " (Instance)");
  return copy;
}

namespace {
// Material definitions may name other assets (textures); nothing else.
class AssetOnlyResolver : public RefResolver {
 public:
  explicit AssetOnlyResolver(AssetRegistry& registry) : registry_(registry) {}
  SceneObject* ResolveObject(const std::string&, std::string& error) override {
    error = "a material cannot refer to scene objects";
    return nullptr;
  }
  SceneObject* ResolveTemplate(const std::string&, std::string& error) override {
    error = "a material cannot refer to templates";
    return nullptr;
  }
  std::shared_ptr<Asset> ResolveAsset(std::string_view kind, const std::string& name, std::string& error) override {
    return registry_.Load(kind, name, error);
  }

 private:
  // Held by reference, so the registry must outlive the resolver; the loader below keeps the
  // resolver just for one read.
  AssetRegistry& registry_;
};

// Registration happens as a side effect of initialising this constant, before any code asks for
// its value.
[[maybe_unused]] const bool kMaterialKind = AssetRegistry::RegisterKind(
    Material::kKind, "materials", [](const AssetSource& source, std::string& error) -> std::shared_ptr<Asset> {
      auto material = std::make_shared<Material>();
      AssetOnlyResolver resolver(*source.registry);
      ReadContext context;
      context.resolver = &resolver;
      if (!ReadFields(RecordTypeOf<Material>(), material.get(), source.definition, context)) {
        // The position in the definition goes in front when there is one: a pointer of "/color"
        // makes the message start with "/color: ".
        error = (context.errorPointer.empty() ? "" : context.errorPointer + ": ") + context.error;
        // A material that was only partly read is dropped here, so the caller gets null and the
        // reason.
        return nullptr;
      }
      return material;
    });
}  // namespace

}  // namespace prowl
