/*
 * Plays a randomly picked sound through the animated object's audio source. OnStateEnter finds or
 * adds that source and keeps it in _audio, which OnStateUpdate and PlaySound rely on; before the
 * first entry both do nothing.
 */
#include "missions/SoundBehavior.h"

#include "game/OnceLog.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"

namespace prowl {

void SoundBehavior::OnStateEnter(Animator& animator, const AnimatorStateInfo&, int) {
  AudioSource* source = animator.GetComponent<AudioSource>();
  if (!source) {
    source = &animator.Object().AddComponent<AudioSource>();
    // Keeps the added source from starting by itself; PlaySound starts it.
    source->playOnAwake = false;
  }
  _audio = Ref<AudioSource>(*source);
  source->spatialBlend = 1.f;
  if (playOnEnter) PlaySound(animator);
}

void SoundBehavior::OnStateUpdate(Animator& animator, const AnimatorStateInfo& state, int) {
  const AudioSource* source = _audio.Get();
  // Without the IsPlaying test the sound would start over on every frame past the threshold.
  if (playOnTime && state.normalizedTime > NormalizedTime && source && !source->IsPlaying()) PlaySound(animator);
}

void SoundBehavior::PlaySound(Animator& animator) {
  AudioSource* source = _audio.Get();
  if (!source || sounds.empty() || !source->IsActiveAndEnabled()) return;
  // The pick indexes the list directly, so the upper bound must be exclusive: three sounds give 0,
  // 1 or 2.
  const int pick = animator.Rng().Range(0, static_cast<int>(sounds.size()));
  // An empty entry is not replaced by another pick; the source keeps its earlier clip.
  if (!sounds[static_cast<size_t>(pick)]) {
    LogOnce(animator.GetWorld(), animator.Object().Path() + ": SoundBehavior has an empty sound; nothing plays");
    return;
  }
  source->clip = sounds[static_cast<size_t>(pick)];
  source->pitch = pitch;
  source->volume = volume;
  source->Play();
}

void SoundBehavior::Register(TypeBuilder<SoundBehavior>& t) {
  t.Field("sounds", &SoundBehavior::sounds)
      .Field("playOnEnter", &SoundBehavior::playOnEnter)
      .Field("playOnTime", &SoundBehavior::playOnTime)
      .Field("NormalizedTime", &SoundBehavior::NormalizedTime)
      .Field("pitch", &SoundBehavior::pitch)
      .Field("volume", &SoundBehavior::volume)
      .Field("_audio", &SoundBehavior::_audio);
}

PROWL_REGISTER_STATE_BEHAVIOUR(SoundBehavior);

}  // namespace prowl
