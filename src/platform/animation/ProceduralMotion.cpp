/*
 * Turns short motion descriptions into clip tracks whose poses are computed from formulas instead
 * of keys. ReadProceduralMotion picks the reader by "type": a gait expands into one swing track
 * per leg plus an optional body bob, while the other kinds give one track per named bone. Each
 * track keeps its own copy of a MotionShape and the clip length, and Sample evaluates the shape at
 * the normalized clip time on top of the bone's rest pose. Both readers append tracks only after
 * all their checks pass, so a failed read leaves the caller's list as it was.
 */
#include "platform/animation/ProceduralMotion.h"

#include <algorithm>
#include <cmath>

#include "platform/animation/ContentFields.h"

namespace prowl {

namespace {

constexpr float kTau = 6.28318530718f;

enum class MotionKind { Gait, Bob, Sway, Strike, Curl, Fall };
PROWL_ENUM(MotionKind, {"gait", 0}, {"bob", 1}, {"sway", 2}, {"strike", 3}, {"curl", 4}, {"fall", 5})

float Ease(float x) {
  // The clamp holds the curve at 0 and 1 outside the range; inside, 0.25 gives 0.15625 and 0.5
  // gives 0.5.
  x = std::clamp(x, 0.f, 1.f);
  return x * x * (3.f - 2.f * x);
}

// The axis must have unit length for angleAxis to give a pure rotation; ReadAxis normalizes those
// that come from content.
Quat Turn(float degrees, const Vec3& axisVector) { return glm::angleAxis(glm::radians(degrees), axisVector); }

// What one track of a motion does; unused members stay at their defaults.
struct MotionShape {
  // The form decides which of the fields below are read and, through ChannelsFor, which channels
  // the track announces.
  enum class Form { Swing, Bob, Sway, Strike, Curl, Fall } form = Form::Bob;
  Vec3 axis{0.f, 1.f, 0.f};
  Vec3 liftAxis{0.f, 0.f, 1.f};
  float angle = 0.f;      // (degrees)
  float lift = 0.f;       // (degrees)
  float amplitude = 0.f;  // (units)
  float drop = 0.f;       // (units)
  // A whole number makes the wave end where it began, so a looping clip has no jump at the seam.
  float cycles = 1.f;     // full periods over the clip
  float phase = 0.f;      // (0..1 of a period)
  // Used by strikes: windup and hit are points in normalized clip time, back is the share of the
  // angle pulled the opposite way first.
  float windup = 0.3f, hit = 0.5f, back = 0.35f;
};

class ProceduralTrack final : public ClipTrack {
 public:
  // A length of zero or less becomes 1 s, which keeps the division in Sample defined.
  ProceduralTrack(std::string bone, const MotionShape& shape, float length)
      : ClipTrack(std::move(bone), ChannelsFor(shape.form)), shape_(shape), length_(length > 0.f ? length : 1.f) {}

  void Sample(float time, const BonePose& rest, BonePose& out) const override {
    const float u = time / length_;
    const float wave = std::sin(kTau * (shape_.cycles * u + shape_.phase));
    switch (shape_.form) {
      case MotionShape::Form::Swing: {
        // The cosine is positive while the sine rises, so with positive cycles the leg is raised
        // on the stroke from -angle to +angle and stays down on the way back. At phase 0 and u = 0
        // the lift is full and the swing 0; at u = 0.25 the lift is 0 and the swing full.
        const float lift = shape_.lift * std::max(0.f, std::cos(kTau * (shape_.cycles * u + shape_.phase)));
        // Applied right to left: rest pose, then swing, then lift, both turns about axes of the
        // parent's space.
        out.rotation = Turn(lift, shape_.liftAxis) * Turn(shape_.angle * wave, shape_.axis) * rest.rotation;
        break;
      }
      case MotionShape::Form::Bob: out.position = rest.position + shape_.axis * (shape_.amplitude * wave); break;
      case MotionShape::Form::Sway: out.rotation = Turn(shape_.angle * wave, shape_.axis) * rest.rotation; break;
      case MotionShape::Form::Strike: out.rotation = Turn(StrikeAngle(u), shape_.axis) * rest.rotation; break;
      case MotionShape::Form::Curl: out.rotation = Turn(shape_.angle * Ease(u), shape_.axis) * rest.rotation; break;
      case MotionShape::Form::Fall: {
        // Squaring makes the fall speed up: halfway through the clip a 90 degree fall has turned
        // 22.5 degrees and sunk a quarter of the drop.
        const float fallen = std::clamp(u, 0.f, 1.f) * std::clamp(u, 0.f, 1.f);
        out.rotation = Turn(shape_.angle * fallen, shape_.axis) * rest.rotation;
        out.position = rest.position - axis::kUp * (shape_.drop * fallen);
        break;
      }
    }
  }

