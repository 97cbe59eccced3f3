/*
 * Stores the object's transform and renderer on creation, so that derived effects can use
 * _singleTransform in Update; a derived class with its own Awake must call this one.
 */
#include "missions/SOmobileFX_Abstract.h"

#include "platform/render/Renderer.h"

namespace prowl {

void SOmobileFX_Abstract::Awake() {
  _singleTransform = Ref<Transform>(GetTransform());
  _singleRenderer = Ref<Renderer>(GetComponent<Renderer>());
}

void SOmobileFX_Abstract::Register(TypeBuilder<SOmobileFX_Abstract>& t) {
  t.Field("_singleTransform", &SOmobileFX_Abstract::_singleTransform)
      .Field("_singleRenderer", &SOmobileFX_Abstract::_singleRenderer);
}

PROWL_REGISTER_COMPONENT(SOmobileFX_Abstract);

}  // namespace prowl
