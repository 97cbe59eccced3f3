#pragma once
// The player's swim controls, switched on by the water (UnderwaterC) in
// place of the motor, the input controller and the animation driver: moves
// the character controller camera-relative at swimSpeed ("Jump" rises),
// turns the swimmer to the camera (pitch included) while it swims forward
// or back under water, or at the surface only while it dives (pushing forward
// with the camera pitched down 25 to 180 degrees), and plays the swim clips
// or sets the state machine's blend values.
//
// Starts switched off; the water turns it on and off.

#include <string>

#include "platform/animation/AnimationClip.h"
#include "platform/core/Component.h"

namespace prowl {

class Animator;
class CharacterMotorC;

class UnderwaterControllerC : public Component {
  PROWL_COMPONENT(UnderwaterControllerC, Component)
 public:
  static constexpr float kDiveFrom = 25.f;  // (deg) of camera pitch that counts as diving at the surface
  static constexpr float kDiveTo = 180.f;

  Ref<CharacterMotorC> motor;
  float swimSpeed = 5.f;       // (m/s) at full input
  Ref<SceneObject> mainModel;  // the attack controller's model; own object when empty
  Ref<SceneObject> mainCam;    // the attack controller's camera; the main camera when empty
  AssetRef<AnimationClip> swimIdle, swimForward, swimRight, swimLeft, swimBack;
  float animationSpeed = 1.f;  // playback speed of swimForward
  float surfaceExit = 0.f;     // (m) above this height the swimmer is at the surface
  bool useMecanim = false;     // from the attack controller
  Ref<Animator> animator;      // the state-machine driver's
  std::string moveHorizontalState = "horizontal";
  std::string moveVerticalState = "vertical";
  std::string jumpState = "jump";

  void MecanimEnterWater();
  void MecanimExitWater();

  void Start() override;
  void Update() override;

  static void Register(TypeBuilder<UnderwaterControllerC>& t);

 private:
  void ReadPartners();
  void Face(float vertical);
  void Animate(float horizontal, float vertical);
  const Transform* Camera() const;
};

}  // namespace prowl
