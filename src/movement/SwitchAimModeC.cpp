/*
 * Flips the attack controller's aiming mode and moves the camera to match. Update calls SwitchMode
 * on the P key, and SwitchMode looks up the partner's fields anew on each call, so nothing is
 * cached between toggles.
 */
#include "movement/SwitchAimModeC.h"

#include "movement/ARPGcameraC.h"
#include "movement/AimType.h"
#include "movement/PartnerComponent.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"

namespace prowl {

PROWL_REGISTER_COMPONENT(SwitchAimModeC);

void SwitchAimModeC::Update() {
  if (Input::GetKeyDown(KeyCode::P)) SwitchMode();
}

void SwitchAimModeC::SwitchMode() {
  const PartnerComponent attack = PartnerComponent::On(Object(), "AttackTriggerC");
  AimType* aiming = attack.Field<AimType>("aimingType");
  const Ref<SceneObject>* cameraObject = attack.Field<Ref<SceneObject>>("Maincam");
  const Ref<Transform>* zoomPoint = attack.Field<Ref<Transform>>("cameraZoomPoint");
  if (!aiming) return;
  ARPGcameraC* camera = cameraObject && *cameraObject ? (*cameraObject)->GetComponent<ARPGcameraC>() : nullptr;

  // Each mode other than Normal returns to Normal, so only Normal leads to Raycast.
  if (*aiming != AimType::Normal) {
    *aiming = AimType::Normal;
    // The mode has already changed here; without a camera only the view settings are skipped.
    if (!camera) return;
    camera->target = Ref<Transform>(GetTransform());
    camera->targetHeight = targetHeightNormal;
    camera->lockOn = false;
  } else {
    *aiming = AimType::Raycast;
    if (!camera) return;
    // With no zoom point the camera keeps its present target but still takes the aimed height and
    // lock.
    if (zoomPoint && *zoomPoint) camera->target = *zoomPoint;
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
