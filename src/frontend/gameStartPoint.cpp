/*
 * Keeps the menu and shop panels in opposite states: Start and both public switches go through
 * ShowShop, which gives one panel the flag and the other its negation. An unassigned panel is
 * skipped.
 */
#include "frontend/gameStartPoint.h"

#include "platform/core/SceneObject.h"

namespace prowl {

void gameStartPoint::Start() { ShowShop(false); }

void gameStartPoint::gotoInApp() { ShowShop(true); }

void gameStartPoint::gotoMainMenu() { ShowShop(false); }

void gameStartPoint::ShowShop(bool shop) {
  if (SceneObject* menu = MainMenu.Get()) menu->SetActive(!shop);
  if (SceneObject* inApp = InApp.Get()) inApp->SetActive(shop);
}

void gameStartPoint::Register(TypeBuilder<gameStartPoint>& t) {
  t.Field("MainMenu", &gameStartPoint::MainMenu).Field("InApp", &gameStartPoint::InApp);
  t.Method("gotoInApp", &gameStartPoint::gotoInApp).Method("gotoMainMenu", &gameStartPoint::gotoMainMenu);
}

PROWL_REGISTER_COMPONENT(gameStartPoint);

}  // namespace prowl
