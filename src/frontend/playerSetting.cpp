/*
 * Looks up a shop character's skin textures and prices by index; each list is checked against its
 * own length, so a price list shorter than the texture list gives no price for the extra skins.
 */
#include "frontend/playerSetting.h"

#include "platform/render/SkinnedMeshRenderer.h"

namespace prowl {

AssetRef<Texture> playerSetting::Skin(int skin) const {
  if (skin < 0 || skin >= SkinCount()) return {};
  return playerTexture[static_cast<size_t>(skin)];
}

std::optional<int> playerSetting::Price(int skin) const {
  if (skin < 0 || skin >= static_cast<int>(prices.size())) return std::nullopt;
  return prices[static_cast<size_t>(skin)];
}

void playerSetting::Register(TypeBuilder<playerSetting>& t) {
  t.Field("PlayerBody", &playerSetting::PlayerBody)
      .Field("playerTexture", &playerSetting::playerTexture)
      .Field("prices", &playerSetting::prices);
}

}  // namespace prowl
