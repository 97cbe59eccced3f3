/*
 * Turns its object by per-axis rates scaled with the frame time; at the default 5 degrees per
 * second about y a full turn takes 72 s.
 */
#include "missions/RotateObjectC.h"

namespace prowl {

void RotateObjectC::Update() { GetTransform().Rotate(Vec3(rotateX, rotateY, rotateZ) * Time().DeltaTime()); }

void RotateObjectC::Register(TypeBuilder<RotateObjectC>& t) {
  t.Field("rotateX", &RotateObjectC::rotateX)
      .Field("rotateY", &RotateObjectC::rotateY)
      .Field("rotateZ", &RotateObjectC::rotateZ);
}

PROWL_REGISTER_COMPONENT(RotateObjectC);

}  // namespace prowl
