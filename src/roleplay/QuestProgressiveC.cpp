/*
 * Adds one step to a quest in the player's journal, either when its object starts or when the
 * player touches it; the journal's Progress decides whether the step counts.
 */
#include "roleplay/QuestProgressiveC.h"

#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "roleplay/QuestStatC.h"

namespace prowl {

void QuestProgressiveC::Start() {
  if (type != progressType::Auto) return;
  player = Ref<SceneObject>(GetWorld().FindWithTag("Player"));
  if (QuestStatC* journal = player ? player->GetComponentInParent<QuestStatC>() : nullptr) journal->Progress(questId);
}

void QuestProgressiveC::OnTriggerEnter(Collider& other) {
  // An object already marked for removal must not give a second step.
  if (type != progressType::Trigger || Object().IsRemovalPending() || !other.CompareTag("Player")) return;
  QuestStatC* journal = other.Object().GetComponentInParent<QuestStatC>();
  if (!journal) return;
  player = Ref<SceneObject>(journal->Object());
  // A refused step, such as one for a quest not yet taken, leaves the object for a later touch.
  if (journal->Progress(questId)) GetWorld().Destroy(Object());
}

void QuestProgressiveC::Register(TypeBuilder<QuestProgressiveC>& t) {
  t.Field("questId", &QuestProgressiveC::questId)
      .Field("player", &QuestProgressiveC::player)
      .Field("type", &QuestProgressiveC::type);
}

PROWL_REGISTER_COMPONENT(QuestProgressiveC);

}  // namespace prowl
