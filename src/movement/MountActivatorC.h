#pragma once
// On the player's creature (a child at mid-height, facing forward): looks
// checkDistance ahead for a collider tagged "Mount", shows "Press [F] to
// ride." (and the touch layout's Ride button) while one is there, and boards
// it on F. Nothing while freezePlayer is set (riding) or while the creature
// swims.

#include "platform/core/Component.h"
#include "platform/ui/GuiStyle.h"

namespace prowl {

class MountControllerC;

class MountActivatorC : public Component {
  PROWL_COMPONENT(MountActivatorC, Component)
 public:
  static constexpr const char* kPrompt = "Press [F] to ride.";
  static constexpr const char* kRideButton = "RideButton";  // in the touch layout

  float checkDistance = 1.5f;  // (m) reach of the look-ahead
  Ref<Transform> player;       // boards the mount; the root of this object when empty
  bool showUi = false;
  GUIStyle textStyle;

  void ActivateMount();

  void Start() override;
  void Update() override;
  void OnGUI() override;

  static void Register(TypeBuilder<MountActivatorC>& t);

 private:
  MountControllerC* MountAhead() const;
  bool Swimming() const;
  void ShowRideButton(bool shown);

  Ref<SceneObject> rideButton_;
  int rideButtonLoad_ = -1;  // the scene load the Ride button was looked up in
};

}  // namespace prowl
