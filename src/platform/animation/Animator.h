#pragma once
// The state-machine animator: runs an AnimatorController on a model.
//
// Parameters (bool, float, int, trigger) are set by game code; every frame,
// after Update, each layer advances its state, fires the first transition
// whose conditions hold (consuming the triggers it tested), tells the state
// behaviours, and the layers' clips pose the model, blended by layer weight
// (the base layer always weighs 1) and, during a cross-fade, by its progress.
// The frame time is the game's (scaled; a scale of 0 freezes the animator)
// unless updateMode is UnscaledTime (interface panels that move while the
// game is paused), times `speed`.
//
// Play and CrossFade take a state's name or full path ("Base Layer.Idle"),
// on a layer or (-1) the first layer that has it. Playing or cross-fading the
// state that already plays continues it, unless a normalized time is given.
// Play takes effect at once: the state info reports the new state right away;
// its behaviours hear of it in the next animation pass. An unknown state or
// parameter name is a log line (once a name) and is ignored.
//
// With applyRootMotion, what the clips of the base layer do to the model
// itself (the track of bone "") moves the object instead, relative to its
// facing: a component with a method "OnAnimatorMove" then takes the motion
// (deltaPosition, deltaRotation) instead of the transform. Without it, such a
// track poses the object like any bone (interface panels sliding).

#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimationSystem.h"
#include "platform/animation/AnimatorController.h"
#include "platform/animation/AnimatorStateInfo.h"
#include "platform/animation/Rig.h"
#include "platform/core/Component.h"

namespace prowl {

enum class AnimatorUpdateMode { Normal, UnscaledTime };
PROWL_ENUM(AnimatorUpdateMode, {"Normal", 0}, {"UnscaledTime", 1})

class Animator : public Component, public Animated {
  PROWL_COMPONENT(Animator, Component)

 public:
  // Play/CrossFade without a normalized time: continue the state if it plays, else start it at 0.
  static constexpr float kContinue = -std::numeric_limits<float>::infinity();
  static constexpr float kDefaultCrossFade = 0.3f;  // (s)

  AssetRef<AnimatorController> runtimeAnimatorController;
  float speed = 1.f;  // multiplies the frame time
  bool applyRootMotion = false;
  AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;

  // ---- parameters ----
  void SetBool(std::string_view name, bool value);
  void SetFloat(std::string_view name, float value);
  void SetInteger(std::string_view name, int value);
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  bool GetBool(std::string_view name) const;  // also reads whether a trigger is set
  float GetFloat(std::string_view name) const;
  int GetInteger(std::string_view name) const;

  // ---- states ----
  void Play(std::string_view stateName, int layer = -1, float normalizedTime = kContinue);
  // Cross-fades over `duration` seconds from what the layer plays.
  void CrossFade(std::string_view stateName, float duration = kDefaultCrossFade, int layer = -1,
                 float normalizedTime = kContinue);
  bool HasState(int layer, std::string_view stateName) const;

  // During a transition "current" is its source and "next" its destination.
  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
  AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
  bool IsInTransition(int layer) const;
  // The clips playing on a layer: those of the current state, or of the
  // destination during a transition. Empty for a state without a clip.
  std::vector<AnimatorClipInfo> GetCurrentAnimatorClipInfo(int layer) const;
  // Length (s) of the first of those clips; 0 when there is none.
  float CurrentClipLength(int layer) const;

  // ---- layers ----
  int layerCount() const;
  std::string GetLayerName(int layer) const;
  int GetLayerIndex(std::string_view name) const;  // -1 when absent
  float GetLayerWeight(int layer) const;
  void SetLayerWeight(int layer, float weight);  // 0..1; the base layer stays at 1

  // Root motion of the last frame (world space), with applyRootMotion.
  Vec3 deltaPosition() const { return deltaPosition_; }
  Quat deltaRotation() const { return deltaRotation_; }

  // Starts over from the controller: parameters at their defaults, layers in
  // their entry states, fresh behaviours, bones bound again. Also happens by
  // itself when runtimeAnimatorController changes.
  void Rebind();

  // This animator's own instance of a state behaviour type (the first), or null.
  template <class T>
  T* GetBehaviour() const;
  // All of them, layer by layer and state by state.
  template <class T>
  std::vector<T*> GetBehaviours() const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void AdvanceAnimation(double deltaTime, double unscaledDeltaTime) override;
  Json DebugState() const override;

