/*
 * Maintains the bone filters that limit a clip, marking the cached mask stale on each change so
 * that Animation::PoseModel rebuilds it before sampling.
 */
#include "platform/animation/AnimationState.h"

#include <algorithm>

namespace prowl {

AnimationState::AnimationState(std::string name, std::shared_ptr<AnimationClip> clip)
    : name_(std::move(name)), clip_(std::move(clip)) {}

void AnimationState::AddMixingTransform(Transform& bone, bool recursive) {
  // A bone already listed only has its flag replaced, so no bone appears twice.
  for (BoneFilter& filter : mixing_) {
    if (filter.bone == &bone) {
      filter.recursive = recursive;
      maskDirty_ = true;
      return;
    }
  }
  mixing_.push_back({Ref<Transform>(bone), recursive});
  maskDirty_ = true;
}

void AnimationState::RemoveMixingTransform(Transform& bone) {
  mixing_.erase(std::remove_if(mixing_.begin(), mixing_.end(), [&](const BoneFilter& f) { return f.bone == &bone; }),
                mixing_.end());
  maskDirty_ = true;
}

}  // namespace prowl
