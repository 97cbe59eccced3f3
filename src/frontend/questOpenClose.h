#pragma once
// The level's mission-panel toggle: each press slides the panel out
// ("QuestSlide") or back in ("QuestSlideR") by playing its animator's state,
// and 1.5 s later shows the matching tray sprite on the toggle button.

#include <array>

#include "platform/core/Component.h"
#include "platform/ui/Sprite.h"

namespace prowl {

class Animator;
class Button;

class questOpenClose : public Component {
  PROWL_COMPONENT(questOpenClose, Component)
 public:
  static constexpr double kTrayDelay = 1.5;  // (s of game time) from the press to the sprite change

  Ref<Animator> anim;  // the panel's own, found at start
  bool isOpen = true;
  std::array<AssetRef<Sprite>, 2> questTray;  // [0] the open panel, [1] the closed one
  Ref<Button> openCloseBtn;                   // its image shows the tray sprite

  void Start() override;

  void OpenClose();

  static void Register(TypeBuilder<questOpenClose>& t);

 private:
  Routine ShowTray(int sprite);
};

}  // namespace prowl
