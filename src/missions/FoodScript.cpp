/*
 * Start finds the clip player among the object and its children; a player's touch then plays the
 * greeting, but only at mission index 0.
 */
#include "missions/FoodScript.h"

#include "game/Partner.h"
#include "game/WebMissionLink.h"
#include "platform/animation/Animation.h"
#include "platform/physics/Collider.h"

namespace prowl {

namespace {
constexpr const char* kGreeting = "Kang|IdleB";
}  // namespace

void FoodScript::Start() { Eat = Ref<Animation>(Object().GetComponentInChildren<Animation>()); }

void FoodScript::OnTriggerEnter(Collider& other) {
  // Testing the tag and clip player first keeps other contacts from logging a missing mission
  // director.
  if (!other.Object().CompareTag("Player") || !Eat) return;
  const auto* mission = PartnerInWorld<WebMissionLink>(*this, "the prey does not greet the player");
  if (mission && mission->MissionIndex() == 0) Eat->Play(kGreeting);
}

void FoodScript::Register(TypeBuilder<FoodScript>& t) { t.Field("Eat", &FoodScript::Eat); }

PROWL_REGISTER_COMPONENT(FoodScript);

}  // namespace prowl
