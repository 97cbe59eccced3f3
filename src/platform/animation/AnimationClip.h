#pragma once
// An animation clip: a named asset with a length, a loop flag, tracks that
// pose named descendants of a model, and events that call methods by name at
// times in the clip. Content: content/clips/<name>.json
//
//   {"length": 1.0, "loop": true,
//    "tracks":  [ keyframe tracks, see KeyframeTrack.h ],
//    "motions": [ procedural motions, see ProceduralMotion.h ],
//    "events":  [{"time": 0.4, "function": "Hit", "int": 2}]}   // or "float", "string", "bool"
//
// "length" defaults to the last key time; a clip needs a length above 0.

#include <memory>
#include <string>
#include <vector>

#include "platform/animation/ClipTrack.h"
#include "platform/core/Asset.h"
#include "platform/core/Message.h"
#include "platform/core/TypeRegistry.h"

namespace prowl {

// How play time past the clip's end is read. Default: the clip's own choice
// (Loop for a looping clip, Once otherwise).
enum class WrapMode { Default, Once, Loop, PingPong, ClampForever };
PROWL_ENUM(WrapMode, {"Default", 0}, {"Once", 1}, {"Loop", 2}, {"PingPong", 3}, {"ClampForever", 4})

struct AnimationEvent {
  float time = 0.f;          // (s) in the clip
  std::string functionName;  // a method registered on a component of the animated object
  MessageArg argument;       // none, or one value
};

class AnimationClip : public Asset {
 public:
  static constexpr const char* kKind = "clip";

  float length = 1.f;  // (s) > 0
  bool isLooping = false;

  // Reads a clip definition; null with a reason.
  static std::shared_ptr<AnimationClip> FromContent(const Json& definition, std::string& error);

  const std::vector<std::unique_ptr<ClipTrack>>& Tracks() const { return tracks_; }
  void AddTrack(std::unique_ptr<ClipTrack> track) { tracks_.push_back(std::move(track)); }
  const std::vector<AnimationEvent>& Events() const { return events_; }
  // Keeps events ordered by time.
  void AddEvent(AnimationEvent event);

  // The wrap mode a Default resolves to for this clip.
  WrapMode Resolve(WrapMode mode) const;
  // Clip time (0..length) at a play time (seconds since the start, any size).
  float LocalTime(double playTime, WrapMode mode) const;
  // Events passed when play time goes forward from `from` to `to` (from
  // included, to excluded; the clip's end counts when a non-looping play
  // reaches it), in order, at most a few passes of a looping clip.
  void EventsBetween(double from, double to, bool looping, std::vector<const AnimationEvent*>& out) const;

 private:
  std::vector<std::unique_ptr<ClipTrack>> tracks_;
  std::vector<AnimationEvent> events_;
};

}  // namespace prowl
