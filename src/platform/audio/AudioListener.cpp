/*
 * Keeps the master and group volumes as global values, clamped to 0..1 when set, and adds each
 * listener to its world's AudioSystem while it is enabled; AudioSource multiplies these volumes
 * into its gains, so a change reaches playing sounds at the next sync.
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

// Returned by reference so that the getter and the setter share one stored value per group.
float& GroupVolumeOf(AudioGroup group) {
  static float volumes[2] = {1.0f, 1.0f};
  return volumes[group == AudioGroup::Music ? 1 : 0];
}

// NaN mutes; above 1 is full volume.
float Unit(float volume) { return volume > 0.0f ? (volume < 1.0f ? volume : 1.0f) : 0.0f; }
}  // namespace

float AudioListener::Volume() { return MasterVolume(); }

void AudioListener::SetVolume(float volume) { MasterVolume() = Unit(volume); }

float AudioListener::GroupVolume(AudioGroup group) { return GroupVolumeOf(group); }

void AudioListener::SetGroupVolume(AudioGroup group, float volume) { GroupVolumeOf(group) = Unit(volume); }

void AudioListener::OnEnable() { GetWorld().System<AudioSystem>().AddListener(*this); }

void AudioListener::OnDisable() {
  if (auto* system = GetWorld().FindSystem<AudioSystem>()) system->RemoveListener(*this);
}

}  // namespace prowl
