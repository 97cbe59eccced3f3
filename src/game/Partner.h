#pragma once
// How one game part finds another: by the interface of this folder that the
// partner implements, never by a type name. On the same object:
//   PartnerOn<EnemyAi>(*this, Object(), "the prey count is not lowered")
// or the first one on an active object of the world:
//   PartnerInWorld<FoodSupply>(*this, "the prey count is not lowered")
// An absent partner reads as null and the caller skips that effect; the
// lookup writes one log line per caller and partner kind, naming the effect
// lost. Plain GetComponent<Interface>() / FindFirstComponent<Interface>()
// are the quiet forms, for partners whose absence loses nothing.

#include <set>
#include <string_view>
#include <typeindex>
#include <utility>

#include "platform/core/Component.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

namespace prowl {

// Which callers have reported which missing partners, so each reports once.
class MissingPartnerLog : public EngineSystem {
 public:
  explicit MissingPartnerLog(World&) {}
  void OnPhase(FramePhase, World&) override {}

  // Logs "<caller>: no <partner> <where>; <lost>" the first time this caller
  // reports this partner kind missing.
  void Report(const Component& caller, std::type_index partner, std::string_view partnerName, std::string_view where,
              std::string_view lost);

 private:
  std::set<std::pair<uint64_t, std::type_index>> reported_;
};

template <class Partner>
Partner* PartnerOn(const Component& caller, const SceneObject& object, std::string_view lost) {
  Partner* partner = object.GetComponent<Partner>();
  if (!partner) {
    caller.GetWorld().System<MissingPartnerLog>().Report(caller, typeid(Partner), Partner::kPartnerName,
                                                         "on " + object.Path(), lost);
  }
  return partner;
}

template <class Partner>
Partner* PartnerInWorld(const Component& caller, std::string_view lost) {
  World& world = caller.GetWorld();
  Partner* partner = world.FindFirstComponent<Partner>();
  if (!partner) {
    world.System<MissingPartnerLog>().Report(caller, typeid(Partner), Partner::kPartnerName, "in the scene", lost);
  }
  return partner;
}

// The component behind a partner interface (to switch it on or off, or to
// hold it in a Ref across frames). Every implementer is a component.
template <class Partner>
Component& ComponentOf(Partner& partner) {
  return dynamic_cast<Component&>(partner);
}

}  // namespace prowl
