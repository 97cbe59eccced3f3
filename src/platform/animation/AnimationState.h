#pragma once
// The play state of one clip in a legacy clip player (Animation): its layer,
// speed, blend weight, whether it plays, its time, how it wraps, and the
// mixing transforms that restrict it to bone subtrees.

#include <memory>
#include <string>
#include <vector>

#include "platform/animation/AnimationClip.h"
#include "platform/animation/Rig.h"

namespace prowl {

class AnimationState {
 public:
  AnimationState(std::string name, std::shared_ptr<AnimationClip> clip);

  int layer = 0;         // higher layers cover lower ones on the bones they animate
  float speed = 1.f;     // playback rate; negative plays backwards
  float weight = 0.f;    // blend weight, 0..1
  bool enabled = false;  // playing (time advances, the clip poses the model)
  double time = 0.0;     // (s) since the start; grows past the length on loops
  WrapMode wrapMode = WrapMode::Default;

  const std::string& name() const { return name_; }
  AnimationClip& clip() const { return *clip_; }
  const std::shared_ptr<AnimationClip>& SharedClip() const { return clip_; }
  float length() const { return clip_->length; }
  // Time in lengths of the clip: 0 at the start, 1 at the end of the first pass.
  float normalizedTime() const { return static_cast<float>(time / clip_->length); }
  void SetNormalizedTime(float value) { time = static_cast<double>(value) * clip_->length; }

  // Restricts the clip to `bone` (and, when recursive, everything below it).
  // With no mixing transform the clip animates every bone it has a track for.
  void AddMixingTransform(Transform& bone, bool recursive = true);
  void RemoveMixingTransform(Transform& bone);

 private:
  friend class Animation;

  std::string name_;
  std::shared_ptr<AnimationClip> clip_;
  std::vector<BoneFilter> mixing_;
  Rig::Mask mask_;
  bool maskDirty_ = true;
  const Rig::ClipBinding* binding_ = nullptr;  // owned by the player's rig
  // A fade in progress: weight moves toward fadeTarget_ at fadeRate_ per second.
  bool fading_ = false;
  float fadeTarget_ = 0.f;
  float fadeRate_ = 0.f;
  bool stopAfterFade_ = false;
};

}  // namespace prowl
