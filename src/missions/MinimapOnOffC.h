#pragma once
// Shows and hides the minimap: key M (also while paused) or a bound control
// calling OnOffCamera.

#include "platform/core/Component.h"

namespace prowl {

class MinimapOnOffC : public Component {
  PROWL_COMPONENT(MinimapOnOffC, Component)
 public:
  Ref<SceneObject> minimapCam;

  void Update() override;
  void OnOffCamera();

  static void Register(TypeBuilder<MinimapOnOffC>& t);
};

}  // namespace prowl
