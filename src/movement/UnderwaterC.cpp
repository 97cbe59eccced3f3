/*
 * Compares two heights with the water's surface in every frame: the camera's decides the fog and
 * light, the player's decides who controls the player. Update only detects a crossing; two
 * routines carry out the change after a wait, and onEnter keeps them from overlapping.
 * onUnderwater records the side the player was last switched to, so it selects which crossing
 * Update looks for. Start must capture the scene's settings before the first Update overwrites
 * them.
 */
#include "movement/UnderwaterC.h"

#include "game/AttackController.h"
#include "movement/CharacterMotorC.h"
#include "movement/MountControllerC.h"
#include "movement/PlayerAnimationC.h"
#include "movement/PlayerInputControllerC.h"
#include "movement/PlayerMecanimAnimationC.h"
#include "movement/UnderwaterControllerC.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/physics/CharacterController.h"
#include "platform/render/Light.h"
#include "platform/render/RenderSettings.h"

namespace prowl {

PROWL_REGISTER_COMPONENT(UnderwaterC);

namespace {
// An object without the component is passed over, so players with different sets of drivers can go
// through the same routines.
template <class T>
void Switch(SceneObject& object, bool enabled) {
  if (T* component = object.GetComponent<T>()) component->SetEnabled(enabled);
}
}  // namespace

void UnderwaterC::Start() {
  if (!surface) surface = Ref<SceneObject>(Object());
  if (!mainCam) mainCam = Ref<SceneObject>(GetWorld().FindWithTag("MainCamera"));
  const RenderSettings& scene = RenderSettings::Current(GetWorld());
  // These assignments replace whatever the default fields were given beforehand; the light's
  // defaults are replaced only when mainLight carries a Light.
  defaultFog = scene.fog;
  defaultFogColor = scene.fogColor;
  defaultFogDensity = scene.fogDensity;
  if (const Light* light = mainLight ? mainLight->GetComponent<Light>() : nullptr) {
    defaultLightColor = light->color;
    defaultLightIntensity = light->intensity;
  }
}

float UnderwaterC::SurfaceHeight() const { return surface ? surface->GetTransform().Position().y : 0.f; }

// Writes all the values on each call, not just on a crossing, so fog or light changes made
// elsewhere are replaced at the next Update that has a camera.
void UnderwaterC::ShowWater(bool underWater) {
  RenderSettings& scene = RenderSettings::Current(GetWorld());
  scene.fog = underWater ? true : defaultFog;
  scene.fogColor = underWater ? fogColor : defaultFogColor;
  scene.fogDensity = underWater ? fogDensity : defaultFogDensity;
  if (Light* light = mainLight ? mainLight->GetComponent<Light>() : nullptr) {
    light->color = underWater ? underWaterLightColor : defaultLightColor;
    light->intensity = underWater ? underWaterIntensity : defaultLightIntensity;
  }
}

bool UnderwaterC::Riding() const {
  const MountControllerC* mount = player ? player->GetComponentInParent<MountControllerC>() : nullptr;
  return mount && mount->onRiding;
}

void UnderwaterC::Update() {
  const float height = SurfaceHeight();
  // Done before the player is looked at, so the view stays right with no player or while the
  // player rides.
  if (const SceneObject* camera = mainCam.Get()) ShowWater(camera->GetTransform().Position().y < height);
  if (!player) {
    player = Ref<SceneObject>(GetWorld().FindWithTag("Player"));
    return;
  }
  if (Riding()) return;
  // The routine only sets the flag; the movement happens here frame by frame. A frame of 0.02 s
  // lifts the capsule by 0.12 m, and the full 0.2 s by about 1.2 m.
  if (jumping) {
    if (CharacterController* capsule = player->GetComponent<CharacterController>()) {
      capsule->Move(Vec3(0.f, kSurfacingLift * Time().DeltaTime(), 0.f));
    }
  }
  // With the surface at 10 and the default offsets, a player on land enters below 9.6 and a
  // swimmer leaves above 9.05. Heights between the two meet both limits, and onUnderwater decides
  // which one applies.
  const float feet = player->GetTransform().Position().y;
  // One splash per entry: when the switch begins, not in every frame of the dive.
  if (feet < height - surfaceEnterPlus && !onUnderwater && !onEnter) {
    if (const SceneObject* splash = hitEffect.Get()) {
      GetWorld().Instantiate(*splash, player->GetTransform().Position(), IdentityQuat());
    }
    StartRoutine(ActivateWaterController());
  }
  // The condition can stay true throughout the surfacing, so further routines may be started
  // meanwhile; the onEnter test at their top ends them at once.
  if (onUnderwater && feet > height - surfaceExitPlus) StartRoutine(ActivateGroundController());
}

Routine UnderwaterC::ActivateWaterController() {
  if (onEnter || !player) co_return;
  UnderwaterControllerC* swimmer = player->GetComponent<UnderwaterControllerC>();
  // A player without swim controls is only marked as under water. The mark keeps the splash from
  // repeating in every frame, and ActivateGroundController takes it off again.
  if (!swimmer) {
    onUnderwater = true;
    co_return;
  }
  // Set before the wait, so that Update starts no second splash and no other switch while this one
  // is pending.
  onEnter = true;
  co_await Wait(divingTime);
  // The player may have gone or been replaced during the wait, so the object and its swim controls
  // are looked up afresh.
  SceneObject* diver = player.Get();
  swimmer = diver ? diver->GetComponent<UnderwaterControllerC>() : nullptr;
  if (!swimmer) {
    // Has to be released here too, or no later switch could begin.
    onEnter = false;
    co_return;
  }
  Switch<CharacterMotorC>(*diver, false);
  Switch<PlayerInputControllerC>(*diver, false);
  swimmer->SetEnabled(true);
  if (PlayerAnimationC* legacy = diver->GetComponent<PlayerAnimationC>()) {
    legacy->SetEnabled(false);
  } else {
    Switch<PlayerMecanimAnimationC>(*diver, false);
    swimmer->MecanimEnterWater();
  }
  // With the surface at 10 this is 10 - 0.95 - 0.7 = 8.35: from there up the swimmer turns with
  // the camera only for a dive, and above 9.05 Update takes it out of the water.
  swimmer->surfaceExit = SurfaceHeight() - surfaceExitPlus - kSwimmerSurfaceBelow;
  if (AttackController* attack = diver->GetComponent<AttackController>(); attack && cannotAttack) {
    // The earlier state must be read before the freeze overwrites it. With cannotAttack off
    // nothing is recorded, and surfacing then leaves the attacks alone.
    foundAttackFreeze_ = attack->IsFrozen();
    setAttackFreeze_ = true;
    attack->SetFrozen(true);
  }
  onEnter = false;
  onUnderwater = true;
}

Routine UnderwaterC::ActivateGroundController() {
  if (onEnter || !player) co_return;
  UnderwaterControllerC* swimmer = player->GetComponent<UnderwaterControllerC>();
  // If the swim controls are absent or already off there is nothing to hand back, so the mark goes
  // without a lift or a wait.
  if (!swimmer || !swimmer->Enabled()) {
    onUnderwater = false;
    co_return;
  }
  onEnter = true;
  jumping = true;
  co_await Wait(kSurfacingTime);
  // Cleared outside the player test, like the flags at the end, so a player that vanished during
  // the wait cannot leave the water stuck in mid-switch.
  jumping = false;
  if (SceneObject* diver = player.Get()) {
    Switch<CharacterMotorC>(*diver, true);
    if (PlayerAnimationC* legacy = diver->GetComponent<PlayerAnimationC>()) {
      legacy->SetEnabled(true);
    } else {
      Switch<PlayerMecanimAnimationC>(*diver, true);
      if (UnderwaterControllerC* still = diver->GetComponent<UnderwaterControllerC>()) still->MecanimExitWater();
    }
    Switch<PlayerInputControllerC>(*diver, true);
    Switch<UnderwaterControllerC>(*diver, false);
    // Put back what the attacks had before the dive: a controller frozen
    // for want of an attack point stays frozen.
    if (AttackController* attack = diver->GetComponent<AttackController>(); attack && setAttackFreeze_) {
      attack->SetFrozen(foundAttackFreeze_);
    }
  }
  setAttackFreeze_ = false;
  onEnter = false;
  onUnderwater = false;
}

void UnderwaterC::Register(TypeBuilder<UnderwaterC>& t) {
  using U = UnderwaterC;
  t.Field("surface", &U::surface)
      .Field("surfaceEnterPlus", &U::surfaceEnterPlus)
      .Field("surfaceExitPlus", &U::surfaceExitPlus)
      .Field("fogDensity", &U::fogDensity)
      .Field("fogColor", &U::fogColor)
      .Field("divingTime", &U::divingTime)
      .Field("hitEffect", &U::hitEffect)
      .Field("defaultFog", &U::defaultFog)
      .Field("defaultFogColor", &U::defaultFogColor)
      .Field("defaultFogDensity", &U::defaultFogDensity)
      .Field("defaultLightColor", &U::defaultLightColor)
      .Field("defaultLightIntensity", &U::defaultLightIntensity)
      .Field("mainLight", &U::mainLight)
      .Field("underWaterLightColor", &U::underWaterLightColor)
      .Field("underWaterIntensity", &U::underWaterIntensity)
      .Field("cannotAttack", &U::cannotAttack)
      .Field("onEnter", &U::onEnter)
      .Field("onUnderwater", &U::onUnderwater)
      .Field("mainCam", &U::mainCam)
      .Field("player", &U::player)
      .Field("jumping", &U::jumping);
  // Both suspend at a wait, so they are registered as routines and not as plain methods.
  t.Routine("ActivateWaterController", &U::ActivateWaterController)
      .Routine("ActivateGroundController", &U::ActivateGroundController);
}

}  // namespace prowl
