#pragma once
// A body of water, told only by the height of its surface (no horizontal
// bound): a player sinking more than surfaceEnterPlus below it splashes in
// and, divingTime later, swims (UnderwaterControllerC instead of its motor,
// input controller and animation driver, and no attacks); a swimmer rising
// within surfaceExitPlus of it is lifted out (6 m/s for 0.2 s) and walks
// again. While the camera is below the surface the scene's fog and main
// light take the water's colours; above it they are what they were when the
// water started. A player riding a mount is left alone.
//
// Routines started by name: "ActivateWaterController", "ActivateGroundController".

#include "platform/core/Component.h"

namespace prowl {

class UnderwaterC : public Component {
  PROWL_COMPONENT(UnderwaterC, Component)
 public:
  static constexpr float kSurfacingLift = 6.f;         // (m/s) while `jumping`
  static constexpr double kSurfacingTime = 0.2;        // (s)
  static constexpr float kSwimmerSurfaceBelow = 0.7f;  // (m) the swimmer's surface lies this far below the exit height

  Ref<SceneObject> surface;       // its height is the water's; own object when empty
  float surfaceEnterPlus = 0.4f;  // (m) below the surface a player starts to swim
  float surfaceExitPlus = 0.95f;  // (m) a swimmer above this depth walks again
  float fogDensity = 0.04f;
  Color fogColor{0.f, 0.4f, 0.7f, 0.6f};
  float divingTime = 1.f;      // (s) from the splash to swimming
  Ref<SceneObject> hitEffect;  // template: the splash, spawned at the player on entering
  bool defaultFog = false;     // the scene's fog and main light, captured at start
  Color defaultFogColor;
  float defaultFogDensity = 0.f;
  Color defaultLightColor;
  float defaultLightIntensity = 1.f;
  Ref<SceneObject> mainLight;  // carries the scene's main Light
  Color underWaterLightColor{0.f, 0.4f, 0.7f, 0.6f};
  float underWaterIntensity = 0.5f;
  bool cannotAttack = true;  // no attacks while swimming
  bool onEnter = false;      // a switch is under way
  bool onUnderwater = false;
  Ref<SceneObject> mainCam;  // the object tagged "MainCamera" when empty
  Ref<SceneObject> player;   // the object tagged "Player"
  bool jumping = false;      // the surfacing lift is under way

  Routine ActivateWaterController();
  Routine ActivateGroundController();

  void Start() override;
  void Update() override;

  static void Register(TypeBuilder<UnderwaterC>& t);

 private:
  float SurfaceHeight() const;
  void ShowWater(bool underWater);
  bool Riding() const;
  void SetGroundControls(bool enabled);

  bool setAttackFreeze_ = false;  // the water froze the attacks, and found them as below
  bool foundAttackFreeze_ = false;
};

}  // namespace prowl
