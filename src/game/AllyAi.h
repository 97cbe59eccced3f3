#pragma once
// A companion's AI (AIfriendC) as the player's mission actions see it: they
// bring the ally in at its master and switch the AI on when it is reached;
// the pet summon gives a new pet its summoner as master.

namespace prowl {

class Transform;

class AllyAi {
 public:
  static constexpr const char* kPartnerName = "ally AI";

  // The point the ally follows; null when none is set.
  virtual Transform* Master() const = 0;
  virtual void SetMaster(Transform* master) = 0;

 protected:
  ~AllyAi() = default;
};

}  // namespace prowl
