/*
 * Start sets up a repeating call to WakeNext, which switches on the object at index i and advances
 * it.
 */
#include "missions/ActiveEnemyAfterTime.h"

#include "platform/core/SceneObject.h"

namespace prowl {

void ActiveEnemyAfterTime::Start() { InvokeRepeating("WakeNext", Activetime, Activetime); }

void ActiveEnemyAfterTime::WakeNext() {
  // The repeat is not cancelled, so calls after the last enemy end here.
  if (static_cast<size_t>(i) >= Enemy.size()) return;
  if (SceneObject* next = Enemy[static_cast<size_t>(i)].Get()) next->SetActive(true);
  // An unset or removed entry still uses up its interval.
  ++i;
}

void ActiveEnemyAfterTime::Register(TypeBuilder<ActiveEnemyAfterTime>& t) {
  t.Field("Activetime", &ActiveEnemyAfterTime::Activetime)
      .Field("Enemy", &ActiveEnemyAfterTime::Enemy)
      .Field("i", &ActiveEnemyAfterTime::i);
  t.Method("WakeNext", &ActiveEnemyAfterTime::WakeNext);
}

PROWL_REGISTER_COMPONENT(ActiveEnemyAfterTime);

}  // namespace prowl
