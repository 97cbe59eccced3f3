#pragma once
// One animated bone of a clip: which bone (a name or a path of names under the
// model; empty for the model itself), which channels, and how the value at a
// time is found. Keyframe tracks and procedural motions derive from it.

#include <cstdint>
#include <string>

#include "platform/animation/BonePose.h"

namespace prowl {

class ClipTrack {
 public:
  ClipTrack(std::string bone, uint8_t channels) : bone_(std::move(bone)), channels_(channels) {}
  virtual ~ClipTrack() = default;

  const std::string& Bone() const { return bone_; }
  uint8_t Channels() const { return channels_; }

  // Writes the channels of this track into `out` for clip time `time`
  // (seconds, already wrapped into 0..length). `rest` is the bone's pose when
  // the model was bound, for motions given relative to it.
  virtual void Sample(float time, const BonePose& rest, BonePose& out) const = 0;

 private:
  std::string bone_;
  uint8_t channels_;
};

}  // namespace prowl
