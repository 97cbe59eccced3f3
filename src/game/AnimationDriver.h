#pragma once
// The player's state-machine animation driver (PlayerMecanimAnimationC) as
// the mission actions and the abnormal states see it.

#include <string>

namespace prowl {

class AnimationDriver {
 public:
  static constexpr const char* kPartnerName = "animation driver";

  // Plays the state named `anim` (eating, picking up, stunned, webbed up).
  virtual void PlayAnim(std::string anim) = 0;

 protected:
  ~AnimationDriver() = default;
};

}  // namespace prowl
