#pragma once
// A world event: once the shared world-event variable `eventVar[eventId]`
// reaches `conditionValue`, a copy of a template is spawned here, a scene
// object is shown or removed, or a message is sent, and the event's own object
// usually goes. The values themselves (eventVar, freezeAll, freezePlayer,
// interacting, playerId) belong to the world, so no scene load resets them
// and two worlds never share them: SharedWorldValues::Of(world).

#include <string>

#include "game/SharedWorldValues.h"
#include "platform/core/Component.h"

namespace prowl {

enum class EvAction { Spawn = 0, Enable = 1, Delete = 2, None = 3 };
PROWL_ENUM(EvAction, {"Spawn", 0}, {"Enable", 1}, {"Delete", 2}, {"None", 3})

class GlobalConditionC : public Component {
  PROWL_COMPONENT(GlobalConditionC, Component)
 public:
  static constexpr int kEventVars = SharedWorldValues::kEventVars;

  int eventId = 1;
  int conditionValue = 1;
  Ref<SceneObject> targetObject;  // a template for Spawn, else a scene object
  EvAction eventAction = EvAction::Spawn;
  std::string sendMsgTo;  // sent to the target after the action; empty: none
  bool keepUpdate = false;
  bool checkFromStart = true;
  bool destroyWhenPass = true;

  void CheckCondition();

  void Start() override;
  void Update() override;

  static void Register(TypeBuilder<GlobalConditionC>& t);

 private:
  bool Reached();
  void Act();
  void Message(SceneObject& target) const;

  bool warnedRange_ = false;
  bool warnedRepeat_ = false;
};

}  // namespace prowl
