#include "combat/SpawnPetC.h"

#include "combat/AttackTriggerC.h"
#include "combat/BulletStatusC.h"
#include "combat/CarrierSupport.h"
#include "combat/StatusC.h"
#include "game/AllyAi.h"
#include "platform/core/World.h"

namespace prowl {

namespace {

// The previous pet dies as a killing hit ends a character (its death body
// stays). A pet already dead (struck down earlier this frame) or going is
// left alone, so it never leaves two bodies.
void KillPet(SceneObject& pet) {
  if (pet.IsRemovalPending()) return;
  StatusC* status = pet.GetComponent<StatusC>();
  if (!status) {
    pet.GetWorld().Destroy(pet);
    return;
  }
  if (!status->dead) status->Die();
}

}  // namespace

void SpawnPetC::Start() {
  if (SceneObject* summoner = Summoner()) {
    AttackTriggerC& controller = *summoner->GetComponent<AttackTriggerC>();
    if (SceneObject* previous = controller.pet.Get()) KillPet(*previous);
    SpawnPet(*summoner, controller);
  }
  GetWorld().Destroy(Object());
}

SceneObject* SpawnPetC::Summoner() const {
  const BulletStatusC* carrier = GetComponent<BulletStatusC>();
  SceneObject* shooter = carrier ? carrier->shooter.Get() : nullptr;
  const std::string at = Object().Path() + ": ";
  if (!shooter) {
    LogOnce(GetWorld(), at + "the summon has no shooter; no pet comes");
    return nullptr;
  }
  if (!shooter->GetComponent<AttackTriggerC>()) {
    LogOnce(GetWorld(), at + shooter->Path() + " has no AttackTriggerC; no pet comes");
    return nullptr;
  }
  if (!petPrefab) {
    LogOnce(GetWorld(), at + "no pet template; no pet comes");
    return nullptr;
  }
  if (!petPrefab->GetComponent<AllyAi>()) {
    LogOnce(GetWorld(), at + petPrefab->Name() + " has no AIfriendC; no pet comes");
    return nullptr;
  }
  return shooter;
}

// The master is set before the pet's first frame, so its ally AI starts
// with it.
void SpawnPetC::SpawnPet(SceneObject& summoner, AttackTriggerC& controller) {
  const Vec3 at = GetTransform().Position() + Vec3(0.f, additionY, 0.f);
  SceneObject& pet = GetWorld().Instantiate(*petPrefab, at, summoner.GetTransform().Rotation());
  pet.GetComponent<AllyAi>()->SetMaster(&summoner.GetTransform());
  controller.pet = Ref<SceneObject>(pet);
}

void SpawnPetC::Register(TypeBuilder<SpawnPetC>& t) {
  t.Field("petPrefab", &SpawnPetC::petPrefab).Field("additionY", &SpawnPetC::additionY);
}

PROWL_REGISTER_COMPONENT(SpawnPetC);

}  // namespace prowl
