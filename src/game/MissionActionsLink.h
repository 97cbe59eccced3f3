#pragma once
// The player's mission actions (GamePlay) as the other game parts see them.
// Found as the first one in the world.

namespace prowl {

class SceneObject;

class MissionActionsLink {
 public:
  static constexpr const char* kPartnerName = "mission actions";

  // The floating-text pop-up template for experience gains; null when none.
  virtual SceneObject* PopUpTemplate() const = 0;

 protected:
  ~MissionActionsLink() = default;
};

}  // namespace prowl
