#pragma once
// Switches the main menu scene between its two top-level panels: the menu
// and the skin shop. The menu shows when the scene starts.

#include "platform/core/Component.h"

namespace prowl {

class gameStartPoint : public Component {
  PROWL_COMPONENT(gameStartPoint, Component)
 public:
  Ref<SceneObject> MainMenu;  // the menu panel root
  Ref<SceneObject> InApp;     // the shop panel root

  void Start() override;

  void gotoInApp();
  void gotoMainMenu();

  static void Register(TypeBuilder<gameStartPoint>& t);

 private:
  void ShowShop(bool shop);
};

}  // namespace prowl
