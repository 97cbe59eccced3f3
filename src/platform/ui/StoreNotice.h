#pragma once
// The notice that progress cannot be saved this run (the preferences store
// can only be read, or another copy of the game holds it): drawn once, at the
// top of the screen over the widgets, for kSeconds of real time, in every
// scene it lasts into. It takes no pointer presses.

#include <string>

#include "platform/core/Component.h"

namespace prowl {

class World;

class StoreNotice : public Component {
  PROWL_COMPONENT(StoreNotice, Component)
 public:
  static constexpr double kSeconds = 8.0;  // (s of real time) on screen

  std::string text;
  double secondsLeft = kSeconds;

  // Puts the notice up, kept across scene loads, when the shared store
  // cannot save; otherwise does nothing.
  static void ShowIfUnsaved(World& world);

  void Update() override;
  void OnGUI() override;

  static void Register(TypeBuilder<StoreNotice>& t);
};

}  // namespace prowl
