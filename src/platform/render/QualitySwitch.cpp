/*
 * Compares the address of the render system's current level with the one last applied, and touches
 * the neighbouring components only when the two differ. A feature name no level knows reads as
 * off, so the neighbours stay disabled.
 */
#include "platform/render/QualitySwitch.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/render/RenderSystem.h"

namespace prowl {

PROWL_REGISTER_COMPONENT(QualitySwitch);

void QualitySwitch::Register(TypeBuilder<QualitySwitch>& t) { t.Field("feature", &QualitySwitch::feature); }

void QualitySwitch::Start() {
  bool known = false;
  QualityLevel().Has(feature, &known);
  if (!known) Log("QualitySwitch on ", Object().Path(), ": no quality switch \"", feature, "\"; keeping it off");
  Apply();
}

void QualitySwitch::Update() {
  if (&GetWorld().System<RenderSystem>().CurrentQuality() != applied_) Apply();
}

void QualitySwitch::Apply() {
  const QualityLevel& level = GetWorld().System<RenderSystem>().CurrentQuality();
  applied_ = &level;
  const bool on = level.Has(feature);
  for (const auto& component : Object().Components()) {
    // The switch leaves its own state alone, since it has to notice the next change.
    if (component.get() != this) component->SetEnabled(on);
  }
}

}  // namespace prowl
