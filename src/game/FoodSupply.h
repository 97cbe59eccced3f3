#pragma once
// The level's prey spawner (FoodSpawner) as the parts that end a prey
// animal's life see it: a prey death or a far-away removal lowers its count.

namespace prowl {

class FoodSupply {
 public:
  static constexpr const char* kPartnerName = "food spawner";

  // One live prey animal fewer.
  virtual void decrementItem() = 0;

 protected:
  ~FoodSupply() = default;
};

}  // namespace prowl
