/*
 * Flips the attack controller's aim type on a key press and refits the camera to match. The attack
 * controller holds the only record of the mode, so each toggle starts from whatever aim type it
 * has at that moment. The camera is optional: without one the aim type still changes.
 */
#include "movement/SwitchAimModeC.h"

#include "game/AttackController.h"
#include "game/Partner.h"
#include "movement/ARPGcameraC.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"

namespace prowl {

PROWL_REGISTER_COMPONENT(SwitchAimModeC);

void SwitchAimModeC::Update() {
  if (Input::GetKeyDown(KeyCode::P)) SwitchMode();
}

void SwitchAimModeC::SwitchMode() {
  AttackController* attack = PartnerOn<AttackController>(*this, Object(), "the aim mode stays as it is");
  if (!attack) return;
  SceneObject* cameraObject = attack->MainCamera();
  ARPGcameraC* camera = cameraObject ? cameraObject->GetComponent<ARPGcameraC>() : nullptr;

  // Any aim type other than Normal goes back to Normal; only Normal leads to Raycast.
  if (attack->Aiming() != AimType::Normal) {
    attack->SetAiming(AimType::Normal);
    if (!camera) return;
    camera->target = Ref<Transform>(GetTransform());
    camera->targetHeight = targetHeightNormal;
    camera->lockOn = false;
  } else {
    attack->SetAiming(AimType::Raycast);
    if (!camera) return;
    // With no zoom point the camera keeps its present target, while the height and the lock still
    // change.
    if (Transform* zoomPoint = attack->CameraZoomPoint()) camera->target = Ref<Transform>(zoomPoint);
    camera->targetHeight = targetHeightRayCast;
    camera->lockOn = true;
  }
}

void SwitchAimModeC::Register(TypeBuilder<SwitchAimModeC>& t) {
  t.Field("targetHeightNormal", &SwitchAimModeC::targetHeightNormal)
      .Field("targetHeightRayCast", &SwitchAimModeC::targetHeightRayCast);
  t.Method("SwitchMode", &SwitchAimModeC::SwitchMode);
}

}  // namespace prowl
