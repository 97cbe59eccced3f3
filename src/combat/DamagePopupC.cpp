/*
 * Draws a text over a world point and lets it rise until its timer removes it. Start records the
 * time and the first height, Update derives `glide` from them, and OnGUI projects the point anew
 * on each call, so the text follows a moving camera.
 */
#include "combat/DamagePopupC.h"

#include <cmath>

#include "platform/core/Screen.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/ui/Gui.h"

namespace prowl {

void DamagePopupC::Start() {
  GetWorld().Destroy(Object(), duration);
  startTime_ = Time().time;
  startGlide_ = glide;
}

// Two pixels for every whole 0.03 s of game time since the start, whatever
// the frame rate; a paused game holds it.
void DamagePopupC::Update() {
  const double since = Time().time - startTime_;
  // After 0.1 s, 0.1 / 0.03 gives 3 whole steps, so `glide` goes from 50 to 56. The tolerance
  // keeps rounding from losing a step.
  const auto steps = static_cast<int>(std::floor(since / kGlideStep + GameTime::kTolerance));
  glide = startGlide_ + 2 * steps;
}

void DamagePopupC::OnGUI() {
  const Camera* camera = Camera::Main(GetWorld());
  if (!camera) return;
  targetScreenPosition = camera->WorldToScreenPoint(GetTransform().Position());
  // A point at or behind the camera has no place on the screen.
  if (targetScreenPosition.z <= 0.f) return;
  // Screen y grows upwards but label y downwards, hence the flip.
  const float top = static_cast<float>(Screen::Height()) - targetScreenPosition.y - static_cast<float>(glide);
  GUI::Label({targetScreenPosition.x - 6.f, top, kWidth, kHeight}, damage, fontStyle);
}

void DamagePopupC::Register(TypeBuilder<DamagePopupC>& t) {
  t.Field("targetScreenPosition", &DamagePopupC::targetScreenPosition)
      .Field("damage", &DamagePopupC::damage)
      .Field("fontStyle", &DamagePopupC::fontStyle)
      .Field("duration", &DamagePopupC::duration)
      .Field("glide", &DamagePopupC::glide);
}

PROWL_REGISTER_COMPONENT(DamagePopupC);

}  // namespace prowl
