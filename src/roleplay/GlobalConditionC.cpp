/*
 * Compares one shared world variable with a threshold and, when it is reached, acts on a target
 * and may then remove its own object. The check runs from Start, from Update each frame, or from a
 * call to CheckCondition by name; with both flags off only such a call fires the event.
 */
#include "roleplay/GlobalConditionC.h"

#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"

namespace prowl {

void GlobalConditionC::Start() {
  if (keepUpdate && !destroyWhenPass && eventAction == EvAction::Spawn && !warnedRepeat_) {
    warnedRepeat_ = true;
    Log(Object().Path(), ": a repeating Spawn event that stays spawns a copy every frame while its condition holds");
  }
  if (checkFromStart) CheckCondition();
}

void GlobalConditionC::Update() {
  if (keepUpdate) CheckCondition();
}

void GlobalConditionC::CheckCondition() {
  if (!Reached()) return;
  Act();
  // Runs after Act, because a spawn reads its place and rotation from this object.
  if (destroyWhenPass) GetWorld().Destroy(Object());
}

// An id outside the variables never fires; it is reported once.
bool GlobalConditionC::Reached() {
  if (eventId < 0 || eventId >= kEventVars) {
    // With keepUpdate on the check comes back every frame; the flag keeps the log to one line.
    if (!warnedRange_)
      Log(Object().Path(), ": event variable ", eventId, " is outside 0..", kEventVars - 1, "; the event never fires");
    warnedRange_ = true;
    return false;
  }
  // The test is "at least", so a variable that jumps from 0 to 3 still fires an event waiting for
  // 2.
  return SharedWorldValues::Of(GetWorld()).eventVar[eventId] >= conditionValue;
}

void GlobalConditionC::Act() {
  SceneObject* target = targetObject.Get();
  switch (eventAction) {
    case EvAction::Spawn:
      if (target) {
        const Transform& here = GetTransform();
        // The message goes to the new copy, not to the template.
        Message(GetWorld().Instantiate(*target, here.Position(), here.Rotation()));
      }
      break;
    case EvAction::Enable:
      if (target) {
        target->SetActive(true);
        Message(*target);
      }
      break;
    case EvAction::Delete:
      // A deleted target gets no message.
      if (target) GetWorld().Destroy(*target);
      break;
    case EvAction::None:
      if (target) Message(*target);
      break;
  }
}

void GlobalConditionC::Message(SceneObject& target) const {
  if (!sendMsgTo.empty()) target.SendMessage(sendMsgTo);
}

void GlobalConditionC::Register(TypeBuilder<GlobalConditionC>& t) {
  t.Field("eventId", &GlobalConditionC::eventId)
      .Field("conditionValue", &GlobalConditionC::conditionValue)
      .Field("targetObject", &GlobalConditionC::targetObject)
      .Field("eventAction", &GlobalConditionC::eventAction)
      .Field("sendMsgTo", &GlobalConditionC::sendMsgTo)
      .Field("keepUpdate", &GlobalConditionC::keepUpdate)
      .Field("checkFromStart", &GlobalConditionC::checkFromStart)
      .Field("destroyWhenPass", &GlobalConditionC::destroyWhenPass);
  t.Method("CheckCondition", &GlobalConditionC::CheckCondition);
}

PROWL_REGISTER_COMPONENT(GlobalConditionC);

}  // namespace prowl
