/*
 * Turns a JSON clip definition into tracks, a length and time-ordered events, and answers two
 * questions during play: where in the clip a play time falls, and which events a step has passed.
 * Reading follows a fixed order, because keyframe tracks can set the length that procedural
 * motions and event times then depend on. A failure anywhere ends the read, and the context's
 * description of it goes back to the caller along with null.
 */
#include "platform/animation/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "platform/animation/ContentFields.h"
#include "platform/animation/KeyframeTrack.h"
#include "platform/animation/ProceduralMotion.h"
#include "platform/scene/AssetRegistry.h"

namespace prowl {

namespace {

constexpr int kMaxEventPasses = 4;  // a frame longer than a few loops fires each event at most this often

// Presence alone decides the argument, so "int": 0 counts as one. The four kinds are counted
// rather than chained with else, so an event giving both "int" and "string" fails instead of
// keeping the last one read.
bool ReadEvent(const Json& json, AnimationEvent& event, ReadContext& context) {
  using namespace content_fields;
  if (!ExpectObject(json, context) ||
      !OnlyKeys(json, {"time", "function", "int", "float", "string", "bool"}, context) ||
      !Required(json, "time", event.time, context) || !Required(json, "function", event.functionName, context)) {
    return false;
  }
  int arguments = 0;
  if (json.contains("int")) {
    int value = 0;
    if (!Optional(json, "int", value, context)) return false;
    event.argument = value;
    ++arguments;
  }
  if (json.contains("float")) {
    float value = 0.f;
    if (!Optional(json, "float", value, context)) return false;
    event.argument = value;
    ++arguments;
  }
  if (json.contains("string")) {
    std::string value;
    if (!Optional(json, "string", value, context)) return false;
    event.argument = value;
    ++arguments;
  }
  if (json.contains("bool")) {
    bool value = false;
    if (!Optional(json, "bool", value, context)) return false;
    event.argument = value;
    ++arguments;
  }
  if (arguments > 1) return context.Fail("an event takes at most one argument");
  if (event.functionName.empty()) return context.Fail("an event needs a function name");
  return true;
}

// Refuses two tracks driving the same channel of the same bone: they would
// average instead of doing what either says.
bool CheckOverlaps(const AnimationClip& clip, ReadContext& context) {
  std::set<std::pair<std::string, int>> seen;
  for (const auto& track : clip.Tracks()) {
    for (int channel : {kChannelPosition, kChannelRotation, kChannelScale}) {
      if (!(track->Channels() & channel)) continue;
      if (!seen.insert({track->Bone(), channel}).second) {
        // Indexed by the channel constant itself, so the names must stay in step with those
        // values.
        static const char* kNames[] = {"", "position", "rotation", "", "scale"};
        return context.Fail("bone \"" + track->Bone() + "\" has its " + kNames[channel] + " animated twice");
      }
    }
  }
  return true;
}

// Registration happens while this constant is initialised; nothing reads the constant afterwards.
[[maybe_unused]] const bool kClipKind = AssetRegistry::RegisterKind(
    AnimationClip::kKind, "clips", [](const AssetSource& source, std::string& error) -> std::shared_ptr<Asset> {
      return AnimationClip::FromContent(source.definition, error);
    });

}  // namespace

std::shared_ptr<AnimationClip> AnimationClip::FromContent(const Json& definition, std::string& error) {
  using namespace content_fields;
  ReadContext context;
  auto clip = std::make_shared<AnimationClip>();
  auto fail = [&] {
    error = Describe(context);
    return nullptr;
  };
  if (!ExpectObject(definition, context) ||
      !OnlyKeys(definition, {"length", "loop", "tracks", "motions", "events"}, context) ||
      !Optional(definition, "loop", clip->isLooping, context)) {
    return fail();
  }
  float length = 0.f;
  if (!Optional(definition, "length", length, context)) return fail();
  if (definition.contains("tracks")) {
    ReadContext::Scope scope(context, "tracks");
    const Json& tracks = definition["tracks"];
    if (!tracks.is_array()) {
      context.Fail("expected a list of tracks");
      return fail();
    }
    for (size_t i = 0; i < tracks.size(); ++i) {
      ReadContext::Scope at(context, i);
      auto track = KeyframeTrack::FromContent(tracks[i], context);
      if (!track) return fail();
      // A given "length" wins, even over later keys. Otherwise the longest track decides: tracks
      // ending at 0.8 s and 1.2 s make a clip of 1.2 s.
      if (!definition.contains("length")) length = std::max(length, track->EndTime());
      clip->AddTrack(std::move(track));
    }
  }
  // Written as a negation so that NaN fails too. A clip made of motions alone must give its
  // length, since motions are read afterwards and do not extend it.
  if (!(length > 0.f) || !std::isfinite(length)) {
    context.Fail("a clip needs a length above 0 (give \"length\")");
    return fail();
  }
  clip->length = length;
  if (definition.contains("motions")) {
    ReadContext::Scope scope(context, "motions");
    const Json& motions = definition["motions"];
    if (!motions.is_array()) {
      context.Fail("expected a list of motions");
      return fail();
    }
    for (size_t i = 0; i < motions.size(); ++i) {
      ReadContext::Scope at(context, i);
      std::vector<std::unique_ptr<ClipTrack>> made;
      if (!ReadProceduralMotion(motions[i], length, made, context)) return fail();
      for (auto& track : made) clip->AddTrack(std::move(track));
    }
  }
  // Has to wait for the motions, whose tracks can clash with a keyframe track.
  if (!CheckOverlaps(*clip, context)) return fail();
  if (definition.contains("events")) {
    ReadContext::Scope scope(context, "events");
    const Json& events = definition["events"];
    if (!events.is_array()) {
      context.Fail("expected a list of events");
      return fail();
    }
    for (size_t i = 0; i < events.size(); ++i) {
      ReadContext::Scope at(context, i);
      AnimationEvent event;
      if (!ReadEvent(events[i], event, context)) return fail();
      if (event.time < 0.f || event.time > length) {
        context.Fail("event time must lie within the clip (0.." + std::to_string(length) + " s)");
        return fail();
      }
      clip->AddEvent(std::move(event));
    }
  }
  return clip;
}

void AnimationClip::AddEvent(AnimationEvent event) {
  // upper_bound places an event behind those of the same time, so events at equal times keep the
  // order they were added in.
  auto at = std::upper_bound(events_.begin(), events_.end(), event.time,
                             [](float time, const AnimationEvent& other) { return time < other.time; });
  events_.insert(at, std::move(event));
}

WrapMode AnimationClip::Resolve(WrapMode mode) const {
  if (mode != WrapMode::Default) return mode;
  return isLooping ? WrapMode::Loop : WrapMode::Once;
}

float AnimationClip::LocalTime(double playTime, WrapMode mode) const {
  const double span = length;
  if (!(span > 0.0) || !std::isfinite(playTime)) return 0.f;
  switch (Resolve(mode)) {
    case WrapMode::Loop: {
      double wrapped = std::fmod(playTime, span);
      // fmod keeps the sign of the play time: in a 1 s clip, -0.25 stays -0.25 and becomes 0.75
      // here.
      if (wrapped < 0.0) wrapped += span;
      return static_cast<float>(wrapped);
    }
    case WrapMode::PingPong: {
      double wrapped = std::fmod(playTime, 2.0 * span);
      if (wrapped < 0.0) wrapped += 2.0 * span;
      // The second half of the double pass runs backwards: a 2 s clip at play time 3 reads 4 - 3 =
      // 1 s.
      return static_cast<float>(wrapped <= span ? wrapped : 2.0 * span - wrapped);
    }
    default: return static_cast<float>(std::clamp(playTime, 0.0, span));
  }
}

// Appends to `out` without clearing it. The pointers lead into events_, so a later AddEvent can
// invalidate them. Play that stands still or runs backwards passes nothing.
void AnimationClip::EventsBetween(double from, double to, bool looping, std::vector<const AnimationEvent*>& out) const {
  if (events_.empty() || !(to > from)) return;
  const double span = length;
  if (!looping) {
    for (const AnimationEvent& event : events_) {
      const bool passed = event.time >= from && event.time < to;
      const bool endReached = event.time >= span && from < span && to >= span;
      if (passed || endReached) out.push_back(&event);
    }
    return;
  }
  const double firstPass = std::floor(from / span);
  const double lastPass = std::min(std::floor(to / span), firstPass + kMaxEventPasses - 1);
  for (double pass = firstPass; pass <= lastPass; pass += 1.0) {
    for (const AnimationEvent& event : events_) {
      // An event at 0.2 in a 1 s clip, played from 0.9 to 2.3, is tried at 0.2, 1.2 and 2.2 and
      // fires for the last two. With passes outside and sorted events inside, the output stays in
      // play order.
      const double at = pass * span + event.time;
      if (at >= from && at < to) out.push_back(&event);
    }
  }
}

}  // namespace prowl
