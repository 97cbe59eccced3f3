#pragma once
// A clip track given by keys: one list of key times (seconds, increasing) and,
// per animated channel, one value a key. Between keys values are interpolated
// (linear, step or smooth ease); before the first key and after the last the
// end values hold. A relative track adds its positions to the bone's rest
// position and applies its rotations and scales on top of the rest pose.
//
// Content: {"bone": "Body/Head", "times": [0, 0.5, 1],
//           "position": [[0,0,0], [0,0.1,0], [0,0,0]],
//           "rotation": [[0,0,0], [0,15,0], [0,0,0]],   // euler degrees or [x,y,z,w]
//           "scale": [...], "interpolation": "linear", "relative": false}

#include <memory>
#include <vector>

#include "platform/animation/ClipTrack.h"
#include "platform/core/TypeRegistry.h"

namespace prowl {

enum class Interpolation { Linear, Step, Smooth };
PROWL_ENUM(Interpolation, {"linear", 0}, {"step", 1}, {"smooth", 2})

class KeyframeTrack : public ClipTrack {
 public:
  KeyframeTrack(std::string bone, std::vector<float> times, std::vector<Vec3> positions, std::vector<Quat> rotations,
                std::vector<Vec3> scales, Interpolation interpolation, bool relative);

  // Reads a track definition; null with the failure in `context`.
  static std::unique_ptr<KeyframeTrack> FromContent(const Json& json, ReadContext& context);

  void Sample(float time, const BonePose& rest, BonePose& out) const override;
  float EndTime() const { return times_.back(); }

 private:
  // Key index and blend fraction toward the next key at `time`.
  void Locate(float time, size_t& index, float& fraction) const;

  std::vector<float> times_;
  std::vector<Vec3> positions_;
  std::vector<Quat> rotations_;
  std::vector<Vec3> scales_;
  Interpolation interpolation_;
  bool relative_;
};

}  // namespace prowl
