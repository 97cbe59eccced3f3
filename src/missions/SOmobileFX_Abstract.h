#pragma once
// The shared base of the small scenery effects (drifting mist, turning
// props, the fly-out banner): it keeps its own placement and renderer from
// the moment it is created.

#include "platform/core/Component.h"

namespace prowl {

class Renderer;

class SOmobileFX_Abstract : public Component {
  PROWL_COMPONENT(SOmobileFX_Abstract, Component)
 public:
  Ref<Transform> _singleTransform;
  Ref<Renderer> _singleRenderer;  // none when the object draws nothing

  void Awake() override;

  static void Register(TypeBuilder<SOmobileFX_Abstract>& t);
};

}  // namespace prowl
