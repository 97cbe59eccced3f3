/*
 * Start finds the character's record and takes its maximum health from it; Update then moves the
 * image's fill toward the share of that maximum still left. Without a record or an image, Update
 * does nothing.
 */
#include "missions/HealthBar1.h"

#include "combat/BarShare.h"
#include "combat/StatusC.h"
#include "game/OnceLog.h"
#include "platform/ui/Image.h"

namespace prowl {

// The character is the nearest one up the tree with a statistics record.
void HealthBar1::Start() {
  status_ = Ref<StatusC>(Object().GetComponentInParent<StatusC>());
  if (!status_) {
    LogOnce(GetWorld(), Object().Path() + ": HealthBar1 finds no StatusC on it or above it; the bar stays as it is");
    return;
  }
  _maxHealth = static_cast<float>(status_->maxHealth);
}

void HealthBar1::Update() {
  const StatusC* status = status_.Get();
  Image* slider = _healthSlider.Get();
  if (!status || !slider) return;
  _currentHealth = status->health;
  const float target = BarShare(static_cast<float>(_currentHealth), _maxHealth);
  const float t = kGapPerFixedStep * static_cast<float>(Time().fixedDeltaTime);
  // The step shrinks with the gap: at a fixed step of 0.02 s, a fill of 1 with a target of 0.5
  // goes to 0.985.
  slider->fillAmount = slider->fillAmount + (target - slider->fillAmount) * t;
}

void HealthBar1::Register(TypeBuilder<HealthBar1>& t) {
  t.Field("_healthSlider", &HealthBar1::_healthSlider)
      .Field("_currentHealth", &HealthBar1::_currentHealth)
      .Field("_maxHealth", &HealthBar1::_maxHealth);
}

PROWL_REGISTER_COMPONENT(HealthBar1);

}  // namespace prowl
