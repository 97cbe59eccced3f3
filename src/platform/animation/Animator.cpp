/*
 * Runs an animator controller on a model. Each frame it advances every layer, lets a layer start
 * at most one transition, blends the clips into a pose, moves the model by root motion, and then
 * calls behaviours and event receivers. The run-time data is one block, built from the controller
 * on first use and replaced when another is assigned, so public calls check the binding before
 * touching it. Play time is counted in passes of a state, not seconds, and the previous value is
 * kept beside it so that exit times, events and root motion can see the step just made.
 */
#include "platform/animation/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

namespace prowl {

PROWL_REGISTER_COMPONENT(Animator);

void Animator::Register(TypeBuilder<Animator>& t) {
  t.Field("runtimeAnimatorController", &Animator::runtimeAnimatorController).Field("speed", &Animator::speed);
  t.Field("applyRootMotion", &Animator::applyRootMotion).Field("updateMode", &Animator::updateMode);
}

namespace {

constexpr double kEmptyStatePass = 1.0;  // (s) one pass of a state without a clip
constexpr int kMaxRootMotionPasses = 4;  // loops of one frame counted for root motion

// Negative, NaN and infinite times ask to carry on with a state that already plays; 0 or more asks
// for a start at that point.
bool Continues(float normalizedTime) { return !(normalizedTime >= 0.f) || !std::isfinite(normalizedTime); }

// Whether a transition's exit time allows it after the source advanced from `before` to `now`.
bool ExitTimeReached(double before, double now, float exitTime, bool loop) {
  // An exit time of 1 or more counts whole passes, so 2.5 on a looping state means after two and a
  // half loops.
  if (!loop || exitTime >= 1.f) return now + GameTime::kTolerance >= exitTime;
  // Below 1, a looping state gets its chance in each pass. With exit time 0.8, a step from 0.7 to
  // 0.85 qualifies, and so does one from 0.75 to 1.1, which jumped past 0.8 into a new pass.
  const double pass = std::floor(now);
  return now - pass + GameTime::kTolerance >= exitTime || pass > std::floor(before);
}

Vec4 AsVec4(const Quat& q) { return Vec4(q.x, q.y, q.z, q.w); }

// Motion of the root track from clip time a to b, in the root's own frame at a.
void RootSegment(const Rig& rig, const Rig::ClipBinding& binding, float a, float b, Vec3& move, Quat& turn) {
  BonePose from, to;
  rig.SampleRoot(binding, a, from);
  rig.SampleRoot(binding, b, to);
  // Undoing the rotation at a makes the step independent of where the root track faces there, so
  // that steps can be chained.
  const Quat back = glm::inverse(from.rotation);
  move = back * (to.position - from.position);
  turn = back * to.rotation;
}

// Root motion while play time went from `before` to `now` (seconds of the clip, any size).
void RootDelta(const Rig& rig, const Rig::ClipBinding& binding, double before, double now, bool loop, Vec3& move,
               Quat& turn) {
  move = Vec3(0.f);
  turn = IdentityQuat();
  const double span = binding.clip->length;
  // Standing still or playing backwards gives no root motion.
  if (!(now > before)) return;
  auto compose = [&](float a, float b) {
    Vec3 m;
    Quat t;
    RootSegment(rig, binding, a, b, m, t);
    // The segment is measured in the frame reached so far, so it is turned by the old rotation
    // before that rotation is updated.
    move += turn * m;
    turn = glm::normalize(turn * t);
  };
  if (!loop) {
    // Past the end both times clamp to the clip's length, so a finished state adds no motion.
    compose(static_cast<float>(std::clamp(before, 0.0, span)), static_cast<float>(std::clamp(now, 0.0, span)));
    return;
  }
  // A 1 s clip going from 0.8 to 2.3 crosses its end twice: 0.2 s up to the end, one full loop,
  // then 0.3 s. Sampling straight from 0.8 to 0.3 would pull the model back instead. However long
  // the frame, at most three full loops are added in between.
  const double passes = std::floor(now / span) - std::floor(before / span);
  const float a = binding.clip->LocalTime(before, WrapMode::Loop);
  const float b = binding.clip->LocalTime(now, WrapMode::Loop);
  if (passes < 1.0) {
    compose(a, b);
    return;
  }
  compose(a, binding.clip->length);
  for (int full = 1; full < std::min(passes, static_cast<double>(kMaxRootMotionPasses)); ++full) {
    compose(0.f, binding.clip->length);
  }
  compose(0.f, b);
}

}  // namespace

// ---- binding to the controller ------------------------------------------------------

bool Animator::Bound() const {
  // `built` also remembers a null controller, so an animator without one does not rebuild on each
  // call. A changed controller drops everything: parameter values, playing states and bone
  // bindings. The result says whether there is a controller to run.
  const auto& wanted = runtimeAnimatorController.Shared();
  if (rt_.built && wanted == rt_.controller) return wanted != nullptr;
  rt_ = Runtime();
  rt_.built = true;
  rt_.controller = wanted;
  if (!wanted) return false;
  const AnimatorController& controller = *wanted;
  for (const AnimatorParameter& parameter : controller.parameters) {
    ParameterValue value;
    value.f = parameter.defaultFloat;
    value.i = parameter.defaultInt;
    value.b = parameter.defaultBool;
    rt_.parameters.push_back(value);
  }
  Transform& root = GetTransform();
  rt_.rig.Reset(&root);
  for (const AnimatorLayerDef& def : controller.layers) {
    LayerRun run;
    run.weight = def.defaultWeight;
    if (!def.states.empty()) run.current = NewPlayback(def.entryState, 0.0);
    for (const std::string& path : def.mask) {
      if (Transform* bone = Rig::FindBone(root, path)) {
        run.maskBones.push_back({Ref<Transform>(bone), true});
      } else {
        Report("layer \"" + def.name + "\" masks the missing bone \"" + path + "\"");
      }
    }
    rt_.layers.push_back(std::move(run));
    // States without behaviours get an empty list too, so that layer and state indices lead
    // straight to the right instances.
    auto& perState = rt_.behaviours.emplace_back();
    for (const AnimatorStateDef& state : def.states) {
      auto& instances = perState.emplace_back();
      for (const auto& prototype : state.behaviours) {
        const BehaviourType* type = FindBehaviourType(prototype->TypeName());
        if (!type) continue;  // only controllers made in code can hold an unregistered type
        // Calls go to instances made by Copy, not to the controller's prototypes, which other
        // animators may share.
        instances.push_back(type->Copy(*prototype));
        rt_.hasBehaviours = true;
      }
    }
  }
  return true;
}

void Animator::Rebind() {
  // More than the bone lookups start over: parameters return to their defaults and layers to their
  // entry states.
  rt_ = Runtime();
  Bound();
}

const AnimatorController* Animator::Controller() const {
  if (Bound()) return rt_.controller.get();
  Report("has no controller; calls to it are ignored");
  return nullptr;
}

// Does not bind by itself; callers have gone through Bound or Layer first. An index out of range
// gives null.
const AnimatorStateDef* Animator::StateDef(int layer, int state) const {
  const AnimatorController* controller = rt_.controller.get();
  if (!controller || layer < 0 || static_cast<size_t>(layer) >= controller->layers.size()) return nullptr;
  const auto& states = controller->layers[static_cast<size_t>(layer)].states;
  if (state < 0 || static_cast<size_t>(state) >= states.size()) return nullptr;
  return &states[static_cast<size_t>(state)];
}

// Binding comes first, so the pointer leads into the present controller's layers and goes stale
// once another is bound. A bad index is silent here; the caller decides whether to report it.
Animator::LayerRun* Animator::Layer(int layer) const {
  if (!Bound() || layer < 0 || static_cast<size_t>(layer) >= rt_.layers.size()) return nullptr;
  return &rt_.layers[static_cast<size_t>(layer)];
}

Animator::Playback Animator::NewPlayback(int state, double normalizedTime) const {
  Playback playback;
  playback.state = state;
  // Equal times mean that a new playback has not passed anything yet.
  playback.normalized = playback.previous = normalizedTime;
  // The serial tells two runs of one state apart. Restarting a state therefore gives its
  // behaviours an Exit and an Enter, while moving `next` into `current` keeps the serial and gives
  // neither.
  playback.serial = ++rt_.serial;
  return playback;
}

void Animator::Report(const std::string& what) const {
  // Matched on the whole text and kept across rebinds, so a mistake repeated each frame logs one
  // line.
  if (std::find(reported_.begin(), reported_.end(), what) != reported_.end()) return;
  reported_.push_back(what);
  Log("Animator on ", Object().Path(), " ", what);
}

// ---- parameters -------------------------------------------------------------------------

int Animator::Parameter(std::string_view name, std::initializer_list<AnimatorParameterType> types) const {
  // The shared gate of the setters and getters. A result of 0 or more is valid in both
  // controller->parameters and rt_.parameters, which are filled in the same order; -1 stands for
  // no controller, an unknown name or a type not accepted.
  const AnimatorController* controller = Controller();
  if (!controller) return -1;
  const int index = controller->FindParameter(name);
  if (index < 0) {
    Report("has no parameter \"" + std::string(name) + "\"; ignored");
    return -1;
  }
  const AnimatorParameterType type = controller->parameters[static_cast<size_t>(index)].type;
  if (std::find(types.begin(), types.end(), type) == types.end()) {
    Report("used parameter \"" + std::string(name) + "\" as another type than its " +
           ValueCodec<AnimatorParameterType>::Write(type).get<std::string>() + "; ignored");
    return -1;
  }
  return index;
}

void Animator::SetBool(std::string_view name, bool value) {
  const int i = Parameter(name, {AnimatorParameterType::Bool});
  if (i >= 0) rt_.parameters[static_cast<size_t>(i)].b = value;
}

void Animator::SetFloat(std::string_view name, float value) {
  const int i = Parameter(name, {AnimatorParameterType::Float});
  if (i < 0) return;
  // Blend weights and state speeds are computed from this value, so NaN or infinity would spread
  // into play times. The old value stays.
  if (!std::isfinite(value)) {
    Report("was given a non-finite value for \"" + std::string(name) + "\"; ignored");
    return;
  }
  rt_.parameters[static_cast<size_t>(i)].f = value;
}

void Animator::SetInteger(std::string_view name, int value) {
  const int i = Parameter(name, {AnimatorParameterType::Int});
  if (i >= 0) rt_.parameters[static_cast<size_t>(i)].i = value;
}

void Animator::SetTrigger(std::string_view name) {
  const int i = Parameter(name, {AnimatorParameterType::Trigger});
  // Stays set until a transition that tests it fires, ResetTrigger clears it or the run-time data
  // is rebuilt. Setting it twice before then counts once.
  if (i >= 0) rt_.parameters[static_cast<size_t>(i)].b = true;
}

void Animator::ResetTrigger(std::string_view name) {
  const int i = Parameter(name, {AnimatorParameterType::Trigger});
  if (i >= 0) rt_.parameters[static_cast<size_t>(i)].b = false;
}

bool Animator::GetBool(std::string_view name) const {
  // Triggers can be read here, although SetBool refuses them.
  const int i = Parameter(name, {AnimatorParameterType::Bool, AnimatorParameterType::Trigger});
  return i >= 0 && rt_.parameters[static_cast<size_t>(i)].b;
}

float Animator::GetFloat(std::string_view name) const {
  const int i = Parameter(name, {AnimatorParameterType::Float});
  return i >= 0 ? rt_.parameters[static_cast<size_t>(i)].f : 0.f;
}

int Animator::GetInteger(std::string_view name) const {
  const int i = Parameter(name, {AnimatorParameterType::Int});
  return i >= 0 ? rt_.parameters[static_cast<size_t>(i)].i : 0;
}

// ---- playing states ---------------------------------------------------------------------

bool Animator::Resolve(std::string_view stateName, int& layer, int& state) const {
  // `layer` goes in and out: -1 searches the layers from the first up and is replaced by the one
  // where the state was found, while any other value is searched alone.
  const AnimatorController* controller = Controller();
  if (!controller) return false;
  if (layer >= static_cast<int>(controller->layers.size()) || layer < -1) {
    Report("has no layer " + std::to_string(layer) + "; ignored");
    return false;
  }
  const int first = layer < 0 ? 0 : layer;
  const int last = layer < 0 ? static_cast<int>(controller->layers.size()) - 1 : layer;
  for (int candidate = first; candidate <= last; ++candidate) {
    state = controller->FindState(candidate, stateName);
    if (state >= 0) {
      layer = candidate;
      return true;
    }
  }
  Report("has no state \"" + std::string(stateName) + "\"" + (layer < 0 ? "" : " on layer " + std::to_string(layer)) +
         "; ignored");
  return false;
}

bool Animator::HasState(int layer, std::string_view stateName) const {
  // A missing state is a plain answer here, not a log line.
  return Controller() && Controller()->FindState(layer, stateName) >= 0;
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
  int state = -1;
  if (!Resolve(stateName, layer, state)) return;
  // Resolve has bound the controller and checked the layer, so the pointer is not null.
  LayerRun& run = *Layer(layer);
  // Without a start time, a state already playing is left alone, one being faded in takes over at
  // once from where it is, and anything else starts at 0. A given time restarts the state in each
  // of these cases.
  if (Continues(normalizedTime)) {
    if (!run.transitioning && run.current.state == state) return;
    if (run.transitioning && run.next.state == state) {
      run.current = run.next;
      run.transitioning = false;
      return;
    }
    normalizedTime = 0.f;
  }
  run.current = NewPlayback(state, normalizedTime);
  run.transitioning = false;
}

void Animator::CrossFade(std::string_view stateName, float duration, int layer, float normalizedTime) {
  // The negation sends NaN to Play as well, and keeps run.duration above 0, which PoseModel
  // divides by.
  if (!(duration > 0.f)) {
    Play(stateName, layer, normalizedTime);
    return;
  }
  int state = -1;
  if (!Resolve(stateName, layer, state)) return;
  LayerRun& run = *Layer(layer);
  const bool continues = Continues(normalizedTime);
  if (continues && (run.transitioning ? run.next.state : run.current.state) == state) return;
  if (run.transitioning) {
    // Interrupted: the side that weighs more becomes the source.
    if (run.elapsed >= 0.5f * run.duration) run.current = run.next;
    // In a 0.4 s fade interrupted at 0.3 s the incoming state weighs 0.75, so it is now the source
    // and the outgoing one is dropped at once.
    run.transitioning = false;
    // The side that was kept may be the very state asked for; then it just plays on.
    if (continues && run.current.state == state) return;
  }
  run.next = NewPlayback(state, continues ? 0.0 : normalizedTime);
  run.transitioning = true;
  run.elapsed = 0.f;
  run.duration = duration;
}

// ---- reporting --------------------------------------------------------------------------

void Animator::Blend(const AnimatorStateDef& state, std::vector<float>& weights) const {
  // Gives one weight per motion, in motion order, adding up to 1. The buffer is the caller's and
  // is overwritten.
  const size_t count = state.motions.size();
  weights.assign(count, 0.f);
  if (count == 0) return;
  if (count == 1 || state.blendParameterX < 0) {
    weights[0] = 1.f;
    return;
  }
  const float x = rt_.parameters[static_cast<size_t>(state.blendParameterX)].f;
  if (state.blendParameterY < 0) {
    if (x <= state.motions.front().threshold) {
      weights.front() = 1.f;
    } else if (x >= state.motions.back().threshold) {
      weights.back() = 1.f;
    } else {
      // Relies on thresholds in rising order; the checks above put x below the last one, so the
      // scan stops in range. With thresholds 0, 1 and 3 and x = 2, i ends at 1 and t is 0.5, so
      // the second and third motions get half each.
      size_t i = 0;
      while (x > state.motions[i + 1].threshold) ++i;
      const float t = (x - state.motions[i].threshold) / (state.motions[i + 1].threshold - state.motions[i].threshold);
      weights[i] = 1.f - t;
      weights[i + 1] = t;
    }
    return;
  }
  // 2D: inverse squared distance to each motion's position; on a position, that motion alone.
  const Vec2 point(x, rt_.parameters[static_cast<size_t>(state.blendParameterY)].f);
  // Motions at distances 1 and 2 get 1 and 0.25, which the total of 1.25 turns into 0.8 and 0.2.
  float total = 0.f;
  for (size_t i = 0; i < count; ++i) {
    const Vec2 offset = point - state.motions[i].position;
    const float distance2 = glm::dot(offset, offset);
    // Avoids dividing by nearly zero, and wipes the shares already written for earlier motions.
    if (distance2 < 1e-8f) {
      weights.assign(count, 0.f);
      weights[i] = 1.f;
      return;
    }
    weights[i] = 1.f / distance2;
    total += weights[i];
  }
  for (float& weight : weights) weight /= total;
}

double Animator::PassLength(const AnimatorStateDef& state) const {
  if (state.motions.empty()) return kEmptyStatePass;
  std::vector<float>& weights = passWeights_;
  Blend(state, weights);
  double length = 0.0;
  for (size_t i = 0; i < weights.size(); ++i) length += weights[i] * state.motions[i].clip->length;
  return length > 0.0 ? length : kEmptyStatePass;
}

float Animator::SpeedOf(const AnimatorStateDef& state) const {
  const float multiplier =
      state.speedParameter >= 0 ? rt_.parameters[static_cast<size_t>(state.speedParameter)].f : 1.f;
  // Can be 0 or negative, which holds the state still or plays it backwards.
  return state.speed * multiplier;
}

AnimatorStateInfo Animator::Info(int layer, const Playback& playback) const {
  AnimatorStateInfo info;
  FillInfo(layer, playback, info);
  return info;
}

void Animator::FillInfo(int layer, const Playback& playback, AnimatorStateInfo& info) const {
  const AnimatorStateDef* state = StateDef(layer, playback.state);
  if (!state) {
    info = AnimatorStateInfo();
    return;
  }
  info.name = state->name;
  info.fullPath = state->fullPath;
  info.shortNameHash = state->nameHash;
  info.fullPathHash = state->fullPathHash;
  info.normalizedTime = static_cast<float>(playback.normalized);
  info.speed = state->speed;
  info.speedMultiplier =
      state->speedParameter >= 0 ? rt_.parameters[static_cast<size_t>(state->speedParameter)].f : 1.f;
  // The reported length is the time one pass takes at the state's speed: 2 s at a rate of -2 gives
  // 1 s, and a rate of 0 gives the plain length. The animator's own speed is left out.
  const float rate = std::abs(SpeedOf(*state));
  info.length = static_cast<float>(PassLength(*state) / (rate > 0.f ? rate : 1.f));
  info.loop = state->loop;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
  const LayerRun* run = Layer(layer);
  return run ? Info(layer, run->current) : AnimatorStateInfo();
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
  const LayerRun* run = Layer(layer);
  return run && run->transitioning ? Info(layer, run->next) : AnimatorStateInfo();
}

bool Animator::IsInTransition(int layer) const {
  const LayerRun* run = Layer(layer);
  return run && run->transitioning;
}

std::vector<AnimatorClipInfo> Animator::GetCurrentAnimatorClipInfo(int layer) const {
  std::vector<AnimatorClipInfo> clips;
  const LayerRun* run = Layer(layer);
  if (!run) return clips;
  // During a transition this describes the state being entered, while GetCurrentAnimatorStateInfo
  // still describes the one being left.
  const AnimatorStateDef* state = StateDef(layer, run->transitioning ? run->next.state : run->current.state);
  if (!state) return clips;
  std::vector<float> weights;
  Blend(*state, weights);
  for (size_t i = 0; i < state->motions.size(); ++i) clips.push_back({state->motions[i].clip, weights[i]});
  return clips;
}

float Animator::CurrentClipLength(int layer) const {
  const auto clips = GetCurrentAnimatorClipInfo(layer);
  // The first motion's clip stands for the state, whatever its blend weight, and no speed is
  // applied.
  return clips.empty() ? 0.f : clips.front().clip->length;
}

int Animator::layerCount() const { return Bound() ? static_cast<int>(rt_.layers.size()) : 0; }

std::string Animator::GetLayerName(int layer) const {
  return Layer(layer) ? rt_.controller->layers[static_cast<size_t>(layer)].name : std::string();
}

int Animator::GetLayerIndex(std::string_view name) const { return Controller() ? Controller()->FindLayer(name) : -1; }

float Animator::GetLayerWeight(int layer) const {
  const LayerRun* run = Layer(layer);
  if (!run) return 0.f;
  return layer == 0 ? 1.f : run->weight;
}

void Animator::SetLayerWeight(int layer, float weight) {
  LayerRun* run = Layer(layer);
  if (!run) {
    Report("has no layer " + std::to_string(layer) + "; ignored");
    return;
  }
  // The base layer's weight is fixed at 1, so setting it does nothing; a non-finite weight is
  // dropped the same way, without a log line.
  if (layer > 0 && std::isfinite(weight)) run->weight = std::clamp(weight, 0.f, 1.f);
}

// ---- the frame ------------------------------------------------------------------------------

void Animator::Awake() { Bound(); }

// From here on the system holds a plain pointer to this animator, until OnDisable takes it back.
void Animator::OnEnable() { AnimationSystem::Join(GetWorld(), *this); }

void Animator::OnDisable() { AnimationSystem::Leave(GetWorld(), *this); }

void Animator::AdvancePlayback(Playback& playback, const AnimatorLayerDef& def, double step) const {
  const AnimatorStateDef& state = def.states[static_cast<size_t>(playback.state)];
  playback.previous = playback.normalized;
  // A step of 0.1 s at speed 2 in a pass of 0.5 s adds 0.4. Both values are worked out anew each
  // step, so a changed blend alters the pace but not the place reached.
  playback.normalized += step * SpeedOf(state) / PassLength(state);
}

// The exit time and all conditions must hold together; a transition with neither is allowed at
// once.
bool Animator::Allowed(const AnimatorTransition& transition, const Playback& from,
                       const AnimatorStateDef& state) const {
  if (transition.hasExitTime && !ExitTimeReached(from.previous, from.normalized, transition.exitTime, state.loop)) {
    return false;
  }
  for (const AnimatorCondition& condition : transition.conditions) {
    const ParameterValue& value = rt_.parameters[static_cast<size_t>(condition.parameter)];
    const bool isInt =
        rt_.controller->parameters[static_cast<size_t>(condition.parameter)].type == AnimatorParameterType::Int;
    const float number = isInt ? static_cast<float>(value.i) : value.f;
    bool holds = false;
    switch (condition.mode) {
      case ConditionMode::If: holds = value.b; break;
      case ConditionMode::IfNot: holds = !value.b; break;
      case ConditionMode::Greater: holds = number > condition.threshold; break;
      case ConditionMode::Less: holds = number < condition.threshold; break;
      // The equality modes read the int value and cut the threshold to a whole number, so 2.9
      // compares as 2.
      case ConditionMode::Equals: holds = value.i == static_cast<int>(condition.threshold); break;
      case ConditionMode::NotEqual: holds = value.i != static_cast<int>(condition.threshold); break;
    }
    if (!holds) return false;
  }
  return true;
}

void Animator::Fire(size_t layer, const AnimatorTransition& transition) {
  // Uses up the triggers this transition tests; others stay set for a later one.
  for (const AnimatorCondition& condition : transition.conditions) {
    if (rt_.controller->parameters[static_cast<size_t>(condition.parameter)].type == AnimatorParameterType::Trigger) {
      rt_.parameters[static_cast<size_t>(condition.parameter)].b = false;
    }
  }
  const AnimatorLayerDef& def = rt_.controller->layers[layer];
  const int destination = transition.destination == AnimatorTransition::kExit ? def.entryState : transition.destination;
  LayerRun& run = rt_.layers[layer];
  if (transition.duration <= 0.f) {
    run.current = NewPlayback(destination, transition.offset);
    return;
  }
  run.next = NewPlayback(destination, transition.offset);
  run.transitioning = true;
  run.elapsed = 0.f;
  run.duration = transition.duration;
}

void Animator::AdvanceLayer(size_t layer, double step) {
  LayerRun& run = rt_.layers[layer];
  const AnimatorLayerDef& def = rt_.controller->layers[layer];
  if (run.current.state < 0) return;
  AdvancePlayback(run.current, def, step);
  if (run.transitioning) {
    AdvancePlayback(run.next, def, step);
    // The absolute value lets a fade finish when the animator's speed is negative.
    run.elapsed += static_cast<float>(std::abs(step));
    if (run.elapsed + GameTime::kTolerance >= run.duration) {
      run.current = run.next;
      run.transitioning = false;
    }
    // The return also means that the transitions of a state just faded in are first tried in the
    // next advance.
    return;  // transitions are not interrupted by others
  }
  const AnimatorStateDef& state = def.states[static_cast<size_t>(run.current.state)];
  // Any-state transitions go before the state's own, and the first one allowed wins, so list order
  // is priority.
  for (const AnimatorTransition& transition : def.anyStateTransitions) {
    const int destination =
        transition.destination == AnimatorTransition::kExit ? def.entryState : transition.destination;
    // Without this, a condition that stays true would restart the state again and again.
    if (destination == run.current.state && !transition.canTransitionToSelf) continue;
    if (Allowed(transition, run.current, state)) {
      Fire(layer, transition);
      return;
    }
  }
  for (const AnimatorTransition& transition : state.transitions) {
    if (Allowed(transition, run.current, state)) {
      Fire(layer, transition);
      return;
    }
  }
}

void Animator::AdvanceAnimation(double deltaTime, double unscaledDeltaTime) {
  if (!Bound()) return;
  const std::shared_ptr<AnimatorController> controller = rt_.controller;  // kept while callbacks run
  // A speed of 0 freezes play times, but the pose is still written and behaviours still get their
  // updates.
  const double step = (updateMode == AnimatorUpdateMode::UnscaledTime ? unscaledDeltaTime : deltaTime) * speed;
  for (size_t layer = 0; layer < rt_.layers.size(); ++layer) AdvanceLayer(layer, step);
  // Refilled by AddPlayback while PoseModel runs.
  passedEvents_.clear();
  PoseModel();
  // Behaviours and event handlers may play states or swap the controller:
  // they run last, from copies.
  std::vector<AnimationEvent> events;
  for (const AnimationEvent* event : passedEvents_) events.push_back(*event);
  // Moved out, so a behaviour that makes this animator advance again finds
  // the scratch empty instead of changing the list being walked.
  std::vector<BehaviourCall> calls = std::move(behaviourCalls_);
  const size_t count = rt_.hasBehaviours ? CollectBehaviourCalls(calls) : 0;
  // Stops at `count`, not at the size: the reused list may still hold slots from an earlier frame.
  for (size_t i = 0; i < count; ++i) {
    const BehaviourCall& call = calls[i];
    switch (call.kind) {
      case BehaviourCall::Kind::Enter: call.behaviour->OnStateEnter(*this, call.info, call.layer); break;
      case BehaviourCall::Kind::Update: call.behaviour->OnStateUpdate(*this, call.info, call.layer); break;
      case BehaviourCall::Kind::Exit: call.behaviour->OnStateExit(*this, call.info, call.layer); break;
    }
  }
  // Hands the buffer back for the next frame, unless a nested advance left one at least as large.
  if (behaviourCalls_.capacity() < calls.capacity()) behaviourCalls_ = std::move(calls);
  for (const AnimationEvent& event : events) {
    Object().SendMessage(event.functionName, event.argument, SendOptions::RequireReceiver);
  }
}

// Compares the serials playing now with those in `entered`. A playback that started and ended
// between two advances was never recorded, so it gets no calls.
size_t Animator::CollectBehaviourCalls(std::vector<BehaviourCall>& calls) {
  size_t used = 0;
  for (size_t layer = 0; layer < rt_.layers.size(); ++layer) {
    LayerRun& run = rt_.layers[layer];
    const auto& perState = rt_.behaviours[layer];
    const int index = static_cast<int>(layer);
    auto active = [&](const Entered& entered) {
      return entered.serial == run.current.serial || (run.transitioning && entered.serial == run.next.serial);
    };
    auto tell = [&](BehaviourCall::Kind kind, const Entered& entered) {
      for (const auto& behaviour : perState[static_cast<size_t>(entered.state)]) {
        // Slots are overwritten in place, and the list grows just when they run out.
        if (used == calls.size()) calls.push_back({kind, behaviour, entered.info, index});
        BehaviourCall& call = calls[used++];
        call.kind = kind;
        call.behaviour = behaviour;
        call.info = entered.info;
        call.layer = index;
      }
    };
    // Exits go first, so a switch without a fade reports the old state's Exit before the new one's
    // Enter. Exit carries the info last recorded for that playback.
    for (auto it = run.entered.begin(); it != run.entered.end();) {
      if (active(*it)) {
        ++it;
        continue;
      }
      tell(BehaviourCall::Kind::Exit, *it);
      it = run.entered.erase(it);
    }
    // In a fade both sides are told: the source keeps getting Update until the fade ends. A
    // playback gets Enter when first seen here and Update from the next advance on.
    for (const Playback* playback : {&run.current, run.transitioning ? &run.next : nullptr}) {
      if (!playback || playback->state < 0) continue;
      auto known = std::find_if(run.entered.begin(), run.entered.end(),
                                [&](const Entered& e) { return e.serial == playback->serial; });
      if (known == run.entered.end()) {
        run.entered.push_back({playback->state, playback->serial, Info(index, *playback)});
        tell(BehaviourCall::Kind::Enter, run.entered.back());
      } else {
        FillInfo(index, *playback, known->info);
        tell(BehaviourCall::Kind::Update, *known);
      }
    }
  }
  return used;
}

void Animator::PoseModel() {
  rootPosition_ = Vec3(0.f);
  rootRotation_ = Vec4(0.f);
  rootWeight_ = 0.f;
  for (size_t layer = 0; layer < rt_.layers.size(); ++layer) {
    LayerRun& run = rt_.layers[layer];
    const float weight = layer == 0 ? 1.f : run.weight;
    // A layer of weight 0 still advances in AdvanceLayer, but its clips are not sampled and their
    // events do not fire.
    if (run.current.state < 0 || !(weight > 0.f)) continue;
    const Rig::Mask* mask = nullptr;
    if (!rt_.controller->layers[layer].mask.empty()) {
      // A mask fits one slot count, and the rig may have gained slots since it was built.
      if (run.mask.size() != rt_.rig.SlotCount()) rt_.rig.BuildMask(run.maskBones, run.mask);
      mask = &run.mask;
    }
    rt_.rig.BeginLayer();
    if (run.transitioning) {
      // At 0.1 s of a 0.4 s fade on a layer of weight 0.5, progress is 0.25 and the two sides get
      // 0.375 and 0.125.
      const float progress = std::clamp(run.elapsed / run.duration, 0.f, 1.f);
      AddPlayback(layer, run.current, weight * (1.f - progress), mask);
      AddPlayback(layer, run.next, weight * progress, mask);
    } else {
      AddPlayback(layer, run.current, weight, mask);
    }
    rt_.rig.EndLayer();
  }
  rt_.rig.WritePose();
  ApplyRootMotion();
}

void Animator::AddPlayback(size_t layer, const Playback& playback, float weight, const Rig::Mask* mask) {
  const AnimatorStateDef& state = rt_.controller->layers[layer].states[static_cast<size_t>(playback.state)];
  if (state.motions.empty() || !(weight > 0.f)) return;
  Blend(state, blendWeights_);
  // A state that does not loop holds its last pose instead of wrapping.
  const WrapMode wrap = state.loop ? WrapMode::Loop : WrapMode::ClampForever;
  for (size_t i = 0; i < state.motions.size(); ++i) {
    const float share = weight * blendWeights_[i];
    if (!(share > 0.f)) continue;
    const auto& clip = state.motions[i].clip.Shared();
    // A mask built before this clip bound new bones must grow with them.
    const Rig::ClipBinding& binding = rt_.rig.Bind(clip);
    // `mask` points at this same layer's mask, so rebuilding it in place also updates what
    // AddSample receives.
    if (mask && mask->size() != rt_.rig.SlotCount()) {
      rt_.rig.BuildMask(rt_.layers[layer].maskBones, rt_.layers[layer].mask);
    }
    // Scaling by each clip's own length keeps blended clips at the same phase. At 1.25 passes, a 2
    // s clip is at 2.5 s, which loops to 0.5 s.
    const double before = playback.previous * clip->length;
    const double now = playback.normalized * clip->length;
    rt_.rig.AddSample(binding, clip->LocalTime(now, wrap), share, mask, applyRootMotion);
    // The base layer alone moves the model; higher layers add to the pose but not to root motion.
    if (applyRootMotion && layer == 0 && rt_.rig.RootSlot() >= 0) {
      Vec3 move;
      Quat turn;
      RootDelta(rt_.rig, binding, before, now, state.loop, move, turn);
      rootPosition_ += move * share;
      Vec4 q = AsVec4(turn);
      // q and -q are the same rotation. Bringing each turn to the identity's side stops two
      // similar turns from cancelling in the sum.
      if (glm::dot(q, Vec4(0.f, 0.f, 0.f, 1.f)) < 0.f) q = -q;
      rootRotation_ += q * share;
      rootWeight_ += share;
    }
    // Reached when the share is above 0, so a motion blended out entirely fires no events.
    clip->EventsBetween(before, now, state.loop, passedEvents_);
  }
}

void Animator::ApplyRootMotion() {
  // Cleared before the early return, so that no motion of an earlier frame lingers when root
  // motion is off.
  deltaPosition_ = Vec3(0.f);
  deltaRotation_ = IdentityQuat();
  if (!applyRootMotion || !(rootWeight_ > 0.f)) return;
  Transform& self = GetTransform();
  // Dividing by the weight gathered keeps full speed when part of a fade has no clip: a move of
  // 0.2 at share 0.3 sums to 0.06 and comes back as 0.2. The Vec4 holds x, y, z, w, while the Quat
  // constructor takes w first.
  const Vec4 q = rootRotation_ / rootWeight_;
  deltaRotation_ = SanitizeRotation(Quat(q.w, q.x, q.y, q.z));
  // The average is in the model's own frame, so its present rotation turns it into world space.
  deltaPosition_ = self.Rotation() * (rootPosition_ / rootWeight_);
  // A true result leaves the move to the receiver, so both deltas must be filled in before this
  // call.
  if (Object().SendMessage("OnAnimatorMove")) return;
  self.SetPositionAndRotation(self.Position() + deltaPosition_, self.Rotation() * deltaRotation_);
}

Json Animator::DebugState() const {
  if (!Bound()) return {{"controller", nullptr}};
  const AnimatorController& controller = *rt_.controller;
  Json parameters = Json::object();
  for (size_t i = 0; i < controller.parameters.size(); ++i) {
    const ParameterValue& value = rt_.parameters[i];
    switch (controller.parameters[i].type) {
      case AnimatorParameterType::Float: parameters[controller.parameters[i].name] = value.f; break;
      case AnimatorParameterType::Int: parameters[controller.parameters[i].name] = value.i; break;
      case AnimatorParameterType::Bool:
      case AnimatorParameterType::Trigger: parameters[controller.parameters[i].name] = value.b; break;
    }
  }
  Json layers = Json::array();
  for (size_t i = 0; i < rt_.layers.size(); ++i) {
    const LayerRun& run = rt_.layers[i];
    const int index = static_cast<int>(i);
    const AnimatorStateInfo info = Info(index, run.current);
    Json layer = {{"name", controller.layers[i].name},
                  {"weight", GetLayerWeight(index)},
                  {"state", info.fullPath},
                  {"normalizedTime", info.normalizedTime},
                  {"length", info.length}};
    // In a transition this clip belongs to the state being entered, while "state" above names the
    // one being left.
    const auto clips = GetCurrentAnimatorClipInfo(index);
    if (!clips.empty()) layer["clip"] = std::string(clips.front().clip.Name());
    if (run.transitioning) {
      layer["transition"] = {{"to", Info(index, run.next).fullPath},
                             {"progress", std::clamp(run.elapsed / run.duration, 0.f, 1.f)}};
    }
    layers.push_back(layer);
  }
  return {{"controller", controller.Name()},    {"speed", speed},
          {"applyRootMotion", applyRootMotion}, {"updateMode", ValueCodec<AnimatorUpdateMode>::Write(updateMode)},
          {"parameters", parameters},           {"layers", layers}};
}

}  // namespace prowl
