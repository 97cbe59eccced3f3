#pragma once
// Progress for a quest in the player's journal: `Auto` gives one step when
// the object starts (a remains object, a reached place), `Trigger` one step
// when the player touches it, and then the object goes if the step counted.

#include "platform/core/Component.h"

namespace prowl {

enum class progressType { Auto = 0, Trigger = 1 };
PROWL_ENUM(progressType, {"Auto", 0}, {"Trigger", 1})

class QuestProgressiveC : public Component {
  PROWL_COMPONENT(QuestProgressiveC, Component)
 public:
  int questId = 1;
  Ref<SceneObject> player;
  progressType type = progressType::Auto;

  void Start() override;
  void OnTriggerEnter(Collider& other) override;

  static void Register(TypeBuilder<QuestProgressiveC>& t);
};

}  // namespace prowl
