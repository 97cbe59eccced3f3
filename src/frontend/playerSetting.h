#pragma once
// One character of the skin shop: the model on show, its skins and their
// prices. Skin 0 is the free default. A skin texture's name is the
// preferences-store key that records whether the skin is owned (1) or not (0).

#include <optional>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/Texture.h"

namespace prowl {

class SkinnedMeshRenderer;

struct playerSetting {
  PROWL_RECORD(playerSetting)
  Ref<SkinnedMeshRenderer> PlayerBody;
  std::vector<AssetRef<Texture>> playerTexture;
  std::vector<int> prices;  // (score) one per skin, same order

  int SkinCount() const { return static_cast<int>(playerTexture.size()); }
  // The skin's texture; empty when `skin` is outside the list (or the entry is empty).
  AssetRef<Texture> Skin(int skin) const;
  // Null when the skin has no price.
  std::optional<int> Price(int skin) const;

  static void Register(TypeBuilder<playerSetting>& t);
};

}  // namespace prowl
