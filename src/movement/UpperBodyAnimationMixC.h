#pragma once
// Restricts chosen clips of a legacy-animated model to its upper body: each
// clip of animationFile (up to the first empty slot) gets upperBody as a
// mixing transform when the component starts.

#include <vector>

#include "platform/animation/AnimationClip.h"
#include "platform/core/Component.h"

namespace prowl {

class UpperBodyAnimationMixC : public Component {
  PROWL_COMPONENT(UpperBodyAnimationMixC, Component)
 public:
  Ref<SceneObject> mainModel;  // the StatusC's model when empty
  Ref<Transform> upperBody;
  std::vector<AssetRef<AnimationClip>> animationFile{AssetRef<AnimationClip>()};

  void Start() override;

  static void Register(TypeBuilder<UpperBodyAnimationMixC>& t);
};

}  // namespace prowl
