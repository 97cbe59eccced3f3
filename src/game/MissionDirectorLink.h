#pragma once
// The level's mission director (QuestManager) as the other game parts see it:
// the statistics record reports deaths and kills to it, and reads the player's
// character choice and skin from it. Found as the first one in the world.

#include "platform/core/Asset.h"

namespace prowl {

class Material;

class MissionDirectorLink {
 public:
  static constexpr const char* kPartnerName = "mission director";

  // The player's creature died: store the mission index and the death
  // position (the stored total score is kept). The failure panel is QuestFail's.
  virtual void saveData() = 0;
  virtual void QuestFail() = 0;
  // The pause control stops taking presses once the creature is dead.
  virtual void DisablePauseButton() = 0;
  // A character tagged "Enemy" died: one kill, 100 level score.
  virtual void CountEnemyKill() = 0;
  // The character choice of this level (0 = the default creature).
  virtual int CurrentPlayer() const = 0;
  // The skin chosen in the skin shop, for the player's dead body; none when
  // the level has no skins.
  virtual AssetRef<Material> PlayerSkin() const = 0;

 protected:
  ~MissionDirectorLink() = default;
};

}  // namespace prowl