  static void Register(TypeBuilder<Animator>& t);

 private:
  struct Playback {
    int state = -1;
    double normalized = 0.0;
    double previous = 0.0;  // normalized time before the last advance
    uint64_t serial = 0;    // new every time a state starts
  };
  struct Entered {
    int state = -1;
    uint64_t serial = 0;
    AnimatorStateInfo info;  // as last reported to its behaviours
  };
  struct LayerRun {
    float weight = 0.f;
    Playback current, next;
    bool transitioning = false;
    float duration = 0.f, elapsed = 0.f;  // (s) of the transition
    std::vector<Entered> entered;         // states whose behaviours heard OnStateEnter
    std::vector<BoneFilter> maskBones;
    Rig::Mask mask;
  };
  struct ParameterValue {
    float f = 0.f;
    int i = 0;
    bool b = false;
  };
  struct BehaviourCall {
    enum class Kind { Enter, Update, Exit } kind;
    std::shared_ptr<StateMachineBehaviour> behaviour;
    AnimatorStateInfo info;
    int layer;
  };
  // Everything built from the controller; queries build it on first use.
  struct Runtime {
    std::shared_ptr<AnimatorController> controller;
    std::vector<ParameterValue> parameters;
    std::vector<LayerRun> layers;
    // [layer][state] -> this animator's behaviour instances
    std::vector<std::vector<std::vector<std::shared_ptr<StateMachineBehaviour>>>> behaviours;
    bool hasBehaviours = false;
    bool built = false;  // for the controller above (which may be none)
    Rig rig;
    uint64_t serial = 0;
  };

  bool Bound() const;
  const AnimatorController* Controller() const;
  const AnimatorStateDef* StateDef(int layer, int state) const;
  int Parameter(std::string_view name, std::initializer_list<AnimatorParameterType> types) const;
  bool Resolve(std::string_view stateName, int& layer, int& state) const;
  LayerRun* Layer(int layer) const;
  Playback NewPlayback(int state, double normalizedTime) const;

  void AdvanceLayer(size_t layer, double step);
  void AdvancePlayback(Playback& playback, const AnimatorLayerDef& def, double step) const;
  bool Allowed(const AnimatorTransition& transition, const Playback& from, const AnimatorStateDef& state) const;
  void Fire(size_t layer, const AnimatorTransition& transition);
  void Blend(const AnimatorStateDef& state, std::vector<float>& weights) const;
  double PassLength(const AnimatorStateDef& state) const;
  float SpeedOf(const AnimatorStateDef& state) const;
  AnimatorStateInfo Info(int layer, const Playback& playback) const;
  // Info written into `info`, reusing its strings' storage.
  void FillInfo(int layer, const Playback& playback, AnimatorStateInfo& info) const;

  void PoseModel();
  void AddPlayback(size_t layer, const Playback& playback, float weight, const Rig::Mask* mask);
  void ApplyRootMotion();
  // Fills the first entries of `calls` (kept from earlier frames, so their
  // storage is reused) and answers how many it filled.
  size_t CollectBehaviourCalls(std::vector<BehaviourCall>& calls);
  void Report(const std::string& what) const;

  mutable Runtime rt_;
  mutable std::vector<std::string> reported_;
  // Scratch of one frame.
  std::vector<float> blendWeights_;
  mutable std::vector<float> passWeights_;  // PassLength's, kept for their storage
  std::vector<const AnimationEvent*> passedEvents_;
  std::vector<BehaviourCall> behaviourCalls_;  // moved out while the calls run
  Vec3 rootPosition_{0.f};
  Vec4 rootRotation_{0.f};
  float rootWeight_ = 0.f;
  Vec3 deltaPosition_{0.f};
  Quat deltaRotation_ = IdentityQuat();
};

template <class T>
T* Animator::GetBehaviour() const {
  const std::vector<T*> all = GetBehaviours<T>();
  return all.empty() ? nullptr : all.front();
}

template <class T>
std::vector<T*> Animator::GetBehaviours() const {
  std::vector<T*> found;
  if (!Bound()) return found;
  for (const auto& layer : rt_.behaviours) {
    for (const auto& state : layer) {
      for (const auto& behaviour : state) {
        if (T* typed = dynamic_cast<T*>(behaviour.get())) found.push_back(typed);
      }
    }
  }
  return found;
}

}  // namespace prowl
