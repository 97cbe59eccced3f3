/*
 * Moves the object back and forth by flipping the sign of its velocity fields at the end of each
 * leg.
 */
#include "missions/UpDownObjectC.h"

namespace prowl {

void UpDownObjectC::Update() {
  GetTransform().Translate(Vec3(moveX, moveY, moveZ) * Time().DeltaTime());
  // The tolerance absorbs rounding in the summed frame times. With 0.1 s frames and a duration of
  // 1, wait reaches about 1 after ten frames; the eleventh moves, then turns.
  if (wait >= duration - static_cast<float>(GameTime::kTolerance)) {
    moveX = -moveX;
    moveY = -moveY;
    moveZ = -moveZ;
    wait = 0.f;
  } else {
    wait += Time().DeltaTime();
  }
}

void UpDownObjectC::Register(TypeBuilder<UpDownObjectC>& t) {
  t.Field("moveX", &UpDownObjectC::moveX)
      .Field("moveY", &UpDownObjectC::moveY)
      .Field("moveZ", &UpDownObjectC::moveZ)
      .Field("duration", &UpDownObjectC::duration)
      .Field("wait", &UpDownObjectC::wait);
}

PROWL_REGISTER_COMPONENT(UpDownObjectC);

}  // namespace prowl
