#pragma once
// A state-machine animator controller: parameters, layers, states and the
// transitions between them. Shared, read-only data; each Animator keeps its
// own run-time state. Content: content/controllers/<name>.json
//
//   {"parameters": {"run": "bool", "speed": {"type": "float", "default": 1},
//                   "jump": "trigger", "weaponType": {"type": "int", "default": 0}},
//    "layers": [
//      {"name": "Base Layer", "entry": "Idle",          // entry: the first state when omitted
//       "weight": 1, "mask": ["Body/Head"],             // upper layers: weight 0..1, bone subtrees
//       "states": [
//         {"name": "Idle", "clip": "spider-idle"},
//         {"name": "Run", "clip": "spider-walk", "speed": 1.5, "speedParameter": "speed",
//          "loop": true,                                // default: the clip's own flag
//          "behaviours": [{"type": "SoundBehavior", "playOnEnter": true}]},
//         {"name": "Move", "blend": {"parameter": "vertical",
//                                    "motions": [{"clip": "idle", "threshold": 0}, {"clip": "walk", "threshold": 1}]}},
//         {"name": "Strafe", "blend": {"parameters": ["horizontal", "vertical"],
//                                      "motions": [{"clip": "idle", "position": [0, 0]}, ...]}},
//         {"name": "Empty"}],                           // no clip: poses nothing, lasts 1 s a pass
//       "transitions": [
//         {"from": "Idle", "to": "Run", "conditions": [{"parameter": "run", "mode": "If"}], "duration": 0.2},
//         {"from": "Any", "to": "Hurt", "conditions": [{"parameter": "hit", "mode": "If"}]},
//         {"from": "Bite", "to": "Exit", "exitTime": 0.9}]}]}
//
// Condition modes: If / IfNot (bool, trigger), Greater / Less (float, int;
// "threshold"), Equals / NotEqual (int). A transition fires when all its
// conditions hold and, with "exitTime", once the state's normalized time has
// reached it (on looping states below 1: in every pass). "duration" is the
// cross-fade in seconds (default 0.25), "offset" the destination's starting
// normalized time; "Exit" goes to the layer's entry state; transitions from
// "Any" are tried first and never return to the current state unless
// "canTransitionToSelf" is set. A transition needs a condition or an exit time.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimationClip.h"
#include "platform/animation/StateMachineBehaviour.h"
#include "platform/core/Asset.h"

namespace prowl {

class AssetRegistry;

enum class AnimatorParameterType { Float, Int, Bool, Trigger };
PROWL_ENUM(AnimatorParameterType, {"float", 0}, {"int", 1}, {"bool", 2}, {"trigger", 3})

enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };
PROWL_ENUM(ConditionMode, {"If", 0}, {"IfNot", 1}, {"Greater", 2}, {"Less", 3}, {"Equals", 4}, {"NotEqual", 5})

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Float;
  float defaultFloat = 0.f;
  int defaultInt = 0;
  bool defaultBool = false;
};

struct AnimatorCondition {
  int parameter = -1;
  ConditionMode mode = ConditionMode::If;
  float threshold = 0.f;
};

struct AnimatorTransition {
  static constexpr int kExit = -1;
  int destination = kExit;  // state index in the layer, or kExit
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 0.f;              // normalized time of the source
  float duration = 0.25f;            // (s) cross-fade
  float offset = 0.f;                // normalized start time of the destination
  bool canTransitionToSelf = false;  // transitions from Any only
};

// One clip of a state's motion; a blend tree has several.
struct BlendMotion {
  AssetRef<AnimationClip> clip;
  float threshold = 0.f;  // 1D blends
  Vec2 position{0.f};     // 2D blends
};

struct AnimatorStateDef {
  std::string name;
  std::string fullPath;  // "Base Layer.Idle"
  int nameHash = 0, fullPathHash = 0;
  std::vector<BlendMotion> motions;                // none (empty state), one clip, or a blend tree
  int blendParameterX = -1, blendParameterY = -1;  // float parameters of a blend tree (Y for 2D)
  float speed = 1.f;
  int speedParameter = -1;  // float parameter multiplying the speed, or -1
  bool loop = false;
  std::vector<AnimatorTransition> transitions;
  std::vector<std::shared_ptr<StateMachineBehaviour>> behaviours;  // prototypes

  const AnimationClip* FirstClip() const { return motions.empty() ? nullptr : motions.front().clip.Get(); }
};

struct AnimatorLayerDef {
  std::string name;
  float defaultWeight = 0.f;      // the base layer always weighs 1
  std::vector<std::string> mask;  // bone subtrees; empty: every bone
  int entryState = 0;
  std::vector<AnimatorStateDef> states;
  std::vector<AnimatorTransition> anyStateTransitions;
};

class AnimatorController : public Asset {
 public:
  static constexpr const char* kKind = "controller";

  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorLayerDef> layers;

  // Reads a definition; clips are loaded through `registry`. Null with a reason.
  static std::shared_ptr<AnimatorController> FromContent(const Json& definition, AssetRegistry& registry,
                                                         std::string& error);

  int FindParameter(std::string_view name) const;
  int FindLayer(std::string_view name) const;
  // A state by its name or full path ("Base Layer.Idle"); -1 when absent.
  int FindState(int layer, std::string_view name) const;
};

// Hash of a state name or path, as the animator reports it (32-bit FNV-1a).
int StringToHash(std::string_view text);

}  // namespace prowl
