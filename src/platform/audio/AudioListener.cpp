/*
 * Holds the process-wide master volume, and joins or leaves the world's list of listeners as the
 * component is enabled or disabled.
 */
#include "platform/audio/AudioListener.h"

#include "platform/audio/AudioSystem.h"
#include "platform/core/World.h"

namespace prowl {

PROWL_REGISTER_COMPONENT(AudioListener);

namespace {
float& MasterVolume() {
  static float volume = 1.0f;
  return volume;
}
}  // namespace

float AudioListener::Volume() { return MasterVolume(); }

void AudioListener::SetVolume(float volume) {
  // NaN mutes; above 1 is full volume.
  MasterVolume() = volume > 0.0f ? (volume < 1.0f ? volume : 1.0f) : 0.0f;
}

void AudioListener::OnEnable() { GetWorld().System<AudioSystem>().AddListener(*this); }

void AudioListener::OnDisable() {
  // Unlike OnEnable, this copes with a world that has no audio system.
  if (auto* system = GetWorld().FindSystem<AudioSystem>()) system->RemoveListener(*this);
}

}  // namespace prowl
