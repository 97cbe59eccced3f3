#pragma once
// A character's statistics record (StatusC) as the parts below combat see
// it: the motor spends mana as run stamina, the input controller reads the
// freeze and sets the dodge, the model drivers take the model from it.

#include <string>

namespace prowl {

class SceneObject;

class CreatureStatus {
 public:
  static constexpr const char* kPartnerName = "statistics record";

  virtual int Health() const = 0;
  virtual int MaxHealth() const = 0;
  // Mana doubles as the player's run stamina.
  virtual float Mana() const = 0;
  virtual int MaxMana() const = 0;
  virtual void SetMana(float mana) = 0;
  virtual bool IsDead() const = 0;
  // Held by a stun or a web: no movement, attacks or skills.
  virtual bool IsFrozen() const = 0;
  // Damage intake: the answer is the damage in decimal digits, or "Evaded",
  // "Guard" or "Invulnerable".
  virtual std::string OnDamage(int amount, int element) = 0;
  // Raises health and mana, each capped at its maximum (no revival).
  virtual void Heal(int hp, int mp) = 0;
  // While set every hit is evaded (the dodge roll).
  virtual void SetDodging(bool dodging) = 0;
  // The equipment's hidden ability that allows the air jump.
  virtual bool CanDoubleJump() const = 0;
  // The model that carries the character's animation; null when none is set.
  virtual SceneObject* MainModel() const = 0;
  // The object the next scene places the character at (a teleport writes it).
  virtual void SetSpawnPointName(const std::string& name) = 0;

 protected:
  ~CreatureStatus() = default;
};

}  // namespace prowl
