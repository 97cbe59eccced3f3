#pragma once
// What a character's statistics record reports to the level's mission side.
// The mission director and the player's mission actions build on this
// library, so they implement these views and StatusC finds them by type in
// the scene when it starts.

#include "platform/core/Asset.h"

namespace prowl {

class Material;
class SceneObject;

// The level's mission director (QuestManager).
class MissionDirectorLink {
 public:
  // The player's creature died: store the mission, the level score and the
  // death position, then show the failure panel.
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

// What a web carrier asks of the level's mission director (QuestManager):
// the mission being played and the check-point counter it webs in mission 15.
class WebMissionLink {
 public:
  // The effective mission index (a stored index outside the level reads as 0).
  virtual int MissionIndex() const = 0;
  // One more check point reached (GamePlay::CheckPoint).
  virtual void CountCheckPoint() = 0;

 protected:
  ~WebMissionLink() = default;
};

// The player's mission actions (GamePlay).
class MissionActionsLink {
 public:
  // The floating-text pop-up template for experience gains; null when none.
  virtual SceneObject* PopUpTemplate() const = 0;

 protected:
  ~MissionActionsLink() = default;
};

}  // namespace prowl
