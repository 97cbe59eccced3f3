#pragma once
// The pet summon, on a summon skill's carrier (a BulletStatusC without a
// damaging trigger): when the carrier starts, the summoner's previous pet
// dies, a new one comes out of `petPrefab` just above the carrier, facing as
// the summoner faces and following it, and the carrier goes. So a summoner
// has at most one pet; summoning again replaces it.

#include "platform/core/Component.h"

namespace prowl {

class AttackTriggerC;

class SpawnPetC : public Component {
  PROWL_COMPONENT(SpawnPetC, Component)
 public:
  Ref<SceneObject> petPrefab;  // the pet's template: AIfriendC and StatusC
  float additionY = 0.3f;      // (units) the pet appears this far above the carrier

  void Start() override;

  static void Register(TypeBuilder<SpawnPetC>& t);

 private:
  // The carrier's shooter when it can summon: it has an attack controller
  // and the template an ally AI. Null (with a log line) otherwise.
  SceneObject* Summoner() const;
  void SpawnPet(SceneObject& summoner, AttackTriggerC& controller);
};

}  // namespace prowl
