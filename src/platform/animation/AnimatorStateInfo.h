#pragma once
// What an Animator reports about a state and the clips it plays.

#include <string>
#include <string_view>

#include "platform/animation/AnimationClip.h"
#include "platform/core/Asset.h"

namespace prowl {

struct AnimatorStateInfo {
  std::string name;       // "Idle"; empty when the layer plays no state
  std::string fullPath;   // "Base Layer.Idle"
  int shortNameHash = 0;  // StringToHash(name)
  int fullPathHash = 0;   // StringToHash(fullPath)
  // Passes played: 0 at the start, 1 at the end of the first pass, growing
  // past 1 on later passes of a looping state (and while a non-looping state
  // holds its end).
  float normalizedTime = 0.f;
  float length = 0.f;           // (s) one pass at the state's current speed
  float speed = 1.f;            // the state's own speed
  float speedMultiplier = 1.f;  // its speed parameter's value (1 without one)
  bool loop = false;

  // True for the state's name or its full path.
  bool IsName(std::string_view text) const { return !name.empty() && (text == name || text == fullPath); }
};

struct AnimatorClipInfo {
  AssetRef<AnimationClip> clip;
  float weight = 0.f;  // share of the state's motion (1 without a blend)
};

}  // namespace prowl
