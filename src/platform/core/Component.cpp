/*
 * Gives a component its shortcuts to the object it sits on and to that object's world. Nearly all
 * calls are forwarded: identity and messages go to the object, while time, random numbers,
 * routines and delayed calls go to the world. Only the enabled switch and the two routine starters
 * decide anything here. All of them dereference object_, so none may be called before the
 * component is attached.
 */
#include "platform/core/Component.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace prowl {

Transform& Component::GetTransform() const { return object_->GetTransform(); }
World& Component::GetWorld() const { return object_->GetWorld(); }
const std::string& Component::Name() const { return object_->Name(); }
const std::string& Component::Tag() const { return object_->Tag(); }
bool Component::CompareTag(std::string_view tag) const { return object_->CompareTag(tag); }
const GameTime& Component::Time() const { return GetWorld().time; }
Random& Component::Rng() const { return GetWorld().random; }

void Component::SetEnabled(bool enabled) {
  // Setting the same value again must not make the world re-evaluate the component.
  if (enabled == enabled_) return;
  enabled_ = enabled;
  // On a template only the flag is stored; the world is not told.
  if (!object_->IsTemplate()) GetWorld().RefreshLive(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
  // The component can be leaving while its object stays, so both removal flags are tested. The
  // enabled flag is not, so a switched-off component can still start routines.
  if (!object_->ActiveInHierarchy() || removalPending_ || object_->IsRemovalPending()) {
    Log("A routine of ", Type().name, " on ", object_->Path(),
        " was not started: the object is inactive or being removed");
    return {};
  }
  return GetWorld().Routines().Start(*this, std::move(routine));
}

RoutineHandle Component::StartRoutine(std::string_view registeredName) {
  const RoutineInfo* info = Type().FindRoutine(registeredName);
  if (!info) {
    Log(Type().name, " has no routine named ", registeredName);
    return {};
  }
  // Tested before info->start runs, so a refused start never creates the routine.
  if (!object_->ActiveInHierarchy() || removalPending_ || object_->IsRemovalPending()) {
    Log("Routine ", registeredName, " on ", object_->Path(),
        " was not started: the object is inactive or being removed");
    return {};
  }
  return GetWorld().Routines().Start(*this, info->start(*this), std::string(registeredName));
}

void Component::StopRoutine(RoutineHandle handle) { GetWorld().Routines().Stop(handle); }
void Component::StopRoutine(std::string_view registeredName) { GetWorld().Routines().StopNamed(*this, registeredName); }
void Component::StopAllRoutines() { GetWorld().Routines().StopAll(*this); }

// The final false marks a single call; the 0.0 interval alone would not, since InvokeRepeating
// accepts zero too.
void Component::Invoke(std::string_view method, double delay) { GetWorld().Invoke(*this, method, delay, 0.0, false); }
void Component::InvokeRepeating(std::string_view method, double delay, double interval) {
  GetWorld().Invoke(*this, method, delay, interval, true);
}
void Component::CancelInvoke() { GetWorld().CancelInvoke(*this); }
void Component::CancelInvoke(std::string_view method) { GetWorld().CancelInvoke(*this, method); }
bool Component::IsInvoking(std::string_view method) const { return GetWorld().IsInvoking(*this, method); }

bool Component::SendMessage(std::string_view message, const MessageArg& arg, SendOptions options) const {
  return object_->SendMessage(message, arg, options);
}

}  // namespace prowl
