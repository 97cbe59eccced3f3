/*
 * Makes sprites in two ways: FromTexture wraps a texture already in memory, while LoadSprite
 * checks a content definition and loads the texture it names. LoadSprite returns null with a
 * message in `error` on failure, and is handed to the AssetRegistry during static initialization.
 */
#include "platform/ui/Sprite.h"

#include "platform/scene/AssetRegistry.h"

namespace prowl {

std::shared_ptr<Sprite> Sprite::FromTexture(std::shared_ptr<Asset> texture) {
  auto sprite = std::make_shared<Sprite>();
  // The name is taken before the move below empties `texture`. A null texture gives an unnamed
  // sprite.
  if (texture) sprite->SetName(texture->Name());
  sprite->texture = std::move(texture);
  return sprite;
}

namespace {
std::shared_ptr<Asset> LoadSprite(const AssetSource& source, std::string& error) {
  const Json& definition = source.definition;
  if (!definition.is_object() || !definition.contains("texture") || !definition["texture"].is_string()) {
    error = "a sprite needs \"texture\": the name of a texture";
    return nullptr;
  }
  // Unknown members are refused, so a misspelt "uv" is reported instead of silently showing the
  // whole texture.
  for (const auto& [key, value] : definition.items()) {
    if (key != "texture" && key != "uv") {
      error = "unknown member \"" + key + "\" (a sprite has texture and uv)";
      return nullptr;
    }
  }
  auto sprite = std::make_shared<Sprite>();
  if (definition.contains("uv")) {
    const Json& uv = definition["uv"];
    if (!uv.is_array() || uv.size() != 4) {
      error = "uv must be [u0, v0, u1, v1]";
      return nullptr;
    }
    for (int i = 0; i < 4; ++i) {
      if (!uv[i].is_number()) {
        error = "uv must be [u0, v0, u1, v1] numbers";
        return nullptr;
      }
      sprite->uv[i] = uv[i].get<float>();
    }
  }
  std::string textureError;
  sprite->texture = source.registry->Load("texture", definition["texture"].get<std::string>(), textureError);
  if (!sprite->texture) {
    error = "texture " + definition["texture"].get<std::string>() + ": " + textureError;
    return nullptr;
  }
  return sprite;
}

// The variable exists only so that its initializer runs the registration.
[[maybe_unused]] const bool kSpriteKind = AssetRegistry::RegisterKind("sprite", "sprites", LoadSprite);
}  // namespace

}  // namespace prowl
