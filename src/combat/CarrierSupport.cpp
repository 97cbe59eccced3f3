/*
 * Helpers the carriers call to read damage answers, show results and prepare their body. A hit
 * goes in through TakeHit and comes back as text, which is either a number or a word. IsMissAnswer
 * and AnswerAmount tell the two apart, and ShowPopup displays the text as it is.
 */
#include "combat/CarrierSupport.h"

#include <charconv>

#include "combat/StatusC.h"
#include "game/DamagePopUp.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/Rigidbody.h"

namespace prowl {

bool IsMissAnswer(std::string_view answer) {
  return answer == "Miss" || answer == "Evaded" || answer == "Guard" || answer == "Invulnerable";
}

std::optional<int> AnswerAmount(std::string_view answer) {
  int value = 0;
  const char* end = answer.data() + answer.size();
  auto [at, error] = std::from_chars(answer.data(), end, value);
  // The whole text must be a number that fits an int: "120" gives 120, while "Miss", "12a" and an
  // overflowing number give none.
  if (answer.empty() || error != std::errc() || at != end) return std::nullopt;
  return value;
}

void SpawnEffect(World& world, const SceneObject* effect, const Vec3& position, const Quat& rotation) {
  if (effect) world.Instantiate(*effect, position, rotation);
}

void ShowPopup(World& world, const SceneObject* popup, const SceneObject& owner, const Vec3& position,
               const Quat& rotation, const std::string& text, bool heal) {
  if (!popup) {
    LogOnce(world, owner.Name() + ": no pop-up template; its hits are not shown");
    return;
  }
  SceneObject& copy = world.Instantiate(*popup, position, rotation);
  // A template without a DamagePopUp is still spawned, but its text stays as the template has it.
  if (DamagePopUp* shown = copy.GetComponent<DamagePopUp>()) {
    shown->SetDamage(text);
    if (heal) shown->SetTextColor(Color(0.f, 1.f, 0.f));
  }
}

std::string TakeHit(StatusC& target, int amount, int element, bool magic) {
  return magic ? target.OnMagicDamage(amount, element) : target.OnDamage(amount, element);
}

void MakeKinematic(SceneObject& carrier) {
  Rigidbody* body = carrier.GetComponent<Rigidbody>();
  if (!body) body = &carrier.AddComponent<Rigidbody>();
  body->isKinematic = true;
  // Gravity is switched off as well, since code alone moves the carrier.
  body->useGravity = false;
}

}  // namespace prowl
