/*
 * Tracks playback as Voice records, an optional main one and a list of one-shots, each with its
 * own position in seconds. Play and PlayOneShot only create records; the audio system then calls
 * Advance, which moves positions and drops finished voices, and Sync, which starts or updates the
 * rest on the device. A device id of 0 asks the next Sync to start the voice at its current
 * position, and both seeking and a change of device rely on that.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"

namespace prowl {

PROWL_REGISTER_COMPONENT(AudioSource);

namespace {
// 0..1; NaN reads as 0.
float Unit(float value) { return value > 0.0f ? std::min(value, 1.0f) : 0.0f; }
}  // namespace

void AudioSource::Register(TypeBuilder<AudioSource>& t) {
  t.Field("clip", &AudioSource::clip)
      .Field("volume", &AudioSource::volume)
      .Field("pitch", &AudioSource::pitch)
      .Field("loop", &AudioSource::loop)
      .Field("playOnAwake", &AudioSource::playOnAwake)
      .Field("spatialBlend", &AudioSource::spatialBlend)
      .Field("minDistance", &AudioSource::minDistance)
      .Field("maxDistance", &AudioSource::maxDistance)
      .Field("group", &AudioSource::group);
  t.Method("Play", &AudioSource::Play)
      .Method("Stop", &AudioSource::Stop)
      .Method("Pause", &AudioSource::Pause)
      .Method("UnPause", &AudioSource::UnPause);
}

AudioSystem* AudioSource::System() const { return GetWorld().FindSystem<AudioSystem>(); }

void AudioSource::OnEnable() {
  GetWorld().System<AudioSystem>().AddSource(*this);
  if (playOnAwake && clip) Play();
}

// Stop has to happen here because a source off the system's list gets no more Advance or Sync
// calls, so nothing would end a voice left on the device.
void AudioSource::OnDisable() {
  Stop();
  if (AudioSystem* system = System()) system->RemoveSource(*this);
}

void AudioSource::Play() {
  if (!clip) {
    if (!loggedNoClip_) Log("AudioSource on \"", Object().Path(), "\": Play without a clip plays nothing");
    loggedNoClip_ = true;
    return;
  }
  if (!IsActiveAndEnabled()) return;
  // The device voice ends before the record is overwritten, since its id would be lost with it.
  if (main_) StopVoice(*main_);
  main_ = Voice{clip.Shared(), 0.0, 1.0f, loop, 0};
  // The pause flag is shared by all voices, so Play also resumes one-shots that were held.
  paused_ = false;
}

void AudioSource::Stop() {
  if (main_) StopVoice(*main_);
  main_.reset();
  for (Voice& voice : oneShots_) StopVoice(voice);
  oneShots_.clear();
  paused_ = false;
}

void AudioSource::Pause() {
  // Pausing an idle source does nothing; otherwise a later PlayOneShot, which leaves the flag
  // alone, would start held.
  if (main_ || !oneShots_.empty()) paused_ = true;
}

void AudioSource::UnPause() { paused_ = false; }

void AudioSource::PlayOneShot(const AssetRef<AudioClip>& oneShot, float volumeScale) {
  if (!oneShot || !IsActiveAndEnabled()) return;
  oneShots_.push_back(Voice{oneShot.Shared(), 0.0, volumeScale, false, 0});
}

bool AudioSource::IsPlaying() const { return !paused_ && (main_ || !oneShots_.empty()); }

double AudioSource::PlaybackTime() const { return main_ ? main_->position : 0.0; }

void AudioSource::SetPlaybackTime(double seconds) {
  if (!main_ || !std::isfinite(seconds)) return;
  const double length = main_->clip->Length();
  // Seeking a clip that does not loop to its very end lets the next unpaused Advance finish it.
  main_->position = std::clamp(seconds, 0.0, length);
  // The device restarts the voice at the new position on the next sync.
  StopVoice(*main_);
}

float AudioSource::EffectivePitch() const {
  // The lower bound keeps playback moving forward: a pitch of 0 or below plays at 0.01, and NaN or
  // infinity at 1.
  return std::isfinite(pitch) ? std::clamp(pitch, kMinPitch, kMaxPitch) : 1.0f;
}

// Blends between full volume and the distance roll-off. With all volumes at 1, minDistance 1 and a
// listener 4 units away, attenuation is 0.25, and a spatialBlend of 0.5 gives 0.5 + 0.5 * 0.25 =
// 0.625.
float AudioSource::GainFor(const ListenerPose& listener, float volumeScale) const {
  if (!listener.present) return 0.0f;
  const float blend = Unit(spatialBlend);
  float attenuation = 1.0f;
  if (blend > 0.0f) {
    // Inverse-distance roll-off: full volume inside minDistance, half at twice
    // that, and no quieter than at maxDistance.
    const float near = std::isfinite(minDistance) ? std::max(minDistance, 1e-3f) : 1.0f;
    // Kept at or above near, because std::clamp needs ordered bounds.
    const float far = std::isfinite(maxDistance) ? std::max(maxDistance, near) : near;
    const float distance = glm::length(GetTransform().Position() - listener.position);
    attenuation = near / std::clamp(distance, near, far);
  }
  // Not capped at 1, so a one-shot may be louder than its source's volume: scale 2 at volume 0.5
  // gives 1.
  const float scale = std::isfinite(volumeScale) ? std::max(volumeScale, 0.0f) : 0.0f;
  return AudioListener::Volume() * AudioListener::GroupVolume(group) * Unit(volume) * scale *
         (1.0f - blend + blend * attenuation);
}

float AudioSource::EffectiveGain() const {
  AudioSystem* system = System();
  if (!system || !IsActiveAndEnabled()) return 0.0f;
  return GainFor(system->Listener(), 1.0f);
}

VoiceParams AudioSource::ParamsFor(const ListenerPose& listener, const Voice& voice) const {
  VoiceParams params;
  params.gain = GainFor(listener, voice.volumeScale);
  params.pitch = EffectivePitch();
  params.loop = voice.loop;
  params.paused = paused_;
  if (listener.present && Unit(spatialBlend) > 0.0f) {
    params.direction = listener.ToListenerFrame(GetTransform().Position());
  }
  return params;
}

void AudioSource::StopVoice(Voice& voice) {
  if (voice.device == 0) return;
  if (AudioSystem* system = System()) system->Device().Stop(voice.device);
  voice.device = 0;
}

void AudioSource::Advance(double unscaledSeconds) {
  if (paused_) return;
  const double step = unscaledSeconds * EffectivePitch();
  // True when the voice is over.
  auto advance = [&](Voice& voice) {
    const double length = voice.clip->Length();
    voice.position += step;
    if (voice.loop && length > 0.0) {
      // Keeps the overshoot, so loops stay in time: 9.9 s plus a step of 0.3 in a 10 s clip lands
      // at 0.2. An empty clip skips this branch, as fmod by 0 is NaN, and ends below even when
      // looping.
      voice.position = std::fmod(voice.position, length);
      return false;
    }
    if (voice.position < length - GameTime::kTolerance) return false;
    StopVoice(voice);
    return true;
  };
  if (main_) main_->loop = loop;  // turning loop off lets the current pass finish
  if (main_ && advance(*main_)) main_.reset();
  std::erase_if(oneShots_, advance);
}

void AudioSource::Sync(const ListenerPose& listener, AudioDevice& device) {
  auto sync = [&](Voice& voice) {
    const VoiceParams params = ParamsFor(listener, voice);
    // A device out of voices returns 0, so the start is tried again at each sync, from wherever
    // the voice has got to by then.
    if (voice.device == 0) {
      voice.device = device.Start(voice.clip, voice.position, params);
    } else {
      device.Update(voice.device, params);
    }
  };
  if (main_) {
    main_->loop = loop;
    sync(*main_);
  }
  for (Voice& voice : oneShots_) sync(voice);
}

// Clears the ids without stopping anything, for use when the device that issued them is being
// replaced; positions are kept.
void AudioSource::ForgetDevice() {
  if (main_) main_->device = 0;
  for (Voice& voice : oneShots_) voice.device = 0;
}

Json AudioSource::DebugState() const {
  return Json{{"isPlaying", IsPlaying()},
              {"paused", paused_},
              {"time", PlaybackTime()},
              {"oneShots", OneShotsPlaying()},
              {"effectiveGain", EffectiveGain()}};
}

}  // namespace prowl
