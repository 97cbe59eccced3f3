#pragma once
// A sound attached to an animation state (footsteps, bites, roars): played
// through the animated object's sound source when the state is entered, or
// once its play time passes `NormalizedTime` (again each time it has ended,
// on a looping state).

#include <vector>

#include "platform/animation/StateMachineBehaviour.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Handle.h"

namespace prowl {

class AudioSource;

class SoundBehavior : public StateMachineBehaviour {
  PROWL_STATE_BEHAVIOUR(SoundBehavior)
 public:
  std::vector<AssetRef<AudioClip>> sounds;
  bool playOnEnter = true;
  bool playOnTime = false;
  float NormalizedTime = 0.5f;
  float pitch = 1.f;
  float volume = 1.f;
  Ref<AudioSource> _audio;

  void OnStateEnter(Animator& animator, const AnimatorStateInfo& state, int layer) override;
  void OnStateUpdate(Animator& animator, const AnimatorStateInfo& state, int layer) override;
  virtual void PlaySound(Animator& animator);

  static void Register(TypeBuilder<SoundBehavior>& t);
};

}  // namespace prowl
