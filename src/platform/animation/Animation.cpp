/*
 * Plays named clips on a hierarchy, mixing the enabled ones by layer and weight. Play, CrossFade
 * and PlayQueued only change the states' flags, weights and times; AdvanceAnimation moves those on
 * each frame, then poses the rig, stops what has ended, starts what is queued and sends clip
 * events, in that order. States are built on first use by EnsureStates, which the public entry
 * points reach before they look a name up. Names identify states, so each is held once.
 */
#include "platform/animation/Animation.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

namespace prowl {

PROWL_REGISTER_COMPONENT(Animation);

void Animation::Register(TypeBuilder<Animation>& t) {
  t.Field("clip", &Animation::clip).Field("clips", &Animation::clips);
  t.Field("playAutomatically", &Animation::playAutomatically);
}

// ---- the set of clips ---------------------------------------------------------------

void Animation::EnsureStates() const {
  // Const queries come through here too, so whichever call is first does the building, even before
  // Awake.
  if (statesBuilt_) return;
  statesBuilt_ = true;
  rig_.Reset(&GetTransform());
  if (clip) AddState(clip, {});
  for (const auto& each : clips) {
    // The default clip went in first and a name already present is skipped, so a clip listed both
    // as clip and in clips gets one state.
    if (each && !Find(each.Name())) AddState(each, {});
  }
}

AnimationState* Animation::Find(std::string_view name) const {
  for (const auto& state : states_) {
    if (state->name() == name) return state.get();
  }
  return nullptr;
}

AnimationState* Animation::AddState(const AssetRef<AnimationClip>& clipRef, std::string_view name) const {
  const std::string stateName(name.empty() ? clipRef.Name() : name);
  // A taken name swaps the clip inside the existing state, so pointers to it stay valid and its
  // layer, speed and time are kept. The binding belonged to the old clip and must be made again.
  if (AnimationState* existing = Find(stateName)) {
    existing->clip_ = clipRef.Shared();
    existing->binding_ = nullptr;
    existing->maskDirty_ = true;
    return existing;
  }
  states_.push_back(std::make_unique<AnimationState>(stateName, clipRef.Shared()));
  return states_.back().get();
}

void Animation::AddClip(const AssetRef<AnimationClip>& clipRef, std::string_view name) {
  EnsureStates();
  if (!clipRef) {
    ReportEmpty();
    return;
  }
  AddState(clipRef, name);
}

void Animation::RemoveClip(std::string_view name) {
  EnsureStates();
  // This destroys the state, so pointers got from State or PlayQueued must not be used afterwards.
  // A queued entry of that name stays and is dropped by StartQueued.
  states_.erase(std::remove_if(states_.begin(), states_.end(), [&](const auto& s) { return s->name() == name; }),
                states_.end());
}

AnimationClip* Animation::GetClip(std::string_view name) const {
  EnsureStates();
  AnimationState* state = Find(name);
  return state ? &state->clip() : nullptr;
}

int Animation::GetClipCount() const {
  EnsureStates();
  return static_cast<int>(states_.size());
}

AnimationState* Animation::State(std::string_view name) {
  EnsureStates();
  AnimationState* state = Find(name);
  if (!state) ReportMissing(name);
  return state;
}

const std::vector<std::unique_ptr<AnimationState>>& Animation::States() const {
  EnsureStates();
  return states_;
}

AnimationState* Animation::Resolve(const AssetRef<AnimationClip>& clipRef) {
  EnsureStates();
  if (!clipRef) {
    ReportEmpty();
    return nullptr;
  }
  // Matching is by name alone: if a state of that name exists, it is used even when it holds
  // another clip.
  AnimationState* state = Find(clipRef.Name());
  return state ? state : AddState(clipRef, {});
}

void Animation::Rebind() {
  EnsureStates();
  // Resetting the rig makes the bindings and masks stale, so every state drops its own; PoseModel
  // rebuilds them when the state is next posed.
  rig_.Reset(&GetTransform());
  for (const auto& state : states_) {
    state->binding_ = nullptr;
    state->maskDirty_ = true;
  }
}

void Animation::ReportMissing(std::string_view name) {
  if (name.empty()) {
    ReportEmpty();
    return;
  }
  // Each missing name is logged once per player, so a call repeated every frame doesn't flood the
  // log.
  if (std::find(reported_.begin(), reported_.end(), name) != reported_.end()) return;
  reported_.emplace_back(name);
  Log("Animation on ", Object().Path(), ": no clip named \"", name, "\"; ignored");
}

void Animation::ReportEmpty() {
  if (reportedEmpty_) return;
  reportedEmpty_ = true;
  Log("Animation on ", Object().Path(), ": asked to play an empty clip reference; nothing played");
}

// ---- playing --------------------------------------------------------------------------

void Animation::StopState(AnimationState& state) const {
  // Speed, layer and wrap mode are left alone, so a later start plays with the same settings.
  state.enabled = false;
  state.weight = 0.f;
  state.time = 0.0;
  state.fading_ = false;
}

void Animation::StartState(AnimationState& state, PlayMode mode) {
  for (const auto& other : states_) {
    if (other.get() != &state && (mode == PlayMode::StopAll || other->layer == state.layer)) StopState(*other);
  }
  // Only a stopped state starts from zero. Playing one that is already running doesn't rewind it,
  // but gives it full weight and cancels its fade, including a pending stop.
  if (!state.enabled) state.time = 0.0;
  state.enabled = true;
  state.weight = 1.f;
  state.fading_ = false;
}

bool Animation::Play(PlayMode mode) {
  EnsureStates();
  if (!clip) {
    ReportEmpty();
    return false;
  }
  return Play(clip.Name(), mode);
}

bool Animation::Play(std::string_view name, PlayMode mode) {
  EnsureStates();
  AnimationState* state = Find(name);
  if (!state) {
    ReportMissing(name);
    return false;
  }
  StartState(*state, mode);
  return true;
}

bool Animation::Play(const AssetRef<AnimationClip>& clipRef, PlayMode mode) {
  AnimationState* state = Resolve(clipRef);
  if (!state) return false;
  StartState(*state, mode);
  return true;
}

void Animation::CrossFade(std::string_view name, float fadeLength, PlayMode mode) {
  EnsureStates();
  AnimationState* state = Find(name);
  if (!state) {
    ReportMissing(name);
    return;
  }
  // Written as a negation so that NaN lands here too, along with zero and negative lengths, which
  // would give an infinite or negative rate below.
  if (!(fadeLength > 0.f)) {
    StartState(*state, mode);
    return;
  }
  // Weight per second: a fade of 0.5 s gives 2, so a state at weight 0.4 is gone after 0.2 s,
  // while one rising from 0 needs the full 0.5 s.
  const float rate = 1.f / fadeLength;
  for (const auto& other : states_) {
    if (other.get() == state || !other->enabled) continue;
    if (mode == PlayMode::StopAll || other->layer == state->layer) {
      other->fading_ = true;
      other->fadeTarget_ = 0.f;
      other->fadeRate_ = rate;
      other->stopAfterFade_ = true;
    }
  }
  // A state still running, perhaps fading out, keeps its time and weight and turns back up from
  // there without a jump.
  if (!state->enabled) {
    state->time = 0.0;
    state->weight = 0.f;
  }
  state->enabled = true;
  state->fading_ = true;
  state->fadeTarget_ = 1.f;
  state->fadeRate_ = rate;
  state->stopAfterFade_ = false;
}

void Animation::CrossFade(const AssetRef<AnimationClip>& clipRef, float fadeLength, PlayMode mode) {
  if (AnimationState* state = Resolve(clipRef)) CrossFade(state->name(), fadeLength, mode);
}

AnimationState* Animation::PlayQueued(std::string_view name, QueueMode mode) {
  EnsureStates();
  AnimationState* state = Find(name);
  if (!state) {
    ReportMissing(name);
    return nullptr;
  }
  if (mode == QueueMode::PlayNow) {
    StartState(*state, PlayMode::StopSameLayer);
    return state;
  }
  queue_.emplace_back(name);
  // Tried at once, so on an idle layer with nothing queued ahead the clip starts now rather than
  // after the next frame. The returned state may still be waiting.
  StartQueued();
  return state;
}

bool Animation::LayerBusy(int layer) const {
  return std::any_of(states_.begin(), states_.end(), [&](const auto& s) { return s->enabled && s->layer == layer; });
}

void Animation::StartQueued() {
  while (!queue_.empty()) {
    AnimationState* state = Find(queue_.front());
    // The head waits for its layer and holds back everything behind it, even entries for idle
    // layers. A started entry makes its layer busy, so two clips of one layer play in turn; names
    // that no longer exist are dropped.
    if (state && LayerBusy(state->layer)) return;
    if (state) StartState(*state, PlayMode::StopSameLayer);
    queue_.erase(queue_.begin());
  }
}

void Animation::Stop() {
  EnsureStates();
  for (const auto& state : states_) StopState(*state);
  queue_.clear();
}

void Animation::Stop(std::string_view name) {
  EnsureStates();
  // Unlike Play, an unknown name isn't logged, and the queue is left as it is.
  if (AnimationState* state = Find(name)) StopState(*state);
}

void Animation::Rewind(std::string_view name) {
  EnsureStates();
  if (AnimationState* state = Find(name)) state->time = 0.0;
}

bool Animation::IsPlaying(std::string_view name) const {
  EnsureStates();
  const AnimationState* state = Find(name);
  return state && state->enabled;
}

bool Animation::isPlaying() const {
  EnsureStates();
  return std::any_of(states_.begin(), states_.end(), [](const auto& s) { return s->enabled; });
}

// ---- lifecycle and the frame -------------------------------------------------------------

void Animation::Awake() { EnsureStates(); }

void Animation::OnEnable() {
  AnimationSystem::Join(GetWorld(), *this);
  // A default clip that is still enabled from before is not started again, so its time and weight
  // carry on.
  if (playAutomatically && clip && !IsPlaying(clip.Name())) Play(clip.Name());
}

void Animation::OnDisable() { AnimationSystem::Leave(GetWorld(), *this); }

void Animation::AdvanceAnimation(double deltaTime, double) {
  EnsureStates();
  std::vector<AnimationState*> ended;
  std::vector<const AnimationEvent*> passed;
  for (const auto& owned : states_) {
    AnimationState& state = *owned;
    if (!state.enabled) continue;
    const double before = state.time;
    state.time += deltaTime * state.speed;
    const WrapMode wrap = state.clip().Resolve(state.wrapMode);
    const double length = state.length();
    // Covers both ends, since a negative speed runs down to 0. The last test keeps a state that
    // didn't move, such as one at time 0 with a zero step, from ending. With length 1, going from
    // 0.98 by 0.05 gives 1.03, which is cut to 1 and ends.
    if (wrap == WrapMode::Once && (state.time >= length || state.time <= 0.0) && state.time != before) {
      state.time = std::clamp(state.time, 0.0, length);
      ended.push_back(&state);
    }
    if (state.fading_) {
      const float step = state.fadeRate_ * static_cast<float>(deltaTime);
      // The min and max land exactly on the target, which is what makes the equality test below
      // reliable: at rate 2 and a 0.1 s frame, 0.9 would become 1.1 and stops at 1.
      state.weight = state.weight < state.fadeTarget_ ? std::min(state.fadeTarget_, state.weight + step)
                                                      : std::max(state.fadeTarget_, state.weight - step);
      if (state.weight == state.fadeTarget_) {
        state.fading_ = false;
        if (state.stopAfterFade_) ended.push_back(&state);
      }
    }
    // Events come only from states that have weight and run forwards; a Once clip's time is
    // already cut to its length here, so the span ends there.
    if (state.weight > 0.f && state.speed > 0.f) {
      state.clip().EventsBetween(before, state.time, wrap == WrapMode::Loop, passed);
    }
  }
  // Handlers may change this player (play, add or remove clips): they run last, on copies.
  std::vector<AnimationEvent> events;
  for (const AnimationEvent* event : passed) events.push_back(*event);
  // Posed before the stops, so a finished clip still shows its last frame. The stops then free the
  // layers for StartQueued, and must come before the handlers, which could remove a state that
  // ended points to.
  PoseModel();
  for (AnimationState* state : ended) StopState(*state);
  StartQueued();
  for (const AnimationEvent& event : events) {
    Object().SendMessage(event.functionName, event.argument, SendOptions::RequireReceiver);
  }
}

void Animation::PoseModel() {
  posing_.clear();
  for (const auto& state : states_) {
    if (state->enabled && state->weight > 0.f) posing_.push_back(state.get());
  }
  // By layer, equal ones in order: an insertion sort over a few states, with
  // no temporary buffer as std::stable_sort takes every frame.
  for (size_t i = 1; i < posing_.size(); ++i) {
    // Strictly less, so equal layers never swap: layers 1, 0, 1 become 0, 1, 1 with the two 1s in
    // their former order.
    for (size_t j = i; j > 0 && posing_[j]->layer < posing_[j - 1]->layer; --j) std::swap(posing_[j], posing_[j - 1]);
  }
  // The inner loop moves i past a whole run of one layer, so each layer gets a single BeginLayer
  // and EndLayer pair, lowest first.
  for (size_t i = 0; i < posing_.size();) {
    const int layer = posing_[i]->layer;
    rig_.BeginLayer();
    for (; i < posing_.size() && posing_[i]->layer == layer; ++i) {
      AnimationState& state = *posing_[i];
      if (!state.binding_) state.binding_ = &rig_.Bind(state.SharedClip());
      const Rig::Mask* mask = nullptr;
      if (!state.mixing_.empty()) {
        // Rebuilt when the clip or rig has changed, or when the mask's size no longer matches the
        // rig's slots. The binding above comes first, so the count is read after Bind.
        if (state.maskDirty_ || state.mask_.size() != rig_.SlotCount()) {
          rig_.BuildMask(state.mixing_, state.mask_);
          state.maskDirty_ = false;
        }
        mask = &state.mask_;
      }
      rig_.AddSample(*state.binding_, state.clip().LocalTime(state.time, state.wrapMode), state.weight, mask, false);
    }
    rig_.EndLayer();
  }
  rig_.WritePose();
}

Json Animation::DebugState() const {
  EnsureStates();
  Json states = Json::array();
  for (const auto& state : states_) {
    Json entry = {{"name", state->name()},
                  {"layer", state->layer},
                  {"enabled", state->enabled},
                  {"weight", state->weight},
                  {"speed", state->speed},
                  {"time", state->time},
                  {"normalizedTime", state->normalizedTime()},
                  {"length", state->length()},
                  {"wrapMode", ValueCodec<WrapMode>::Write(state->wrapMode)}};
    if (!state->mixing_.empty()) {
      Json mixing = Json::array();
      for (const BoneFilter& filter : state->mixing_) {
        // Filters whose bone no longer exists are left out, so the list can be shorter than the
        // filters in use.
        if (const Transform* bone = filter.bone.Get()) mixing.push_back(bone->Object().Path());
      }
      entry["mixingTransforms"] = mixing;
    }
    states.push_back(entry);
  }
  Json playing = Json::array();
  for (const auto& state : states_) {
    if (state->enabled) playing.push_back(state->name());
  }
  return {{"playing", playing}, {"queued", queue_}, {"states", states}};
}

}  // namespace prowl
