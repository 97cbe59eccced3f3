#pragma once
// An enemy's AI (AIsetC) as the statistics record sees it at the death.

namespace prowl {

class EnemyAi {
 public:
  static constexpr const char* kPartnerName = "enemy AI";

  // False for a prey animal, which only flees; its death lowers the food
  // spawner's count.
  virtual bool IsAggressive() const = 0;

 protected:
  ~EnemyAi() = default;
};

}  // namespace prowl
