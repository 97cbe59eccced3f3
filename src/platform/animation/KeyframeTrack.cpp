/*
 * Builds keyframe tracks from JSON definitions and samples them into bone poses. FromContent
 * enforces what sampling relies on: at least one key time, strictly increasing times, and for each
 * channel either no values or one per time. Sample asks Locate for one key index and blend
 * fraction and uses that pair for every animated channel. The constructor checks nothing itself,
 * so code that calls it directly has to keep the same rules.
 */
#include "platform/animation/KeyframeTrack.h"

#include <algorithm>
#include <cmath>

#include "platform/animation/ContentFields.h"

namespace prowl {

namespace {
uint8_t ChannelsOf(bool position, bool rotation, bool scale) {
  return static_cast<uint8_t>((position ? kChannelPosition : 0) | (rotation ? kChannelRotation : 0) |
                              (scale ? kChannelScale : 0));
}

// An empty list passes and leaves the channel unanimated; a filled one must match the key times,
// because Sample indexes both with the same number.
template <class T>
bool ReadKeys(const Json& json, std::string_view key, size_t count, std::vector<T>& out, ReadContext& context) {
  if (!content_fields::Optional(json, key, out, context)) return false;
  if (!out.empty() && out.size() != count) {
    ReadContext::Scope scope(context, key);
    return context.Fail("has " + std::to_string(out.size()) + " values for " + std::to_string(count) + " key times");
  }
  return true;
}
}  // namespace

// The base class is initialized before the members, so ChannelsOf sees the key lists while they
// are still filled; the moves into the members come after.
KeyframeTrack::KeyframeTrack(std::string bone, std::vector<float> times, std::vector<Vec3> positions,
                             std::vector<Quat> rotations, std::vector<Vec3> scales, Interpolation interpolation,
                             bool relative)
    : ClipTrack(std::move(bone), ChannelsOf(!positions.empty(), !rotations.empty(), !scales.empty())),
      times_(std::move(times)),
      positions_(std::move(positions)),
      rotations_(std::move(rotations)),
      scales_(std::move(scales)),
      interpolation_(interpolation),
      relative_(relative) {}

std::unique_ptr<KeyframeTrack> KeyframeTrack::FromContent(const Json& json, ReadContext& context) {
  using namespace content_fields;
  if (!ExpectObject(json, context) ||
      !OnlyKeys(json, {"bone", "times", "position", "rotation", "scale", "interpolation", "relative"}, context)) {
    return nullptr;
  }
  std::string bone;
  std::vector<float> times;
  std::vector<Vec3> positions, scales;
  std::vector<Quat> rotations;
  Interpolation interpolation = Interpolation::Linear;
  bool relative = false;
  if (!Optional(json, "bone", bone, context) || !Required(json, "times", times, context)) return nullptr;
  if (times.empty()) {
    ReadContext::Scope scope(context, "times");
    context.Fail("needs at least one key time");
    return nullptr;
  }
  for (size_t i = 0; i < times.size(); ++i) {
    // Equal neighbours are refused too: Locate divides by the gap between two keys, and its binary
    // search needs sorted times.
    if (!std::isfinite(times[i]) || times[i] < 0.f || (i > 0 && times[i] <= times[i - 1])) {
      ReadContext::Scope scope(context, "times");
      ReadContext::Scope at(context, i);
      context.Fail("key times must be finite, from 0 and increasing");
      return nullptr;
    }
  }
  if (!ReadKeys(json, "position", times.size(), positions, context) ||
      !ReadKeys(json, "rotation", times.size(), rotations, context) ||
      !ReadKeys(json, "scale", times.size(), scales, context) ||
      !Optional(json, "interpolation", interpolation, context) || !Optional(json, "relative", relative, context)) {
    return nullptr;
  }
  if (positions.empty() && rotations.empty() && scales.empty()) {
    context.Fail("animates nothing: give \"position\", \"rotation\" or \"scale\" keys");
    return nullptr;
  }
  return std::make_unique<KeyframeTrack>(std::move(bone), std::move(times), std::move(positions), std::move(rotations),
                                         std::move(scales), interpolation, relative);
}

// Outside the keys the fraction stays 0 and an end key is held. With times 0, 0.5, 1 and time 0.6,
// upper_bound finds key 2, so the index is 1 and the fraction 0.1 / 0.5 = 0.2; Smooth turns that
// into 0.104, Step into 0.
void KeyframeTrack::Locate(float time, size_t& index, float& fraction) const {
  fraction = 0.f;
  if (time <= times_.front()) {
    index = 0;
    return;
  }
  if (time >= times_.back()) {
    index = times_.size() - 1;
    return;
  }
  // The early returns above guarantee a key on both sides of the time, so neither the subtraction
  // nor index + 1 leaves the list.
  index = static_cast<size_t>(std::upper_bound(times_.begin(), times_.end(), time) - times_.begin()) - 1;
  const float span = times_[index + 1] - times_[index];
  fraction = (time - times_[index]) / span;
  switch (interpolation_) {
    case Interpolation::Linear: break;
    case Interpolation::Step: fraction = 0.f; break;
    case Interpolation::Smooth: fraction = fraction * fraction * (3.f - 2.f * fraction); break;
  }
}

void KeyframeTrack::Sample(float time, const BonePose& rest, BonePose& out) const {
  size_t i;
  float f;
  Locate(time, i, f);
  // On the last key there is no next one; blending it with itself keeps the index in range.
  const size_t next = std::min(i + 1, times_.size() - 1);
  if (!positions_.empty()) {
    const Vec3 p = glm::mix(positions_[i], positions_[next], f);
    out.position = relative_ ? rest.position + p : p;
  }
  if (!rotations_.empty()) {
    const Quat r = f > 0.f ? glm::slerp(rotations_[i], rotations_[next], f) : rotations_[i];
    // With the rest rotation on the left, a relative key turns the bone about its own rest axes,
    // not its parent's.
    out.rotation = relative_ ? rest.rotation * r : r;
  }
  if (!scales_.empty()) {
    const Vec3 s = glm::mix(scales_[i], scales_[next], f);
    out.scale = relative_ ? rest.scale * s : s;
  }
}

}  // namespace prowl
