#pragma once
// What the damage carriers share: spawning pop-ups and effects from their
// templates, reading a damage answer, their kinematic body.

#include <optional>
#include <string>
#include <string_view>

#include "game/OnceLog.h"
#include "platform/core/Math.h"

namespace prowl {

class SceneObject;
class StatusC;
class World;

// "Miss", "Evaded", "Guard" or "Invulnerable": a hit that dealt nothing.
bool IsMissAnswer(std::string_view answer);
// The damage dealt by an answer in decimal digits; none for words and empty answers.
std::optional<int> AnswerAmount(std::string_view answer);

// A copy of `effect` at the pose; nothing when the template is empty.
void SpawnEffect(World& world, const SceneObject* effect, const Vec3& position, const Quat& rotation);
// A copy of the pop-up template showing `text` (in green for healing).
// `owner` names the carrier in the log line written once when it has no pop-up.
void ShowPopup(World& world, const SceneObject* popup, const SceneObject& owner, const Vec3& position,
               const Quat& rotation, const std::string& text, bool heal = false);

// The damage intake of `target` for a carrier's attack type (0 physical, 1 magic).
std::string TakeHit(StatusC& target, int amount, int element, bool magic);

// The carrier's rigid body made kinematic (moved by code); one is added when
// the template has none, since a trigger reports contacts only when it moves.
void MakeKinematic(SceneObject& carrier);

}  // namespace prowl
