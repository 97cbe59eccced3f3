#pragma once
// A sub-volume of a compound carrier: at start its own carrier takes the
// rolled damage and the side of the master carrier (not its shooter or
// attack type).

#include "platform/core/Component.h"

namespace prowl {

class BulletChildGetDamageC : public Component {
  PROWL_COMPONENT(BulletChildGetDamageC, Component)
 public:
  Ref<SceneObject> master;  // the object of the parent carrier

  void Start() override;

  static void Register(TypeBuilder<BulletChildGetDamageC>& t);
};

}  // namespace prowl
