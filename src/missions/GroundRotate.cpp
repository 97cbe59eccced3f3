/*
 * Spins the object by 5 degrees for each second of frame time, so a full turn takes 72 seconds.
 */
#include "missions/GroundRotate.h"

namespace prowl {

void GroundRotate::Awake() { localTransform = Ref<Transform>(GetTransform()); }

void GroundRotate::Update() {
  GetTransform().Rotate(Vec3(0.f, 1.f, 0.f), kDegreesPerSecond * Time().DeltaTime(), Space::World);
}

void GroundRotate::Register(TypeBuilder<GroundRotate>& t) { t.Field("localTransform", &GroundRotate::localTransform); }

PROWL_REGISTER_COMPONENT(GroundRotate);

}  // namespace prowl
