/*
 * Toggles the minimap object, from the key in Update or through the registered OnOffCamera. The
 * object's own active flag is the only state, so both ways agree.
 */
#include "missions/MinimapOnOffC.h"

#include "platform/input/Input.h"

namespace prowl {

void MinimapOnOffC::Update() {
  if (Input::GetKeyDown(KeyCode::M) && minimapCam) OnOffCamera();
}

void MinimapOnOffC::OnOffCamera() {
  if (SceneObject* camera = minimapCam.Get()) camera->SetActive(!camera->ActiveSelf());
}

void MinimapOnOffC::Register(TypeBuilder<MinimapOnOffC>& t) {
  t.Field("minimapCam", &MinimapOnOffC::minimapCam);
  t.Method("OnOffCamera", &MinimapOnOffC::OnOffCamera);
}

PROWL_REGISTER_COMPONENT(MinimapOnOffC);

}  // namespace prowl
