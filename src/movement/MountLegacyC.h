#pragma once
// The legacy clips of a rideable creature and of its rider: the mount's idle
// and moving clips, and the rider's boarding, leaving and riding clips (played
// on layer 2 of the rider's model, over its own movement clips).

#include "platform/animation/AnimationClip.h"
#include "platform/core/Component.h"

namespace prowl {

class MountLegacyC : public Component {
  PROWL_COMPONENT(MountLegacyC, Component)
 public:
  AssetRef<AnimationClip> idleAnimation;    // mount, standing
  AssetRef<AnimationClip> movingAnimation;  // mount, carrying its rider along
  AssetRef<AnimationClip> getOnAnimation;   // rider, climbing on; boarding waits its length
  AssetRef<AnimationClip> getOffAnimation;  // rider, climbing off; leaving waits its length
  AssetRef<AnimationClip> ridingAnimation;  // rider, seated

  static void Register(TypeBuilder<MountLegacyC>& t);
};

}  // namespace prowl