 private:
  // Must agree with what Sample writes for each form; a new form that moves the position needs its
  // own case here.
  static uint8_t ChannelsFor(MotionShape::Form form) {
    switch (form) {
      case MotionShape::Form::Bob: return kChannelPosition;
      case MotionShape::Form::Fall: return kChannelPosition | kChannelRotation;
      default: return kChannelRotation;
    }
  }

  // Three eased pieces that meet at windup and hit. With angle 60 and the default timing, the bone
  // goes from 0 to -21 degrees at u = 0.3, passes 19.5 at 0.4, reaches 60 at 0.5 and returns to 0
  // at 1.
  float StrikeAngle(float u) const {
    const float pulled = -shape_.back * shape_.angle;
    if (u < shape_.windup) return pulled * Ease(u / shape_.windup);
    if (u < shape_.hit)
      return pulled + (shape_.angle - pulled) * Ease((u - shape_.windup) / (shape_.hit - shape_.windup));
    // A hit at the very end leaves no time to return, and the division below would be by zero.
    if (shape_.hit >= 1.f) return shape_.angle;
    return shape_.angle * (1.f - Ease((u - shape_.hit) / (1.f - shape_.hit)));
  }

  MotionShape shape_;
  float length_;
};

// Default step pattern for n legs listed left, right, left, right, ... from
// the front: diagonal pairs move together (0, .5, .5, 0, 0, .5, ...).
float AlternatingPhase(size_t leg) { return ((leg % 2) + (leg / 2)) % 2 == 0 ? 0.f : 0.5f; }

// Normalizes the caller's default as well when the key is absent. Unit length also makes a bob's
// amplitude a true distance.
bool ReadAxis(const Json& json, std::string_view key, Vec3& axisVector, ReadContext& context) {
  if (!content_fields::Optional(json, key, axisVector, context)) return false;
  const Vec3 unit = SafeNormalize(axisVector);
  if (unit == Vec3(0.f)) {
    ReadContext::Scope scope(context, key);
    return context.Fail("an axis needs a length");
  }
  axisVector = unit;
  return true;
}

bool ReadGait(const Json& json, float length, std::vector<std::unique_ptr<ClipTrack>>& tracks, ReadContext& context) {
  using namespace content_fields;
  if (!OnlyKeys(json,
                {"type", "legs", "angle", "axis", "lift", "liftAxis", "cycles", "phases", "mirror", "body", "bob"},
                context)) {
    return false;
  }
  std::vector<std::string> legs;
  std::vector<float> phases;
  MotionShape leg;
  leg.form = MotionShape::Form::Swing;
  leg.angle = 20.f;
  leg.lift = 10.f;
  leg.axis = axis::kUp;
  leg.liftAxis = axis::kForward;
  bool mirror = true;
  std::string body;
  float bob = 0.f;
  if (!Required(json, "legs", legs, context) || !Optional(json, "angle", leg.angle, context) ||
      !ReadAxis(json, "axis", leg.axis, context) || !Optional(json, "lift", leg.lift, context) ||
      !ReadAxis(json, "liftAxis", leg.liftAxis, context) || !Optional(json, "cycles", leg.cycles, context) ||
      !Optional(json, "phases", phases, context) || !Optional(json, "mirror", mirror, context) ||
      !Optional(json, "body", body, context) || !Optional(json, "bob", bob, context)) {
    return false;
  }
  if (legs.empty()) {
    ReadContext::Scope scope(context, "legs");
    return context.Fail("needs at least one leg");
  }
  if (!phases.empty() && phases.size() != legs.size()) {
    ReadContext::Scope scope(context, "phases");
    return context.Fail("needs one phase a leg (" + std::to_string(legs.size()) + ")");
  }
  for (size_t i = 0; i < legs.size(); ++i) {
    MotionShape shape = leg;
    shape.phase = phases.empty() ? AlternatingPhase(i) : phases[i];
    // Odd entries are the legs of the other side, where the same turn about a shared axis would
    // press the leg down. Only the lift flips; the swing keeps its direction.
    if (mirror && i % 2 == 1) shape.lift = -shape.lift;
    tracks.push_back(std::make_unique<ProceduralTrack>(legs[i], shape, length));
  }
  // Tests for the key and not for an empty name, since an empty name is valid and stands for the
  // model itself.
  if (json.contains("body")) {
    MotionShape bodyBob;
    bodyBob.form = MotionShape::Form::Bob;
    bodyBob.amplitude = bob;
    // Legs half a period apart give two steps per cycle, so the body bobs twice. The quarter phase
    // starts it at the top, and with the default phases it peaks again at each group's highest
    // lift.
    bodyBob.cycles = 2.f * leg.cycles;
    bodyBob.phase = 0.25f;
    tracks.push_back(std::make_unique<ProceduralTrack>(body, bodyBob, length));
  }
  return true;
}

// Each case sets its form's defaults before reading, so content overrides them, and the && chain
// stops at the first failure.
bool ReadSingle(MotionKind kind, const Json& json, float length, std::vector<std::unique_ptr<ClipTrack>>& tracks,
                ReadContext& context) {
  using namespace content_fields;
  MotionShape shape;
  std::vector<std::string> bones;
  std::string bone;
  bool ok = true;
  switch (kind) {
    case MotionKind::Bob:
      shape.form = MotionShape::Form::Bob;
      ok = OnlyKeys(json, {"type", "bone", "axis", "amplitude", "cycles", "phase"}, context) &&
           Required(json, "bone", bone, context) && ReadAxis(json, "axis", shape.axis, context) &&
           Required(json, "amplitude", shape.amplitude, context) && Optional(json, "cycles", shape.cycles, context) &&
           Optional(json, "phase", shape.phase, context);
      break;
    case MotionKind::Sway:
      shape.form = MotionShape::Form::Sway;
      shape.axis = axis::kForward;
      ok = OnlyKeys(json, {"type", "bone", "axis", "angle", "cycles", "phase"}, context) &&
           Required(json, "bone", bone, context) && ReadAxis(json, "axis", shape.axis, context) &&
           Required(json, "angle", shape.angle, context) && Optional(json, "cycles", shape.cycles, context) &&
           Optional(json, "phase", shape.phase, context);
      break;
    case MotionKind::Strike:
      shape.form = MotionShape::Form::Strike;
      shape.axis = axis::kRight;
      ok = OnlyKeys(json, {"type", "bone", "axis", "angle", "windup", "hit", "back"}, context) &&
           Required(json, "bone", bone, context) && ReadAxis(json, "axis", shape.axis, context) &&
           Required(json, "angle", shape.angle, context) && Optional(json, "windup", shape.windup, context) &&
           Optional(json, "hit", shape.hit, context) && Optional(json, "back", shape.back, context);
      // StrikeAngle divides by hit - windup, so the two may not coincide.
      if (ok && !(shape.windup >= 0.f && shape.windup < shape.hit && shape.hit <= 1.f)) {
        ok = context.Fail("strike needs 0 <= windup < hit <= 1");
      }
      break;
    case MotionKind::Curl:
      shape.form = MotionShape::Form::Curl;
      shape.axis = axis::kRight;
      ok = OnlyKeys(json, {"type", "bone", "bones", "axis", "angle"}, context) &&
           Optional(json, "bone", bone, context) && Optional(json, "bones", bones, context) &&
           ReadAxis(json, "axis", shape.axis, context) && Required(json, "angle", shape.angle, context);
      // A bone given alongside "bones" joins the list. Each one gets the full angle, so turns add
      // up along a chain of parented bones.
      if (ok && json.contains("bone")) bones.push_back(bone);
      if (ok && bones.empty()) ok = context.Fail("curl needs \"bones\" or \"bone\"");
      break;
    case MotionKind::Fall:
      shape.form = MotionShape::Form::Fall;
      shape.axis = axis::kForward;
      shape.angle = 90.f;
      // The bone is optional here: without it the name stays empty and the whole model falls.
      ok = OnlyKeys(json, {"type", "bone", "axis", "angle", "drop"}, context) &&
           Optional(json, "bone", bone, context) && ReadAxis(json, "axis", shape.axis, context) &&
           Optional(json, "angle", shape.angle, context) && Optional(json, "drop", shape.drop, context);
      break;
    // Gaits are sent to ReadGait before this function is called; the case completes the switch.
    case MotionKind::Gait: break;
  }
  if (!ok) return false;
  // Curl has filled the list by now; the other forms name a single bone, possibly the empty name.
  if (bones.empty()) bones.push_back(bone);
  for (const std::string& target : bones) tracks.push_back(std::make_unique<ProceduralTrack>(target, shape, length));
  return true;
}

}  // namespace

bool ReadProceduralMotion(const Json& json, float clipLength, std::vector<std::unique_ptr<ClipTrack>>& tracks,
                          ReadContext& context) {
  if (!content_fields::ExpectObject(json, context)) return false;
  MotionKind kind = MotionKind::Bob;
  // The kind must be known first because each one allows different keys. The readers get the same
  // object, which is why their key lists include "type".
  if (!content_fields::Required(json, "type", kind, context)) return false;
  if (kind == MotionKind::Gait) return ReadGait(json, clipLength, tracks, context);
  return ReadSingle(kind, json, clipLength, tracks, context);
}

}  // namespace prowl
