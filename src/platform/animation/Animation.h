#pragma once
// The legacy clip player: a set of clips on a model, each with its own play
// state (AnimationState: layer, speed, weight, time, wrap, mixing transforms).
//
// Play starts a clip at once and stops the others of its layer (or all);
// CrossFade fades it in over a time while those others fade out and stop;
// PlayQueued starts a clip once nothing else plays on its layer. Playing or
// cross-fading a clip that already plays continues it from where it is.
// Higher layers cover lower ones on the bones they animate. States advance
// with game time after Update (a game-time scale of 0 freezes them), and a
// non-looping clip stops by itself at its end.
//
// An unknown clip name is a log line (once a name) and is ignored; an empty
// clip reference plays nothing and is a log line once per component.
// Clips can be handed over at run time with AddClip (weapon combos); the
// overloads taking a clip reference add the clip when it is not there yet.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimationState.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/animation/Rig.h"
#include "platform/core/Component.h"

namespace prowl {

enum class PlayMode { StopSameLayer, StopAll };
enum class QueueMode { CompleteOthers, PlayNow };

class Animation : public Component, public Animated {
  PROWL_COMPONENT(Animation, Component)

 public:
  static constexpr float kDefaultFade = 0.3f;  // (s)

  AssetRef<AnimationClip> clip;                // the default clip
  std::vector<AssetRef<AnimationClip>> clips;  // every clip the player starts with (the default one is added too)
  bool playAutomatically = true;               // play the default clip when enabled

  // The default clip.
  bool Play(PlayMode mode = PlayMode::StopSameLayer);
  bool Play(std::string_view name, PlayMode mode = PlayMode::StopSameLayer);
  bool Play(const AssetRef<AnimationClip>& clipRef, PlayMode mode = PlayMode::StopSameLayer);
  void CrossFade(std::string_view name, float fadeLength = kDefaultFade, PlayMode mode = PlayMode::StopSameLayer);
  void CrossFade(const AssetRef<AnimationClip>& clipRef, float fadeLength = kDefaultFade,
                 PlayMode mode = PlayMode::StopSameLayer);
  // Queued clips start in the order queued, each once its layer is free; null
  // when the name is unknown.
  AnimationState* PlayQueued(std::string_view name, QueueMode mode = QueueMode::CompleteOthers);
  // Stops every clip (and forgets the queue) / one clip; stopped clips rewind.
  void Stop();
  void Stop(std::string_view name);
  void Rewind(std::string_view name);

  bool IsPlaying(std::string_view name) const;
  bool isPlaying() const;

  // Adds a clip under a name (its own when empty); a state of that name gets the new clip.
  void AddClip(const AssetRef<AnimationClip>& clipRef, std::string_view name = {});
  void RemoveClip(std::string_view name);
  AnimationClip* GetClip(std::string_view name) const;
  int GetClipCount() const;
  // The state of a clip; null (with a log line) when the name is unknown.
  AnimationState* State(std::string_view name);
  AnimationState* operator[](std::string_view name) { return State(name); }
  // The state of a clip, adding the clip when the player lacks it; null
  // (with the empty-reference log line) for an empty reference.
  AnimationState* State(const AssetRef<AnimationClip>& clipRef) { return Resolve(clipRef); }
  const std::vector<std::unique_ptr<AnimationState>>& States() const;

  // Binds the clips to the model's bones again (after the hierarchy changed).
  void Rebind();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void AdvanceAnimation(double deltaTime, double unscaledDeltaTime) override;
  Json DebugState() const override;

  static void Register(TypeBuilder<Animation>& t);

 private:
  void EnsureStates() const;
  AnimationState* Find(std::string_view name) const;
  AnimationState* AddState(const AssetRef<AnimationClip>& clipRef, std::string_view name) const;
  AnimationState* Resolve(const AssetRef<AnimationClip>& clipRef);
  void StartState(AnimationState& state, PlayMode mode);
  void StopState(AnimationState& state) const;
  bool LayerBusy(int layer) const;
  void StartQueued();
  void PoseModel();
  void ReportMissing(std::string_view name);
  void ReportEmpty();

  // Built from the fields on first use; mutable so queries can build them too.
  mutable std::vector<std::unique_ptr<AnimationState>> states_;
  mutable bool statesBuilt_ = false;
  mutable Rig rig_;
  std::vector<std::string> queue_;
  std::vector<AnimationState*> posing_;  // scratch: states that pose this frame
  std::vector<std::string> reported_;
  bool reportedEmpty_ = false;
};

}  // namespace prowl
