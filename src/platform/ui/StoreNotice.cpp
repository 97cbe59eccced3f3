/*
 * Puts up a temporary banner saying that progress cannot be saved. ShowIfUnsaved creates its
 * object only when the store reports that it cannot save, and keeps it across scene loads; Update
 * counts down and destroys it, and OnGUI draws it until then.
 */
#include "platform/ui/StoreNotice.h"

#include "platform/core/Screen.h"
#include "platform/core/World.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Gui.h"
#include "platform/ui/ImmediateGui.h"

namespace prowl {

void StoreNotice::ShowIfUnsaved(World& world) {
  const Prefs& store = Prefs::Of(world);
  if (!store.CannotSave()) return;
  SceneObject& object = world.CreateObject("StoreNotice");
  world.KeepAcrossLoads(object);
  object.AddComponent<StoreNotice>().text = "Progress cannot be saved this time: " + store.CannotSaveReason() + ".";
}

void StoreNotice::Update() {
  // Unscaled time keeps the countdown running while the game's time scale is 0.
  secondsLeft -= Time().unscaledDeltaTime;
  if (secondsLeft <= 0.0) GetWorld().Destroy(Object());
}

void StoreNotice::OnGUI() {
  if (!ImmediateGui::Current()) return;  // no interface layer: nothing to draw on
  GUIStyle style;
  style.fontSize = 20.f;
  style.alignment = TextAnchor::MiddleCenter;
  style.textColor = {1.f, 0.92f, 0.6f, 1.f};
  style.backgroundColor = {0.f, 0.f, 0.f, 0.75f};
  style.wordWrap = true;
  const float width = Screen::LogicalWidth() * 0.8f;
  // Centred with a tenth of the width free on each side: a logical width of 1280 gives a box 1024
  // wide at x = 128.
  const Rect area{(Screen::LogicalWidth() - width) * 0.5f, 12.f, width, 64.f};
  // A box, not a window: the pointer goes through to the controls beneath.
  GUI::Box(area, text, style);
}

void StoreNotice::Register(TypeBuilder<StoreNotice>& t) {
  t.Field("text", &StoreNotice::text).Field("secondsLeft", &StoreNotice::secondsLeft);
}

PROWL_REGISTER_COMPONENT(StoreNotice);

}  // namespace prowl
