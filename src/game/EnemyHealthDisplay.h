#pragma once
// The player's panel showing the last enemy hit (ShowEnemyHealthC), fed by
// the player's damage carriers right after each hit.

#include <string>

namespace prowl {

class SceneObject;

class EnemyHealthDisplay {
 public:
  static constexpr const char* kPartnerName = "enemy health display";

  virtual void GetHP(int maxHealth, SceneObject& enemy, std::string enemyName) = 0;

 protected:
  ~EnemyHealthDisplay() = default;
};

}  // namespace prowl
